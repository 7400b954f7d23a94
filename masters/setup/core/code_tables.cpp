/*
 * Loads and saves the code tables for one editor, and can replace them all with sample rows. Table
 * names become part of the SQL text, so loading and saving first check the name against
 * CodeTables(). Both ways of writing follow the same path: find the stored codes that would
 * disappear, refuse if other tables hold one of them, and only then write in a transaction. A save
 * finds its rows by RowOrder, so the lines must come from a load of the same table.
 */
#include "masters/setup/core/code_tables.h"

#include <QSet>

#include "framework/core/app_context.h"
#include "masters/core/code_usage.h"
#include "masters/core/grid_save.h"
#include "masters/core/line_codes.h"
#include "masters/setup/core/sample_transfer.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

bool isCodeTable(const QString& table)
{
    for (const CCodeTable& entry : CodeTables())
        if (table == QLatin1String(entry.Table))
            return true;
    return false;
}

bool isComplete(const CCodeLine& line) { return !line.Code.isEmpty() && !line.Name.isEmpty(); }

// The codes that stay after the save: every line's but erased stored ones and incomplete
// new ones.
QStringList keptCodes(const QList<CCodeLine>& lines)
{
    QStringList codes;
    // A stored line stays as long as it has a code, even with its name emptied, while a new line
    // needs both. A stored line with code "A" and no name therefore counts here, and a new one
    // like it does not.
    for (const CCodeLine& line : lines)
        if (line.RowOrder.isEmpty() ? isComplete(line) : !line.Code.isEmpty())
            codes << line.Code;
    return codes;
}

QStringList repeatedCodes(const QStringList& codes)
{
    QStringList repeated;
    QSet<QString> seen;
    // Codes are compared case-folded, so "a1" followed by "A1" reports "A1", the later spelling.
    // The look into the repeated list keeps a code met three times from being reported twice.
    for (const QString& code : codes) {
        const QString folded = code.toCaseFolded();
        if (seen.contains(folded) && FindLineWithCode(repeated, code) < 0)
            repeated << code;
        seen.insert(folded);
    }
    return repeated;
}

// Of the codes, those other tables hold; a check that fails counts as in use.
QStringList codesInUse(CZDataSource& source, const QString& table, const QStringList& codes, QString* error)
{
    QStringList used;
    for (const QString& code : codes)
        if (FindCodeUse(source, table, code, nullptr, error) != CodeUse::Unused)
            used << code;
    return used;
}

// The stored codes that the lines rename or erase.
QStringList vanishingCodes(CZDataSource& source, const QString& table, const QList<CCodeLine>& lines)
{
    QList<CCodeLine> stored;
    LoadCodeTable(source, table, stored);
    QStringList vanishing;
    const QStringList kept = keptCodes(lines);
    // Matched by code and not by RowOrder: a code that moves from one line to another is still
    // kept and needs no usage check.
    for (const CCodeLine& row : stored)
        if (FindLineWithCode(kept, row.Code) < 0)
            vanishing << row.Code;
    return vanishing;
}

// The line's state picks the statement: no RowOrder inserts, a RowOrder without a code deletes,
// and both together update. RowOrder "12" with an empty code deletes row 12; with code "B" it
// rewrites row 12, whether or not anything changed. Incomplete new lines must be filtered out by
// the caller, since they would be inserted here as they stand.
bool writeLine(CZDataSource& source, const QString& table, const CCodeLine& line, QString* why)
{
    if (line.RowOrder.isEmpty()) {
        CMakeSQLScript script;
        script.AddFieldForSave(QStringLiteral("Code"), line.Code, kFieldText);
        script.AddFieldForSave(QStringLiteral("Name"), line.Name, kFieldText);
        if (!script.InsertDB(source, table))
            return *why = script.lastError(), false;
        return true;
    }
    const QVariantList rowOrder{line.RowOrder.toLongLong()};
    if (line.Code.isEmpty())
        return source.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ?").arg(table), rowOrder) >= 0;
    CMakeSQLScript script;
    script.AddFieldForSave(QStringLiteral("Code"), line.Code, kFieldText);
    script.AddFieldForSave(QStringLiteral("Name"), line.Name, kFieldText);
    if (script.UpdateDB(source, table, QStringLiteral("RowOrder = ?"), rowOrder) < 0)
        return *why = script.lastError(), false;
    return true;
}

}  // namespace

const QList<CCodeTable>& CodeTables()
{
    static const QList<CCodeTable> tables = {
        {"SET_CUS_GROUP", "KXARGroup"},      {"SET_ITEM_GROUP", "KXItemGroup"},      {"SET_WH_CODE", "KXWarehouse"},
        {"SET_ITEM_TYPE", "KXItemType"},     {"SET_SHELF_CODE", "KXShelf"},          {"SET_BANK_CODE", "KXBank"},
        {"SET_CUST_TYPE", "KXCustType"},     {"SET_DEPT_CODE", "KXDepartment"},      {"SET_ITEM_BRAND", "KXItemBrand"},
        {"SET_ITEM_FORMAT", "KXItemFormat"}, {"SET_BANK_BRANCH", "KXBankBranch"},    {"SET_ITEM_UNIT", "KXItemUnit"},
        {"SET_ITEM_CAT", "KXItemCategory"},  {"SET_RETURN_REMARK", "TRMReturnDesc"},
    };
    return tables;
}

QString CodeTableText(const CCodeTable& table) { return AppText(table.TextKey); }

bool LoadCodeTable(CZDataSource& source, const QString& table, QList<CCodeLine>& lines)
{
    lines.clear();
    if (!isCodeTable(table))
        return false;
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT Code, Name, RowOrder FROM %1 ORDER BY Code").arg(table)))
        return false;
    // The first row is current once the query is open, so the end is tested before the first read
    // and FetchRow only moves on to the later rows.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        lines.append({rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValue(3)});
    return true;
}

CCodeSaveResult SaveCodeTable(CZDataSource& source, const QString& table, const QList<CCodeLine>& lines,
                              const QString& logWord, int menuId)
{
    CCodeSaveResult result;
    if (!isCodeTable(table)) {
        result.Error = QStringLiteral("not a code table: ") + table;
        return result;
    }
    // Repeats are looked for first because that needs only the lines and no query.
    result.Repeated = repeatedCodes(keptCodes(lines));
    if (!result.Repeated.isEmpty())
        return result;
    result.InUse = codesInUse(source, table, vanishingCodes(source, table, lines), &result.Error);
    if (!result.InUse.isEmpty())
        return result;
    // A refusal above returns with any text a failed usage check left in Error. From here on Error
    // belongs to the write alone.
    result.Error.clear();

    // Only half-filled new lines are reported, by their index in lines. A wholly blank new line is
    // passed over silently, as an empty row of the editor would be.
    for (int n = 0; n < lines.size(); ++n)
        if (lines[n].RowOrder.isEmpty() && !isComplete(lines[n]) &&
            !(lines[n].Code.isEmpty() && lines[n].Name.isEmpty()))
            result.Skipped << n;
    // Uses the source handed to it and stops at the first line that fails, leaving later lines
    // untried.
    const auto writes = [&](CZDataSource& db, QString* why) {
        for (const CCodeLine& line : lines)
            if ((!line.RowOrder.isEmpty() || isComplete(line)) && !writeLine(db, table, line, why))
                return false;
        return true;
    };
    // The logged count is the size of lines, so blank and skipped lines are included in it.
    result.Saved = SaveMasterGrids(source, {}, writes, {logWord, menuId, int(lines.size())}, &result.Error);
    return result;
}

bool LoadExampleCodeTables(CZDataSource& source, const QString& folder, QStringList* inUse, QString* error)
{
    QStringList used;
    for (const CCodeTable& entry : CodeTables()) {
        const QString table = QLatin1String(entry.Table);
        const QStringList sampleCodes = SampleColumnTexts(folder, table, QStringLiteral("Code"));
        QList<CCodeLine> stored;
        LoadCodeTable(source, table, stored);
        QStringList vanishing;
        // A table without a sample file gives no sample codes, so all its stored codes count as
        // vanishing and are checked for use.
        for (const CCodeLine& row : stored)
            if (FindLineWithCode(sampleCodes, row.Code) < 0)
                vanishing << row.Code;
        used << codesInUse(source, table, vanishing, error);
    }
    if (inUse)
        *inUse = used;
    // Tested after all tables have been checked, so the caller gets the codes of every table at
    // once and not just the first table's.
    if (!used.isEmpty())
        return false;

    // Opened only after the checks, so a refusal never starts a transaction. Each early return
    // below leaves it uncommitted.
    CZTransaction transaction(source);
    if (!transaction.StartTransaction())
        return *error = source.lastError(), false;
    for (const CCodeTable& entry : CodeTables()) {
        const QString table = QLatin1String(entry.Table);
        // The delete must come first, because CopySampleTable only adds rows and would otherwise
        // put the samples beside the old ones.
        if (source.Execute(QStringLiteral("DELETE FROM ") + table) < 0)
            return *error = source.lastError(), false;
        if (!CopySampleTable(source, folder, table, error))
            return false;
    }
    if (!transaction.Commit())
        return *error = source.lastError(), false;
    return true;
}
