/*
 * Reads back what a stored note consists of and carries out the database steps shared by saving,
 * deleting and cancelling one. ReadStoredReturn collects the header, the linked sale and the item
 * codes; the undo steps then work from that copy. Order matters when a note is removed: giving
 * back points and reopening the sale's lines both have to come before the note's own rows are
 * deleted. No function here opens a transaction, so grouping the steps is up to the caller.
 */
#include "backoffice/core/goods_return_rows.h"

#include <QSet>

#include "backoffice/core/goods_return_note.h"
#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_save.h"
#include "framework/core/user_log.h"
#include "platform/db/zoledb.h"

// The fixed false lets a caller report and leave in one statement.
bool ReturnFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// A missing note answers true with *found false; false means that a read failed. If the second
// read fails, *found is already true and stored holds the header without fresh item codes.
bool ReadStoredReturn(CZDataSource& db, const QString& docNo, CStoredReturn& stored, bool* found)
{
    *found = false;
    CZRowset rows(&db);
    // The left join keeps a note that has no link row to a sale.
    if (!rows.Open(QStringLiteral("SELECT h.DocNo, h.ArCode, h.DocDate, h.PosDocNo, h.CouponCode,"
                                  " h.IsPostGL, h.IsConfirm, h.IsCancel, l.InvoiceNo"
                                  " FROM KXCreditNote h LEFT JOIN KXInvCreditNote l ON l.CreditNoteNo = h.DocNo"
                                  " WHERE h.DocNo = ? AND h.IsPos = 1"),
                   {docNo}))
        return false;
    if (rows.IsEOF())
        return true;
    *found = true;
    stored.DocNo = rows.GetFieldValue(QStringLiteral("DocNo"));
    stored.ArCode = rows.GetFieldValue(QStringLiteral("ArCode"));
    stored.DocDate = rows.dateValue(QStringLiteral("DocDate"));
    stored.PosDocNo = rows.GetFieldValue(QStringLiteral("PosDocNo"));
    stored.InvoiceNo = rows.GetFieldValue(QStringLiteral("InvoiceNo"));
    stored.CouponCode = rows.GetFieldValue(QStringLiteral("CouponCode"));
    stored.IsPostGL = rows.GetFieldValueInt(QStringLiteral("IsPostGL"));
    stored.IsConfirm = rows.GetFieldValueInt(QStringLiteral("IsConfirm"));
    stored.IsCancel = rows.GetFieldValueInt(QStringLiteral("IsCancel"));
    if (!rows.Open(QStringLiteral("SELECT ItemCode FROM KXCreditNoteSub WHERE DocNo = ? AND IsPos = 1"
                                  " ORDER BY TransState, LineNumber"),
                   {docNo}))
        return false;
    stored.ItemCodes.clear();
    // Open already stands on the first row, so the row is read before the next fetch.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        stored.ItemCodes << rows.GetFieldValue(1);
    return true;
}

// A caller cannot tell a stored 0 from a missing row or a failed read.
double FirstNumber(CZDataSource& db, const QString& sql, const QVariantList& values)
{
    CZRowset rows(&db);
    if (!rows.Open(sql, values) || rows.IsEOF())
        return 0;
    return rows.GetFieldValueDouble(1, 5);
}

bool QueueReturnItems(CZDataSource& db, const QStringList& itemCodes, const QDate& date, int processCase)
{
    QSet<QString> queued;
    QStringList items;
    for (const QString& code : itemCodes) {
        // Codes are compared trimmed and in capitals, but the first spelling met is the one
        // queued: "a1", "A1 " and "." make a single request, for "a1".
        const QString key = code.trimmed().toUpper();
        if (key.isEmpty() || key == QLatin1String(".") || queued.contains(key))
            continue;
        queued.insert(key);
        items << code;
    }
    return QueueStockProcesses(db, items, date.toString(Qt::ISODate), kReturnStockType, processCase, 0);
}

bool GiveBackReturnPoints(CZDataSource& db, const CStoredReturn& stored, const CGoodsReturnSettings& settings)
{
    // The points go back to whoever holds the sale's points now: a full tax invoice may have
    // moved them to its buyer since the note was saved.
    return GiveBackNotePoints(db, {stored.DocNo, stored.InvoiceNo, stored.ArCode, stored.DocDate}, settings);
}

// Both queries read the note's lines, so this must run while they are stored. A note without lines
// answers true.
bool ReopenCreditedLines(CZDataSource& db, const QString& docNo)
{
    // Sale by sale, so that only the sale's own lines are looked at (by their index), on
    // either engine.
    CZRowset sales(&db);
    if (!sales.Open(QStringLiteral("SELECT DISTINCT InvoiceNo FROM KXCreditNoteSub WHERE DocNo = ?"), {docNo}))
        return false;
    QStringList invoices;
    for (bool more = !sales.IsEOF(); more; more = sales.FetchRow())
        invoices << sales.GetFieldValue(1);
    // The sale numbers are collected and the rowset closed before the updates start on the same
    // data source.
    sales.Close();
    // A line still waiting is left as it is: rewritten unchanged, it would stand as changed
    // to the stock job's snapshot, which would then have to run again.
    for (const QString& invoice : invoices)
        if (db.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess = 0 WHERE DocNo = ? AND LineNumber IN"
                                      " (SELECT RefLineNumber FROM KXCreditNoteSub WHERE DocNo = ? AND InvoiceNo = ?)"
                                      " AND (IsProcess IS NULL OR IsProcess <> 0)"),
                       {invoice, docNo, invoice}) < 0)
            return false;
    return true;
}

// Reads the row that rows stands on without moving it; the query behind it must select each column
// named here.
void ReadCarriedLineColumns(const CZRowset& rows, CGoodsReturnLine& line)
{
    const auto text = [&rows](const char* column) { return rows.GetFieldValue(QLatin1String(column)); };
    line.ProjectCode = text("ProjectCode");
    line.AllocateCode = text("AllocateCode");
    line.OppositeQty = rows.GetFieldValueDouble(QStringLiteral("OppositeQty"), kReturnCarriedDecimals);
    line.OppositeUnit = text("OppositeUnit");
    line.ExceptTax = rows.GetFieldValueInt(QStringLiteral("ExceptTax"));
    line.BarCode = text("BarCode");
    line.CategoryCode = text("CategoryCode");
    line.GroupCode = text("GroupCode");
    line.BrandCode = text("BrandCode");
    line.TypeCode = text("TypeCode");
    line.FormatCode = text("FormatCode");
}
