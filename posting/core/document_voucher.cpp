// The document's ledger voucher in the book of its GL format: the lines keyed by hand,
// their removal, and the cancel that keeps the voucher and adds its reversal.
#include "framework/core/app_context.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"
#include "posting/core/document_detail_reading.h"

using document_detail::ReadAmount;

namespace {

// Includes the book, so loading and saving keyed lines leave vouchers of the same document in
// other books alone.
const QString kVoucherOfDocument = QStringLiteral("DocNo = ? AND BookCode = ? AND Source = ?");
// A stored document's voucher, whatever book it went to: its number and its source name
// it, so neither a caller without the format nor a format changed since misses it.
const QString kStoredVoucherOfDocument = QStringLiteral("DocNo = ? AND Source = ?");
// Reversing lines are numbered from here, clear of the voucher's own.
constexpr int kFirstReversingLine = 100;

}  // namespace

// Reads the lines from the book of the current GL format, so the format must be set before the
// call. Lines are appended to GLLines.
bool CDocumentDetail::LoadGLLines(const QString& docNo, int source)
{
    CZRowset rows;
    if (!open(rows, QStringLiteral("SELECT * FROM KXTransSub WHERE ") + kVoucherOfDocument + " ORDER BY LineNumber",
              {docNo, voucherBook(), source}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow())
        GLLines.emplace_back(rows.GetFieldValue("AccountCode"), rows.GetFieldValue("ExtDescription"),
                             rows.GetFieldValue("DepartCode"), rows.GetFieldValue("ProjectCode"),
                             rows.GetFieldValue("AllocateCode"), ReadAmount(rows, "Debit"), ReadAmount(rows, "Credit"),
                             rows.GetFieldValueInt("RowOrder"));
    return true;
}

// Removes the voucher header and then its lines, in whatever book they are. The lines are
// attempted only if the first delete succeeded.
bool CDocumentDetail::DeleteGLVoucher(const QString& docNo, int source)
{
    LastError.clear();
    const QVariantList key{docNo, source};
    return execute(QStringLiteral("DELETE FROM KXTrans WHERE ") + kStoredVoucherOfDocument, key) &&
           execute(QStringLiteral("DELETE FROM KXTransSub WHERE ") + kStoredVoucherOfDocument, key);
}

// Replaces the whole voucher instead of updating line by line: the stored header and lines are
// deleted and everything is inserted anew. The RowOrder of the lines therefore plays no part here.
bool CDocumentDetail::SaveManualGLLines(const QString& keyDocNo, const QString& docNo, const QDate& docDate, int source)
{
    LastError.clear();
    const QString book = voucherBook();
    // Checked before the deletes, so a format without a book leaves the stored voucher as it was.
    if (book.isEmpty())
        return fail(AppText("MSG_GL_FORMAT_NO_BOOK") + QLatin1Char(' ') + GLFormatCode);
    // The old voucher is removed under keyDocNo and the new one written under docNo, so a
    // renumbered document leaves none behind under its former number.
    const QVariantList storedKey{keyDocNo, book, source};
    if (!execute(QStringLiteral("DELETE FROM KXTrans WHERE ") + kVoucherOfDocument, storedKey) ||
        !execute(QStringLiteral("DELETE FROM KXTransSub WHERE ") + kVoucherOfDocument, storedKey))
        return false;

    CMakeSQLScript script;
    double amount = 0;
    int lineNumber = 0;
    for (const _ACCOUNT_LIST& line : GLLines) {
        // A line without an account is not written, and since the old lines are already deleted,
        // clearing the account is enough to remove a line.
        if (line.AccountCode.isEmpty())
            continue;
        script.ClearFieldDataTemp();
        script.AddFieldForSave("AccountCode", line.AccountCode, kFieldText);
        script.AddFieldForSave("ExtDescription", line.ExtDescription, kFieldText);
        script.AddFieldForSave("DepartCode", line.DepartCode, kFieldText);
        script.AddFieldForSave("ProjectCode", line.ProjectCode, kFieldText);
        script.AddFieldForSave("AllocateCode", line.AllocateCode, kFieldText);
        script.AddFieldForSave("Debit", line.Debit, 4);
        script.AddFieldForSave("Credit", line.Credit, 4);
        script.AddFieldForSave("Source", source);
        script.AddFieldForSave("LineNumber", lineNumber++);
        script.AddFieldForSave("IsManualKey", 1);
        script.AddFieldForSave("DocNo", docNo, kFieldText);
        script.AddFieldValue("DocDate", docDate);
        script.AddFieldForSave("BookCode", book, kFieldText);
        if (!script.InsertDB(detailSource(), "KXTransSub"))
            return fail(script.lastError());
        // Only debits are summed: debits of 700 and 300 against a credit of 1000 give a header
        // amount of 1000. Debit and credit are not compared here.
        amount += line.Debit;
    }
    // The header comes last because its amount is known only after the loop. The script still
    // holds the last line's fields and must be cleared first. With no usable line a header with
    // amount 0 is still inserted.
    script.ClearFieldDataTemp();
    script.AddFieldForSave("Amount", amount, 4);
    script.AddFieldForSave("IsManualKey", 1);
    script.AddFieldForSave("MyDescription", QStringLiteral("POS"), kFieldText);
    script.AddFieldForSave("Source", source);
    script.AddFieldForSave("DocNo", docNo, kFieldText);
    script.AddFieldValue("DocDate", docDate);
    script.AddFieldForSave("BookCode", book, kFieldText);
    if (!script.InsertDB(detailSource(), "KXTrans"))
        return fail(script.lastError());
    return true;
}

// Flags the header as cancelled and adds a mirrored line for each line found, so the debits and
// credits of the voucher balance out to zero while its original lines stay readable.
bool CDocumentDetail::CancelGLVoucher(const QString& docNo, int source)
{
    LastError.clear();
    const QVariantList key{docNo, source};
    if (!execute(QStringLiteral("UPDATE KXTrans SET IsCancel = 1 WHERE ") + kStoredVoucherOfDocument, key))
        return false;
    // The rowset holds the voucher's lines as they were before the reversal went in, so
    // no reversing line is reversed again.
    CZRowset lines;
    if (!open(lines,
              QStringLiteral("SELECT * FROM KXTransSub WHERE ") + kStoredVoucherOfDocument + " ORDER BY LineNumber",
              key))
        return false;
    // Copied unchanged so that the reversal lands in the same voucher, book and dimensions.
    // LineNumber and IsCancel are absent because the loop sets its own.
    static const char* const kCopied[] = {"BatchNo",      "BookCode",       "DocDate",     "DocNo",
                                          "AccountCode",  "ExtDescription", "DepartCode",  "ProjectCode",
                                          "AllocateCode", "PartCode",       "SideCode",    "JobCode",
                                          "BranchCode",   "Source",         "IsManualKey", "IsConfirm"};
    // Each pair is the column written, then the column read. A line with debit 500 and credit 0
    // gets a reversal with credit 500 and debit 0; the FDebit and FCredit columns are swapped
    // likewise.
    static const std::pair<const char*, const char*> kSwapped[] = {
        {"Credit", "Debit"}, {"Debit", "Credit"}, {"FCredit", "FDebit"}, {"FDebit", "FCredit"}};
    CMakeSQLScript script;
    int lineNumber = kFirstReversingLine;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        script.ClearFieldDataTemp();
        for (const char* column : kCopied)
            script.AddFieldValue(QLatin1String(column), lines.value(QLatin1String(column)));
        for (const auto& [column, from] : kSwapped)
            script.AddFieldValue(QLatin1String(column), lines.value(QLatin1String(from)));
        // The first reversing line gets 100 and the third 102, so they sort behind original lines
        // numbered below 100.
        script.AddFieldForSave("LineNumber", lineNumber++);
        script.AddFieldForSave("IsCancel", 1);
        if (!script.InsertDB(detailSource(), "KXTransSub"))
            return fail(script.lastError());
    }
    return true;
}
