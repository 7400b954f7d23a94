/*
 * Reads and writes a transaction key's configuration in four KXSysTR tables, turns its find part
 * into a ListConfig for the browse list, and restores the template keys from the sample company. A
 * save deletes the key's old rows and inserts the current ones, except that the KXSysTRFormat row
 * is shared by three parts: SaveFindConfig inserts it, while SaveFormFiles and SaveDocFormat only
 * update their own columns in it and so must follow. The saves open no transaction themselves,
 * whereas LoadTransTemplate opens its own.
 */
#include "masters/setup/core/trans_config.h"

#include <vector>

#include "masters/setup/core/sample_transfer.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

// Both steps of LoadTransTemplate use this list: the deletion runs through it, and the sample
// filter is built from it. A key added here therefore loses its stored rows on a restore even when
// the sample holds none for it. The extern declaration in the header is what makes the constant
// visible elsewhere, since a const at namespace scope is otherwise private to its source file.
const QStringList kTemplateKeys = {
    QStringLiteral("ItemTransConfig"),
    QStringLiteral("MasterFrmArCodeConfig"),
    QStringLiteral("PromotionConfig"),
    QStringLiteral("TransFrmIncomeConfig"),
    QStringLiteral("TransFrmCashierShiftConfig"),
    QStringLiteral("TransFrmPosConfig"),
    QStringLiteral("TransFrmCreditNoteConfig"),
    QStringLiteral("TransFrmTaxInvoiceConfig"),
    QStringLiteral("TransFrmMemberConfig"),
    QStringLiteral("TransHoldBillConfig"),
    QStringLiteral("TransBarCodeConfig"),
    QStringLiteral("ItemPromotionConfig"),
};

namespace {

// The four tables of a key's configuration, in the order the template fills them.
const char* const kConfigTables[] = {"KXSysTRDocG", "KXSysTRFind", "KXSysTRFom", "KXSysTRFormat"};

// Walks back from the end, so leading blanks survive: "  a b  " becomes "  a b", and a text of
// blanks alone becomes empty.
QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// The table name is put into the statement's text because SQL cannot bind an identifier, so
// callers must pass a fixed name; the key is bound. Only a negative answer counts as failure, so a
// key that has no rows yet passes.
bool DeleteKeyRows(CZDataSource& source, const char* table, const QString& key)
{
    return source.Execute(QStringLiteral("DELETE FROM %1 WHERE TransKey = ?").arg(QLatin1String(table)), {key}) >= 0;
}

// Returns false so that a caller can record the reason and leave in one statement. A null error is
// allowed and drops the reason.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

// Works on a copy, as remove() changes a string in place. The text is read as a double and cut,
// not rounded: "1,200" gives 1200, "80.7" gives 80, and "abc" or an empty text gives 0.
int FindColumnWidth(const QString& typed)
{
    bool ok = false;
    const double width = QString(typed).remove(u',').trimmed().toDouble(&ok);
    return ok ? int(width) : 0;
}

bool LoadFindConfig(CZDataSource& source, const QString& key, CFindConfig& config)
{
    // Reset first, so that nothing of a key loaded earlier remains when this one has no stored
    // row.
    config = CFindConfig();
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFormat WHERE TransKey = ?"), {key}, 1))
        return false;
    if (!rows.IsEOF()) {
        config.FilterBy = rows.GetFieldValue(QStringLiteral("FilterBy"));
        config.SortBy = rows.GetFieldValue(QStringLiteral("SortBy"));
        config.JoinTable = rows.GetFieldValue(QStringLiteral("JoinTable"));
        config.TransTitle = rows.GetFieldValue(QStringLiteral("TransTitle"));
        config.MainTable = rows.GetFieldValue(QStringLiteral("MainTable"));
        config.Searchstyle = rows.GetFieldValueInt(QStringLiteral("Searchstyle"));
        config.displaystyle = rows.GetFieldValueInt(QStringLiteral("displaystyle"));
        config.FindRect = FindRectParts(rows.GetFieldValue(QStringLiteral("FindRect")));
    }
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFind WHERE TransKey = ? ORDER BY LineNumber"), {key}, 1))
        return false;
    // Open already stands on the first row, hence the IsEOF test before the first pass and
    // FetchRow only between passes. Calling FetchRow first would skip a line.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CFindColumnLine line;
        line.FieldName = rows.GetFieldValue(QStringLiteral("FieldName"));
        line.ColText = rows.GetFieldValue(QStringLiteral("ColText"));
        line.SortBy = rows.GetFieldValue(QStringLiteral("SortBy"));
        line.ColWidth = rows.GetFieldValue(QStringLiteral("ColWidth"));
        line.ColAlign = rows.GetFieldValueInt(QStringLiteral("ColAlign"));
        config.Columns << line;
    }
    return true;
}

bool SaveFindConfig(CZDataSource& source, const QString& key, const CFindConfig& config)
{
    // Deleting the KXSysTRFormat row also drops SlipFomName, WTaxFomName and DocFormat, which are
    // not among the fields inserted below. SaveFormFiles and SaveDocFormat have to run afterwards
    // to put them back.
    if (!DeleteKeyRows(source, "KXSysTRFormat", key) || !DeleteKeyRows(source, "KXSysTRFind", key))
        return false;
    CMakeSQLScript script;
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("TransKey"), key, kFieldText);
    script.AddFieldForSave(QStringLiteral("MainTable"), config.MainTable, kFieldText);
    script.AddFieldForSave(QStringLiteral("JoinTable"), TrimRight(config.JoinTable), kFieldText);
    script.AddFieldForSave(QStringLiteral("FilterBy"), TrimRight(config.FilterBy), kFieldText);
    script.AddFieldForSave(QStringLiteral("SortBy"), TrimRight(config.SortBy), kFieldText);
    script.AddFieldForSave(QStringLiteral("TransTitle"), TrimRight(config.TransTitle), kFieldText);
    script.AddFieldForSave(QStringLiteral("FindRect"), FindRectText(config.FindRect), kFieldText);
    script.AddFieldForSave(QStringLiteral("Searchstyle"), config.Searchstyle);
    script.AddFieldForSave(QStringLiteral("issearchfirst"), 0);
    script.AddFieldForSave(QStringLiteral("displaystyle"), config.displaystyle);
    if (!script.InsertDB(source, QStringLiteral("KXSysTRFormat")))
        return false;
    for (int line = 0; line < config.Columns.size(); ++line) {
        const CFindColumnLine& column = config.Columns[line];
        const QString field = TrimRight(column.FieldName);
        // The loop index becomes LineNumber, so a skipped line leaves a gap: with the second of
        // three lines blank, the others are stored as 0 and 2. Loading sorts by that number, and
        // the lines then stand next to each other.
        if (field.isEmpty())
            continue;
        // One script serves all the rows, so the fields of the previous row must be cleared before
        // the next are added.
        script.ClearFieldDataTemp();
        script.AddFieldForSave(QStringLiteral("TransKey"), key, kFieldText);
        script.AddFieldForSave(QStringLiteral("FieldName"), field, kFieldText);
        script.AddFieldForSave(QStringLiteral("ColText"), TrimRight(column.ColText), kFieldText);
        script.AddFieldForSave(QStringLiteral("SortBy"), TrimRight(column.SortBy), kFieldText);
        script.AddFieldForSave(QStringLiteral("ColWidth"), FindColumnWidth(column.ColWidth));
        script.AddFieldForSave(QStringLiteral("ColAlign"), column.ColAlign);
        script.AddFieldForSave(QStringLiteral("LineNumber"), line);
        if (!script.InsertDB(source, QStringLiteral("KXSysTRFind")))
            return false;
    }
    return true;
}

bool LoadFormFiles(CZDataSource& source, const QString& key, CFormFilesConfig& config)
{
    config = CFormFilesConfig();
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFom WHERE TransKey = ? ORDER BY RowOrder"), {key}, 1))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        config.FormFiles << rows.GetFieldValue(QStringLiteral("FormFileName"));
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFormat WHERE TransKey = ?"), {key}, 1))
        return false;
    // Without a KXSysTRFormat row both names keep the blanks from the reset, and the load still
    // succeeds.
    if (!rows.IsEOF()) {
        config.SlipFomName = rows.GetFieldValue(QStringLiteral("SlipFomName"));
        config.WTaxFomName = rows.GetFieldValue(QStringLiteral("WTaxFomName"));
    }
    return true;
}

bool SaveFormFiles(CZDataSource& source, const QString& key, const CFormFilesConfig& config)
{
    if (!DeleteKeyRows(source, "KXSysTRFom", key))
        return false;
    CMakeSQLScript script;
    for (const QString& file : config.FormFiles) {
        if (file.isEmpty())
            continue;
        script.ClearFieldDataTemp();
        script.AddFieldForSave(QStringLiteral("TransKey"), key, kFieldText);
        script.AddFieldForSave(QStringLiteral("FormFileName"), file, kFieldText);
        if (!script.InsertDB(source, QStringLiteral("KXSysTRFom")))
            return false;
    }
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("SlipFomName"), config.SlipFomName, kFieldText);
    script.AddFieldForSave(QStringLiteral("WTaxFomName"), config.WTaxFomName, kFieldText);
    // Any answer from zero up passes, so the key's row must already exist for the two names to be
    // kept.
    return script.UpdateDB(source, QStringLiteral("KXSysTRFormat"), QStringLiteral("TransKey = ?"), {key}) >= 0;
}

bool LoadDocFormat(CZDataSource& source, const QString& key, CDocFormatConfig& config)
{
    config = CDocFormatConfig();
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRDocG WHERE TransKey = ?"), {key}, 1))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        config.Groups << CDocGroupLine{rows.GetFieldValue(QStringLiteral("GoupCode")),
                                       rows.GetFieldValue(QStringLiteral("GoupDesc"))};
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFormat WHERE TransKey = ?"), {key}, 1))
        return false;
    if (!rows.IsEOF())
        config.DocFormat = rows.GetFieldValue(QStringLiteral("DocFormat"));
    return true;
}

// The groups are replaced as a whole, whereas the format is one column of the shared KXSysTRFormat
// row. Updating that column alone leaves the find list's settings and the form names as they are.
bool SaveDocFormat(CZDataSource& source, const QString& key, const CDocFormatConfig& config)
{
    if (!DeleteKeyRows(source, "KXSysTRDocG", key))
        return false;
    CMakeSQLScript script;
    for (const CDocGroupLine& group : config.Groups) {
        if (group.GoupCode.isEmpty())
            continue;
        script.ClearFieldDataTemp();
        script.AddFieldForSave(QStringLiteral("TransKey"), key, kFieldText);
        script.AddFieldForSave(QStringLiteral("GoupCode"), group.GoupCode, kFieldText);
        script.AddFieldForSave(QStringLiteral("GoupDesc"), group.GoupDesc, kFieldText);
        if (!script.InsertDB(source, QStringLiteral("KXSysTRDocG")))
            return false;
    }
    // A cleared page shows one blank as the format; it is no format.
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("DocFormat"), config.DocFormat.trimmed(), kFieldText);
    return script.UpdateDB(source, QStringLiteral("KXSysTRFormat"), QStringLiteral("TransKey = ?"), {key}) >= 0;
}

// Works on the settings passed in and reads nothing from the database, so a configuration that has
// not been saved can be shown too.
ListConfig FindListConfig(const QString& key, const CFindConfig& config)
{
    ListConfig list;
    list.key = key;
    list.title = TrimRight(config.TransTitle);
    list.mainTable = config.MainTable.trimmed();
    list.joinTable = config.JoinTable.trimmed();
    list.filterBy = config.FilterBy.trimmed();
    list.sortBy = config.SortBy.trimmed();
    for (const CFindColumnLine& line : config.Columns) {
        const QString field = line.FieldName.trimmed();
        if (field.isEmpty())
            continue;
        // A width that is blank, unreadable, zero or negative falls back to 100: "1,50" is read as
        // 150, while "-5" becomes 100.
        const int width = FindColumnWidth(line.ColWidth);
        list.columns << ListColumn{line.ColText, field, width > 0 ? width : 100, AlignmentOf(line.ColAlign)};
    }
    list.place = FindRectPlace(config.FindRect);
    // Both styles are narrowed to two known values. Whatever is not kFindAnywhere or kShowTopRows,
    // such as the -1 that a QComboBox answers when nothing is chosen, becomes the setting a new
    // CFindConfig starts with.
    list.searchStyle = config.Searchstyle == kFindAnywhere ? kFindAnywhere : kFindFromStart;
    list.displayStyle = config.displaystyle == kShowTopRows ? kShowTopRows : kShowAllRows;
    return list;
}

bool LoadTransTemplate(CZDataSource& source, const QString& sampleFolder, QString* error)
{
    CZTransaction transaction(source);
    // The returns on failure below leave before Commit, so the deletions and the copied rows take
    // effect together or not at all.
    if (!transaction.StartTransaction())
        return Fail(error, source.lastError());
    // The old rows of all the keys go before any copying, since a row left behind would stand
    // beside the sample's row for the same key.
    for (const QString& key : kTemplateKeys) {
        for (const char* table : kConfigTables) {
            if (!DeleteKeyRows(source, table, key))
                return Fail(error, source.lastError());
        }
    }
    for (const char* table : kConfigTables) {
        // CopySampleTable is given error itself, so a failure here returns plain false; going
        // through Fail would overwrite the reason.
        if (!CopySampleTable(source, sampleFolder, QLatin1String(table), error,
                             SampleRowFilter{QStringLiteral("TransKey"), kTemplateKeys}))
            return false;
    }
    // The reason for a failed commit is held by the transaction, not by the source that reports
    // the failed deletions.
    if (!transaction.Commit())
        return Fail(error, transaction.lastError());
    return true;
}
