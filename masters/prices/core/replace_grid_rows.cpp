/*
 * Swaps the stored rows of a scope for the lines collected from a grid. The carried columns are
 * read into a hash first, because the delete that follows removes the rows they come from. Each
 * line then picks up its carried values by key just before it is inserted, and the log row is
 * written ahead of the commit.
 */
#include "replace_grid_rows.h"

#include <QHash>

#include "framework/core/app_context.h"
#include "framework/core/user_log.h"
#include "platform/db/zoledb.h"

namespace {

// The same condition and values serve both the read and the delete, so the rows read for carrying
// are the rows removed.
QString scoped(const QString& statement, const QString& scope)
{
    return scope.isEmpty() ? statement : statement + QStringLiteral(" WHERE ") + scope;
}

// The carried columns of the stored rows in scope, by their key folded to one case.
bool readCarried(CZDataSource& source, const CGridRowsSave& save, QHash<QString, QVariantList>& carried)
{
    if (save.carriedColumns.isEmpty())
        return true;
    CZRowset rows(&source);
    const QString select = QStringLiteral("SELECT %1, %2 FROM %3")
                               .arg(save.keyColumn, save.carriedColumns.join(QStringLiteral(", ")), save.table);
    if (!rows.Open(scoped(select, save.scope), save.scopeValues))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        QVariantList values;
        for (int column = 1; column <= save.carriedColumns.size(); ++column)
            values << rows.value(column);
        // GetFieldValue counts columns from 1 and value from 0, so the key is 1 here while the
        // carried columns above also begin at 1. Of two rows whose keys differ only in case, the
        // later one read stays.
        carried.insert(rows.GetFieldValue(1).toCaseFolded(), values);
    }
    return true;
}

}  // namespace

// The save is taken by value because the carried fields are added to its scripts.
bool ReplaceGridRows(CZDataSource& source, CGridRowsSave save, QString* error)
{
    CZTransaction transaction(source);
    const auto fail = [&](const QString& why) {
        transaction.Abort();
        *error = why.isEmpty() ? source.lastError() : why;
        return false;
    };
    if (!transaction.StartTransaction())
        return fail(source.lastError());
    QHash<QString, QVariantList> carried;
    if (!readCarried(source, save, carried))
        return fail(source.lastError());
    // Only a negative result is a failure; a scope that holds no rows yet deletes nothing and the
    // save goes on.
    if (transaction.Execute(scoped(QStringLiteral("DELETE FROM ") + save.table, save.scope), save.scopeValues) < 0)
        return fail(source.lastError());
    for (int line = 0; line < save.lines.size(); ++line) {
        CMakeSQLScript& script = save.lines[line];
        // A key with no stored row gives an empty list, so a new line is inserted with its own
        // fields alone. Stored NULLs are skipped below, which leaves their columns out of the
        // insert.
        const QVariantList stored = carried.value(save.keys.value(line).toCaseFolded());
        for (int column = 0; column < stored.size(); ++column)
            if (!stored[column].isNull())
                script.AddFieldForSave(save.carriedColumns[column], stored[column].toString(), kFieldText);
        if (!script.InsertDB(source, save.table))
            return fail(script.lastError());
    }
    const CAppContext& app = App();
    WriteUserLog(source, app.companyConfig.LogBookUse, app.UserCode, save.logWord, 0, 0, save.menuId, QString(),
                 QString(), save.detailCount);
    if (!transaction.Commit())
        return fail(source.lastError());
    return true;
}
