#include "posting/core/sale_returns.h"

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// Quantities and amounts are read with more decimals than they are shown with.
constexpr int kReadDecimals = 5;
// A line with no more than this left is returned in full.
constexpr double kReturnedTolerance = 1e-9;

// " AND <column> <> ?" when a note is left out; its value follows the values bound before it.
QString exceptClause(const char* column, const QString& exceptNote)
{
    return exceptNote.isEmpty() ? QString() : QStringLiteral(" AND %1 <> ?").arg(QLatin1String(column));
}

// Locked before its returns are read: on PostgreSQL a statement waits for the lock and
// then reads what the holder committed.
bool lockSale(CZDataSource& db, const QString& saleDocNo, bool liveOnly)
{
    CZRowset row(&db);
    return row.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo = ?%1%2")
                        .arg(liveOnly ? QStringLiteral(" AND IsCancel = 0") : QString(), stockjob::ForUpdate(db)),
                    {saleDocNo}) &&
           !row.IsEOF();
}

}  // namespace

bool ReadSaleReturns(CZDataSource& db, const QString& saleDocNo, const QString& exceptNote,
                     QHash<int, CSaleLineReturns>* lines)
{
    lines->clear();
    CZRowset rows(&db);
    // The sale's return lines are found by the sale's number, once, and summed per line:
    // however the server estimates the notes' tables, it reads no more than this sale's.
    QVariantList values{saleDocNo};
    if (!exceptNote.isEmpty())
        values << exceptNote;
    values << saleDocNo;
    if (!rows.Open(QStringLiteral("SELECT s.LineNumber, s.Qty, s.Amount, COALESCE(r.Returned, 0) AS Returned,"
                                  " COALESCE(r.Credited, 0) AS Credited, COALESCE(r.Parts, 0) AS Parts"
                                  " FROM KXArInvoiceSub s LEFT JOIN (SELECT c.RefLineNumber, SUM(c.DiscQty) AS Returned,"
                                  " SUM(c.Amount) AS Credited, COUNT(*) AS Parts"
                                  " FROM KXCreditNoteSub c WHERE c.InvoiceNo = ? AND COALESCE(c.IsCancel, 0) = 0"
                                  " AND COALESCE(c.TransState, 0) = 0 AND %1%2"
                                  " GROUP BY c.RefLineNumber) r ON r.RefLineNumber = s.LineNumber WHERE s.DocNo = ?")
                       .arg(ReturnLineNoteStands(QStringLiteral("c")), exceptClause("c.DocNo", exceptNote)),
                   values))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CSaleLineReturns& line = (*lines)[rows.GetFieldValueInt(QStringLiteral("LineNumber"))];
        line.Sold = rows.GetFieldValueDouble(QStringLiteral("Qty"), kReadDecimals);
        line.SoldAmount = rows.GetFieldValueDouble(QStringLiteral("Amount"), kReadDecimals);
        line.Returned = rows.GetFieldValueDouble(QStringLiteral("Returned"), kReadDecimals);
        line.Credited = rows.GetFieldValueDouble(QStringLiteral("Credited"), kReadDecimals);
        line.Parts = rows.GetFieldValueInt(QStringLiteral("Parts"));
    }
    return true;
}

QString ReturnLineNoteStands(const QString& lineAlias)
{
    return QStringLiteral("(SELECT COALESCE(h.IsCancel, 0) FROM KXCreditNote h WHERE h.DocNo = %1.DocNo) = 0")
        .arg(lineAlias);
}

bool SaleHasLiveReturn(CZDataSource& db, const QString& saleDocNo, bool* failed)
{
    QHash<int, CSaleLineReturns> lines;
    *failed = !ReadSaleReturns(db, saleDocNo, {}, &lines);
    for (const CSaleLineReturns& line : std::as_const(lines))
        if (line.Returned > 0)
            return true;
    return false;
}

bool LockLiveSale(CZDataSource& db, const QString& saleDocNo) { return lockSale(db, saleDocNo, true); }

bool RecomputeSaleBalance(CZDataSource& db, const QString& saleDocNo, int amountDecimals)
{
    if (!lockSale(db, saleDocNo, false))
        return false;
    CZRowset row(&db);
    // The sale's links first, then each linked note by its number: the notes read are only
    // this sale's, however the server estimates their tables.
    if (!row.Open(QStringLiteral("SELECT b.NetDebtAmount, COALESCE((SELECT SUM((SELECT h.SumofDiffAmount"
                                 " FROM KXCreditNote h WHERE h.DocNo = l.CreditNoteNo AND h.IsPos = 1"
                                 " AND COALESCE(h.IsCancel, 0) = 0)) FROM KXInvCreditNote l WHERE l.InvoiceNo = ?), 0)"
                                 " AS Credited FROM KXArInvoice b WHERE b.DocNo = ?"),
                  {saleDocNo, saleDocNo}) ||
        row.IsEOF())
        return false;
    const double balance =
        XRound(row.GetFieldValueDouble(1, kReadDecimals) - row.GetFieldValueDouble(2, kReadDecimals), amountDecimals);
    row.Close();
    // A balance that stays is not written again: the sale rewritten unchanged would still
    // stand as changed to the stock job's snapshot, which would then have to run again.
    return db.Execute(QStringLiteral("UPDATE KXArInvoice SET BILLBALANCE = ? WHERE DocNo = ? "
                                     "AND (BILLBALANCE IS NULL OR BILLBALANCE <> ?)"),
                      {balance, saleDocNo, balance}) >= 0;
}

bool RefreshSaleReturnedMark(CZDataSource& db, const QString& saleDocNo)
{
    QHash<int, CSaleLineReturns> lines;
    if (!ReadSaleReturns(db, saleDocNo, {}, &lines))
        return false;
    bool returnedInFull = true;
    for (const CSaleLineReturns& line : std::as_const(lines))
        if (line.Returnable() > kReturnedTolerance)
            returnedInFull = false;
    const int mark = returnedInFull ? 1 : 0;
    return db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote = ? WHERE DocNo = ? AND PosStatus <> 0 "
                                     "AND (IsCreditnote IS NULL OR IsCreditnote <> ?)"),
                      {mark, saleDocNo, mark}) >= 0;
}
