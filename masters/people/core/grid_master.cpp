/*
 * Loads a code table described by a CGridMasterTable into lines of text, and stores edited lines
 * back as the table's new contents. The SELECT names the columns in descriptor order, so a
 * position in a line is a position in Columns. A save filters, prepares and checks the lines in
 * memory, then hands SaveMasterGrids one grid together with the settle callback, which reads the
 * stored codes and fills the grid's lines. The callback reports a refusal through the captured
 * result, and the end of the save tells such a refusal from a plain failure.
 */
#include "masters/people/core/grid_master.h"

#include <QSet>

#include "masters/core/grid_save.h"
#include "masters/core/line_codes.h"
#include "platform/core/look_alike_code.h"
#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"

namespace {

// Codes are compared by this key, so " a01" and "A01" count as one code.
QString codeKey(const QString& code) { return code.trimmed().toCaseFolded(); }

// Spaces alone do not fill a column, and a line too short counts as incomplete because value(i)
// gives an empty string past its end. With RequiredColumns 2, a line of "M1" and "" is dropped.
bool isComplete(const CGridMasterTable& table, const QStringList& line)
{
    for (int i = 0; i < table.RequiredColumns; ++i)
        if (line.value(i).trimmed().isEmpty())
            return false;
    return true;
}

// The table's columns that the form does not write: kept from the stored row.
QStringList carriedColumns(const CGridMasterTable& table)
{
    QStringList carried;
    const SchemaTable* schema = CompanySchema().table(table.Table);
    if (!schema)
        return carried;
    for (const SchemaColumn& column : schema->columns) {
        if (column.kind == SchemaColumnKind::Auto)
            continue;
        bool written = false;
        // Only a Saved column counts as written, so one that is loaded but not saved, such as
        // IsUse of the machines, ends up among the carried ones.
        for (const CGridMasterColumn& own : table.Columns)
            written = written || (own.Saved && own.Column.compare(column.name, Qt::CaseInsensitive) == 0);
        if (!written)
            carried << column.name;
    }
    return carried;
}

// The codes of the stored rows, the kept ones (condition true) or the others.
bool storedCodes(CZDataSource& source, const CGridMasterTable& table, bool kept, QStringList* codes)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(table.Columns.first().Column, table.Table);
    // Without a condition no row is kept: the call for kept codes succeeds with nothing added, and
    // the other call reads the whole table.
    if (!table.KeptRows.isEmpty())
        sql += (kept ? QStringLiteral(" WHERE %1") : QStringLiteral(" WHERE NOT (%1)")).arg(table.KeptRows);
    else if (kept)
        return true;
    CZRowset rows(&source);
    if (!rows.Open(sql))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow())
        *codes << rows.GetFieldValue(1);
    return true;
}

QSet<QString> codeSet(const QStringList& codes)
{
    QSet<QString> set;
    for (const QString& code : codes)
        set.insert(codeKey(code));
    return set;
}

}  // namespace

bool LoadGridMaster(CZDataSource& source, const CGridMasterTable& table, QList<QStringList>& lines)
{
    // Cleared before the query, so a failed read leaves no lines of an earlier load.
    lines.clear();
    QStringList names;
    for (const CGridMasterColumn& column : table.Columns)
        names << column.Column;
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(names.join(QStringLiteral(", ")), table.Table, table.OrderBy)))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        QStringList line;
        // Rowset fields count from 1, while the entries of a line count from 0.
        for (int i = 1; i <= names.size(); ++i)
            line << rows.GetFieldValue(i);
        if (table.PrepareLine)
            table.PrepareLine(line);  // a clear password an older company left is shown hashed
        lines << line;
    }
    return true;
}

CGridMasterResult SaveGridMaster(CZDataSource& source, const CGridMasterTable& table, const QList<QStringList>& lines,
                                 const QString& logWord)
{
    CGridMasterResult result;
    QList<QStringList> complete;
    QList<int> gridLines;
    QStringList codes;
    for (int i = 0; i < lines.size(); ++i) {
        if (!isComplete(table, lines[i]))
            continue;
        QStringList line = lines[i];
        if (table.PrepareLine)
            table.PrepareLine(line);
        complete << line;
        gridLines << i;
        codes << line.first().trimmed();
    }
    const int repeated = FindRepeatedCode(codes);
    if (repeated >= 0) {
        result.outcome = CGridMasterResult::RepeatedCode;
        result.Line = gridLines[repeated];
        result.Code = codes[repeated];
        return result;
    }

    QList<CGridRows> grids(1);
    CGridRows& grid = grids.first();
    grid.Table = table.Table;
    grid.KeptRows = table.KeptRows;
    grid.KeyColumns = {table.Columns.first().Column};
    grid.CarriedColumns = carriedColumns(table);
    // Filled side by side with grid.Fields, so the values picked through it stand in the order of
    // the fields. For the machines it holds 0, 1 and 2, leaving out IsUse at 3.
    QList<int> written;
    for (int i = 0; i < table.Columns.size(); ++i)
        if (table.Columns[i].Saved) {
            grid.Fields << CGridField{table.Columns[i].Column, table.Columns[i].Kind};
            written << i;
        }

    // Inside the transaction, before anything changes: the kept rows' lines are skipped,
    // and a stored code that goes away must be used nowhere.
    const auto settle = [&](CZDataSource& db, QString* why) {
        grid.Lines.clear();  // a try the server aborted filled them already
        QStringList kept;
        QStringList stored;
        if (!storedCodes(db, table, true, &kept) || !storedCodes(db, table, false, &stored))
            return false;
        if (table.PeopleCodes) {
            if (const std::optional<UnreadableCode> unreadable = FindUnreadableCode(codes, kept + stored)) {
                result.outcome = CGridMasterResult::UnreadableCode;
                result.Line = gridLines[unreadable->position];
                result.TextKey = unreadable->textKey;
                result.Detail = unreadable->detail;
                *why = codes[unreadable->position];
                return false;
            }
        }
        const QSet<QString> keptCodes = codeSet(kept);
        for (const QStringList& line : complete) {
            if (keptCodes.contains(codeKey(line.first())))
                continue;
            QStringList values;
            for (int i : written)
                values << line.value(i);
            grid.Lines << values;
        }
        // A table without a code owner needs no search for uses, so its codes may go away freely.
        if (!FindCodeOwner(table.Table))
            return true;
        // Built from complete lines only, so a line whose required column was emptied counts as
        // removed. Renaming A1 to A2 leaves A1 to be checked for use, while changing A1 to a1 does
        // not.
        const QSet<QString> remaining = codeSet(codes);
        for (const QString& code : stored) {
            if (remaining.contains(codeKey(code)))
                continue;
            QString error;
            const CodeUse use = FindCodeUse(db, table.Table, code, &result.Where, &error);
            // No outcome is set here, so the end of the save turns this into Failed with the text
            // of the error.
            if (use == CodeUse::Failed) {
                *why = error;
                return false;
            }
            if (use == CodeUse::Used) {
                result.outcome = CGridMasterResult::CodeInUse;
                result.Code = code;
                *why = code;
                return false;
            }
        }
        return true;
    };
    QString error;
    if (SaveMasterGrids(source, grids, {}, {logWord, table.MenuId, int(lines.size())}, &error, settle)) {
        result.outcome = CGridMasterResult::Saved;
        return result;
    }
    // A refusal set by settle keeps its own outcome and leaves Error empty, since nothing went
    // wrong in the database.
    if (result.outcome != CGridMasterResult::CodeInUse && result.outcome != CGridMasterResult::UnreadableCode) {
        result.outcome = CGridMasterResult::Failed;
        result.Error = error;
    }
    return result;
}
