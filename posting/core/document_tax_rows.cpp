// The VAT and withholding-tax rows of a document.
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"
#include "posting/core/document_detail_reading.h"

using document_detail::OneOfTables;
using document_detail::ReadAmount;

namespace {

// These four names are the whitelist for the loaders and the targets of the saves; table names
// cannot be bound, so they go into the SQL text.
const QString kOutputTax = QStringLiteral("KXOutputTax");
const QString kInputTax = QStringLiteral("KXInputTax");
const QString kARWTax = QStringLiteral("KXARWTaxList");
const QString kAPWTax = QStringLiteral("KXAPWTaxList");

// The condition of a stored row of the document, by its RowOrder.
const QString kTaxStoredRow = QStringLiteral("SaveFrom = ? AND DocNo = ? AND RowOrder = ?");

}  // namespace

// Rows are found by DocNo and Source alone; the unnamed argument takes no part in the query,
// unlike in LoadWTaxLines.
bool CDocumentDetail::LoadTaxLines(const QString& table, int /*saveFrom*/, const QString& docNo, int source)
{
    // Reset before anything can fail, so a refused table or a failed query leaves the count at 0
    // and not at that of an earlier load.
    TaxLineCount = 0;
    const QString name = OneOfTables(table, {kOutputTax, kInputTax});
    if (name.isEmpty())
        return fail(QStringLiteral("not a VAT table: ") + table);
    CZRowset rows;
    if (!open(rows, QStringLiteral("SELECT * FROM %1 WHERE DocNo = ? AND Source = ? ORDER BY LineNumber").arg(name),
              {docNo, source}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        // Rows are appended, so TaxLines may hold more than TaxLineCount, which counts only the
        // rows this call has read.
        TaxLines.emplace_back(
            rows.GetFieldValue("TaxNo"), rows.GetFieldValue("TaxDate"), rows.GetFieldValue("ShortTaxDesc"),
            ReadAmount(rows, "TaxRate"), ReadAmount(rows, "BeforeTaxAmount"), ReadAmount(rows, "TaxAmount"),
            rows.GetFieldValue("TaxGroup"), ReadAmount(rows, "ExceptTaxAmount"), rows.GetFieldValueInt("RowOrder"));
        // Read for output tax only, matching SaveTaxLines, which writes the column only there.
        if (name == kOutputTax)
            TaxLines.back().ZeroTaxAmount = ReadAmount(rows, "ZeroTaxAmount");
        ++TaxLineCount;
    }
    return true;
}

bool CDocumentDetail::LoadOutputTaxLines(int saveFrom, const QString& docNo, int source)
{
    return LoadTaxLines(kOutputTax, saveFrom, docNo, source);
}

// Brings the stored VAT rows in line with TaxLines. Rows lacking a tax number or date are dropped,
// new ones inserted and the rest updated by RowOrder. isPurchase chooses both the table and the
// party column: nonzero means KXInputTax with ApCode, 0 means KXOutputTax with ArCode.
bool CDocumentDetail::SaveTaxLines(int isPurchase, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                   const QDate& docDate, const QString& arApCode, int process, int source)
{
    LastError.clear();
    // The book found here stays in TaxBookCode after the save. With saveFrom -1 it is left as the
    // caller set it, even when empty, because the delete and cancel below match such rows by that
    // book.
    if (saveFrom != -1 && TaxBookCode.isEmpty())
        TaxBookCode = voucherBook();
    const QString& table = isPurchase ? kInputTax : kOutputTax;
    const QString party = isPurchase ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    const QString user = document_detail::StampUser();
    const QDateTime now = document_detail::StampTime();
    int lineNumber = 0;
    CMakeSQLScript script;
    for (const _MULTITAX_LIST& row : TaxLines) {
        const bool stored = row.RowOrder != -1;
        if (row.TaxNo.isEmpty() || row.TaxDate.isEmpty()) {
            if (!dropStoredRow(table, kTaxStoredRow, {saveFrom, keyDocNo}, row.RowOrder))
                return false;
            continue;
        }
        script.ClearFieldDataTemp();
        script.AddFieldForSave("DocNo", docNo, kFieldText);
        script.AddFieldValue("DocDate", docDate);
        script.AddFieldForSave("SaveFrom", saveFrom);
        script.AddFieldForSave(party, arApCode, kFieldText);
        script.AddFieldForSave("Process", process);
        // An update writes only the last-editor columns, so the creator and creation time of a
        // stored row survive later saves.
        script.AddFieldForSave(stored ? QStringLiteral("LastEditorCode") : QStringLiteral("CreatorCode"), user,
                               kFieldText);
        script.AddFieldValue(stored ? QStringLiteral("LastEditDateT") : QStringLiteral("CreateDateTime"), now);
        script.AddFieldForSave("BookCode", TaxBookCode, kFieldText);
        script.AddFieldForSave("Source", source);
        script.AddFieldForSave("TaxNo", row.TaxNo, kFieldText);
        script.AddFieldForSave("TaxDate", row.TaxDate, kFieldDate);
        script.AddFieldForSave("ShortTaxDesc", row.ShortTaxDesc, kFieldText);
        script.AddFieldForSave("TaxRate", row.TaxRate, 4);
        script.AddFieldForSave("BeforeTaxAmount", row.BeforeTaxAmount, 4);
        script.AddFieldForSave("TaxAmount", row.TaxAmount, 4);
        script.AddFieldForSave("TaxGroup", row.TaxGroup, kFieldText);
        script.AddFieldForSave("ExceptTaxAmount", row.ExceptTaxAmount, 4);
        if (!isPurchase)
            script.AddFieldForSave("ZeroTaxAmount", row.ZeroTaxAmount, 4);
        // Numbers run from 0 over the rows written, skipping dropped ones, and give the order in
        // which LoadTaxLines reads them back.
        script.AddFieldForSave("LineNumber", lineNumber++);
        // The key holds the number the row was stored under and the fields the number it gets. If
        // a document goes from A1 to A2, the row is found as A1 and saved as A2.
        if (!writeLineRow(script, table, kTaxStoredRow, {saveFrom, keyDocNo}, row.RowOrder))
            return false;
    }
    return true;
}

bool CDocumentDetail::SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo,
                                         const QDate& docDate, const QString& arCode, int process, int source)
{
    return SaveTaxLines(0, saveFrom, keyDocNo, docNo, docDate, arCode, process, source);
}

// A POS bill's output-tax rows are told apart by their book as well (NULL and '' alike).
static QString outputTaxRowsCondition(int saveFrom, const QString& docNo, int source, const QString& book,
                                      QVariantList& values)
{
    // The values must follow the order of the question marks. For saveFrom 5 there are three; for
    // saveFrom -1 the book is appended as a fourth.
    values = {saveFrom, docNo, source};
    if (saveFrom != -1)
        return QStringLiteral("SaveFrom = ? AND DocNo = ? AND Source = ?");
    values << book;
    // COALESCE turns a NULL book into an empty one, because comparing NULL with = never matches in
    // SQL.
    return QStringLiteral("SaveFrom = ? AND DocNo = ? AND Source = ? AND COALESCE(BookCode, '') = ?");
}

// Works on KXOutputTax only; input-tax rows stay. For saveFrom -1 TaxBookCode must already hold
// the book the rows were saved with, or they are not found.
bool CDocumentDetail::DeleteTaxLines(int saveFrom, const QString& docNo, int source)
{
    LastError.clear();
    QVariantList values;
    const QString condition = outputTaxRowsCondition(saveFrom, docNo, source, TaxBookCode, values);
    return execute(QStringLiteral("DELETE FROM KXOutputTax WHERE ") + condition, values);
}

// Flags the same rows that DeleteTaxLines would remove, but keeps them and their amounts in the
// table.
bool CDocumentDetail::CancelTaxLines(int saveFrom, const QString& docNo, int source)
{
    LastError.clear();
    QVariantList values;
    const QString condition = outputTaxRowsCondition(saveFrom, docNo, source, TaxBookCode, values);
    return execute(QStringLiteral("UPDATE KXOutputTax SET IsCancel = 1 WHERE ") + condition, values);
}

// Accepts only the two withholding-tax tables and selects by SaveFrom and DocNo; there is no
// Source here. Rows are added to what WTaxLines already holds.
bool CDocumentDetail::LoadWTaxLines(const QString& table, int saveFrom, const QString& docNo)
{
    const QString name = OneOfTables(table, {kARWTax, kAPWTax});
    if (name.isEmpty())
        return fail(QStringLiteral("not a withholding-tax table: ") + table);
    CZRowset rows;
    if (!open(rows, QStringLiteral("SELECT * FROM %1 WHERE SaveFrom = ? AND DocNo = ? ORDER BY LineNumber").arg(name),
              {saveFrom, docNo}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow())
        WTaxLines.emplace_back(rows.GetFieldValue("ShortDesc"), ReadAmount(rows, "BaseOfTax"),
                               ReadAmount(rows, "WTaxRate"), ReadAmount(rows, "WTaxAmount"),
                               rows.GetFieldValue("TaxGroup"), rows.GetFieldValueInt("RowOrder"));
    return true;
}

bool CDocumentDetail::LoadARWTaxLines(int saveFrom, const QString& docNo)
{
    return LoadWTaxLines(kARWTax, saveFrom, docNo);
}

// Follows the same pattern as SaveTaxLines, with nonzero isPurchase meaning KXAPWTaxList and
// ApCode. These rows carry no book, source or editor stamps.
bool CDocumentDetail::SaveWTaxLines(int isPurchase, int saveFrom, const QString& keyDocNo, const QString& docNo,
                                    const QDate& docDate, const QString& arApCode)
{
    LastError.clear();
    const QString& table = isPurchase ? kAPWTax : kARWTax;
    const QString party = isPurchase ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    int lineNumber = 0;
    CMakeSQLScript script;
    for (const _WTAX_LIST& row : WTaxLines) {
        // The description decides whether a row exists: clearing it on a stored row removes that
        // row, whatever amounts it still has.
        if (row.ShortDesc.isEmpty()) {
            if (!dropStoredRow(table, kTaxStoredRow, {saveFrom, keyDocNo}, row.RowOrder))
                return false;
            continue;
        }
        script.ClearFieldDataTemp();
        script.AddFieldForSave("DocNo", docNo, kFieldText);
        script.AddFieldValue("DocDate", docDate);
        script.AddFieldForSave("SaveFrom", saveFrom);
        script.AddFieldForSave(party, arApCode, kFieldText);
        script.AddFieldForSave("BaseOfTax", row.BaseOfTax, 4);
        script.AddFieldForSave("WTaxRate", row.WTaxRate, 4);
        script.AddFieldForSave("WTaxAmount", row.WTaxAmount, 4);
        script.AddFieldForSave("ShortDesc", row.ShortDesc, kFieldText);
        script.AddFieldForSave("TaxGroup", row.TaxGroup, kFieldText);
        script.AddFieldForSave("LineNumber", lineNumber++);
        // As with VAT rows, keyDocNo finds the stored row and docNo in the fields renames it.
        if (!writeLineRow(script, table, kTaxStoredRow, {saveFrom, keyDocNo}, row.RowOrder))
            return false;
    }
    return true;
}

bool CDocumentDetail::SaveARWTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                                      const QString& arCode)
{
    return SaveWTaxLines(0, saveFrom, keyDocNo, docNo, docDate, arCode);
}
