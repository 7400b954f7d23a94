/*
 * Saves edited grids by replacement: the stored rows of a grid's scope are deleted and its lines
 * inserted anew. Columns the grid does not show are read before the delete and put back on the
 * lines whose key matches. SaveMasterGrids wraps the checks, all the grids, the caller's further
 * writes and the user log in one transaction, and repeats the whole unit when it meets a database
 * conflict.
 */
#include "masters/core/grid_save.h"

#include <QHash>
#include <QVariantList>

#include "framework/core/app_context.h"
#include "framework/core/user_log.h"
#include "platform/core/amount_text.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"

namespace {

// The key of a line or stored row: its key values joined, texts letter case aside as the
// schema's keys compare them, numbers by value ("12" and "12.00" are one quantity).
QString lineKey(const QStringList& texts) { return texts.join(QChar(0x1f)).toCaseFolded(); }
// Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 and 0.3 both give
// "0.3".
QString numberKey(double value) { return QString::number(value, 'g', 15); }

// Returns false so that a caller can report and leave in one statement. An empty reason stands for
// a database failure and takes the source's last error.
bool fail(CZDataSource& source, const QString& why, QString* error)
{
    if (error)
        *error = why.isEmpty() ? source.lastError() : why;
    return false;
}

// Names go into the statements as they stand: only the schema's own are taken.
bool knownNames(const CGridRows& grid)
{
    if (!IsSchemaTable(grid.Table))
        return false;
    QStringList columns = grid.KeyColumns + grid.CarriedColumns;
    if (!grid.ScopeColumn.isEmpty())
        columns << grid.ScopeColumn;
    for (const CGridField& field : grid.Fields)
        columns << field.Column;
    for (const QString& column : columns)
        if (!IsSchemaColumn(grid.Table, column))
            return false;
    return true;
}

// Appends the scope value together with its placeholder, so values and question marks stay in
// step. Without a scope column there is no condition, and the grid stands for the whole table.
QString scopeCondition(const CGridRows& grid, QVariantList* values)
{
    if (grid.ScopeColumn.isEmpty())
        return {};
    *values << grid.ScopeValue;
    return QStringLiteral(" WHERE %1 = ?").arg(grid.ScopeColumn);
}

// The rows a save replaces: those of the scope but the kept ones.
QString replacedCondition(const CGridRows& grid, QVariantList* values)
{
    const QString scope = scopeCondition(grid, values);
    if (grid.KeptRows.isEmpty())
        return scope;
    // A scope on column A with kept rows B = 1 gives " WHERE A = ? AND NOT (B = 1)". KeptRows goes
    // in as SQL with no value bound for it, so it must contain no placeholder. Where it evaluates
    // to NULL, NOT is NULL too and the row is not deleted.
    return (scope.isEmpty() ? QStringLiteral(" WHERE ") : scope + QStringLiteral(" AND ")) +
           QStringLiteral("NOT (%1)").arg(grid.KeptRows);
}

// The carried columns of the stored rows, by key.
using CarriedRows = QHash<QString, QVariantList>;

// The positions of the key columns among the fields, with whether each is a number.
struct KeyColumn {
    int position;
    bool number;
};

// Follows the order of KeyColumns, not of the fields. Every key column must also be a field: one
// without is left out here, and readCarried, which matches this list to its selected columns by
// position, would then read the wrong ones.
QList<KeyColumn> keyColumns(const CGridRows& grid)
{
    QList<KeyColumn> keys;
    for (const QString& key : grid.KeyColumns)
        for (int i = 0; i < grid.Fields.size(); ++i)
            if (grid.Fields[i].Column.compare(key, Qt::CaseInsensitive) == 0)
                keys << KeyColumn{i, grid.Fields[i].Kind == kFieldNumber};
    return keys;
}

bool readCarried(CZDataSource& source, const CGridRows& grid, CarriedRows* carried)
{
    // With nothing to carry, the lines need no matching and the query is saved.
    if (grid.CarriedColumns.isEmpty())
        return true;
    QVariantList values;
    const QString where = scopeCondition(grid, &values);
    CZRowset rows(&source);
    // Where two stored rows share a key, the first stored wins; tables without a row order
    // hold each key once.
    const QString order =
        IsSchemaColumn(grid.Table, QStringLiteral("RowOrder")) ? QStringLiteral(" ORDER BY RowOrder") : QString();
    // The key columns are selected first, so result column i belongs to keys[i] below.
    if (!rows.Open(QStringLiteral("SELECT %1, %2 FROM %3")
                           .arg(grid.KeyColumns.join(QStringLiteral(", ")),
                                grid.CarriedColumns.join(QStringLiteral(", ")), grid.Table) +
                       where + order,
                   values))
        return false;
    const QList<KeyColumn> keys = keyColumns(grid);
    for (; !rows.IsEOF(); rows.FetchRow()) {
        QStringList key;
        for (int i = 0; i < keys.size(); ++i)
            key << (keys[i].number ? numberKey(rows.value(i).toDouble()) : rows.value(i).toString().trimmed());
        QVariantList kept;
        // Kept in the order of CarriedColumns, the order in which ReplaceGridRows takes them out
        // again.
        for (const QString& column : grid.CarriedColumns)
            kept << rows.value(column);
        carried->insert(lineKey(key), kept);  // the first stored row of a key wins
    }
    return true;
}

// Builds a line's key just as readCarried builds a stored row's: numbers by value, texts trimmed.
// Change both together, or the lookups miss and the carried columns are lost.
QString keyOf(const QStringList& line, const QList<KeyColumn>& keys)
{
    QStringList key;
    for (const KeyColumn& column : keys) {
        const QString text = line.value(column.position);
        key << (column.number ? numberKey(AmountFromText(text, 6, false)) : text.trimmed());
    }
    return lineKey(key);
}

}  // namespace

// Opens no transaction of its own, and a failed insert leaves the old rows already deleted. Call
// it inside a transaction that rolls back on false, as saveGridsOnce does.
bool ReplaceGridRows(CZDataSource& source, const CGridRows& grid, QString* error)
{
    if (!knownNames(grid))
        return fail(source, QStringLiteral("not a column name in ") + grid.Table, error);
    CarriedRows carried;
    // Has to come before the delete, which removes the rows these values are read from.
    if (!readCarried(source, grid, &carried))
        return fail(source, {}, error);
    QVariantList scopeValues;
    const QString where = replacedCondition(grid, &scopeValues);
    // Only a negative result is a failure; zero rows is normal for a scope that had none.
    if (source.Execute(QStringLiteral("DELETE FROM ") + grid.Table + where, scopeValues) < 0)
        return fail(source, {}, error);

    const QList<KeyColumn> keys = keyColumns(grid);
    CMakeSQLScript script;
    for (const QStringList& line : grid.Lines) {
        script.ClearFieldDataTemp();
        // The scope value comes from the grid itself, so the lines need not contain it.
        if (!grid.ScopeColumn.isEmpty())
            script.AddFieldForSave(grid.ScopeColumn, grid.ScopeValue, kFieldText);
        for (int i = 0; i < grid.Fields.size(); ++i)
            script.AddFieldForSave(grid.Fields[i].Column, line.value(i), grid.Fields[i].Kind);
        if (!grid.CarriedColumns.isEmpty()) {
            // A line whose key was edited finds no stored row and counts as new: its insert does
            // not name the carried columns at all.
            const auto stored = carried.constFind(keyOf(line, keys));
            if (stored != carried.constEnd())
                for (int i = 0; i < grid.CarriedColumns.size(); ++i)
                    script.AddFieldValue(grid.CarriedColumns[i], stored->value(i));
        }
        if (!script.InsertDB(source, grid.Table))
            return fail(source, script.lastError(), error);
    }
    return true;
}

namespace {

// The checks come first, before any row changes, and the caller's writes come after the grids, so
// they see the new rows. Any failure returns before the commit and undoes the whole save.
bool saveGridsOnce(CZDataSource& source, const QList<CGridRows>& grids, const GridSaveWrites& writes,
                   const CGridLog& log, QString* error, const GridSaveWrites& checks)
{
    CZTransaction transaction(source);
    if (!transaction.StartTransaction())
        return fail(source, {}, error);
    QString refused;
    if (checks && !checks(source, &refused))
        return fail(source, refused, error);
    for (const CGridRows& grid : grids)
        if (!ReplaceGridRows(source, grid, error))
            return false;  // the transaction rolls back as it goes
    QString why;
    if (writes && !writes(source, &why))
        return fail(source, why, error);
    const CAppContext& app = App();
    const int logBookUse = app.companyConfig.LogBookUse;
    // With LogBookUse at 0 the result of the log call is ignored; otherwise a log that writes no
    // row fails the save, so no change is kept without its entry.
    if (WriteUserLog(source, logBookUse, app.UserCode, log.ShortWord, 0, 0, log.MenuId, {}, {}, log.DetailCount) < 1 &&
        logBookUse != 0)
        return fail(source, {}, error);
    if (!transaction.Commit())
        return fail(source, {}, error);
    return true;
}

}  // namespace

// Each retry starts again from a new transaction, so checks and writes can run more than once.
// They should act only through the source they are given, since a rollback undoes nothing else.
bool SaveMasterGrids(CZDataSource& source, const QList<CGridRows>& grids, const GridSaveWrites& writes,
                     const CGridLog& log, QString* error, const GridSaveWrites& checks)
{
    return RunRetryingConflicts(
               source, [&] { return saveGridsOnce(source, grids, writes, log, error, checks); }, error) ==
           UnitRun::Done;
}
