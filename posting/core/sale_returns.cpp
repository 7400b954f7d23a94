#include "posting/core/sale_returns.h"

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// Quantities and amounts are read with more decimals than they are shown with.
constexpr int kReadDecimals = 5;
// A line with no more than this left is returned in full.
constexpr double kReturnedTolerance = 1e-9;

// " AND <column> <> ?" when a note is left out. The clause stands in a sub-select of the
// column list, so its value goes ahead of the sale's number.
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
    if (!rows.Open(QStringLiteral("SELECT s.LineNumber, s.Qty, COALESCE((SELECT SUM(c.DiscQty)"
                                  " FROM KXCreditNoteSub c JOIN KXCreditNote h ON h.DocNo = c.DocNo"
                                  " WHERE c.InvoiceNo = s.DocNo AND c.RefLineNumber = s.LineNumber"
                                  " AND COALESCE(c.IsCancel, 0) = 0"
                                  " AND COALESCE(c.TransState, 0) = 0 AND COALESCE(h.IsCancel, 0) = 0%1), 0)"
                                  " AS Returned FROM KXArInvoiceSub s WHERE s.DocNo = ?")
                       .arg(exceptClause("c.DocNo", exceptNote)),
                   exceptNote.isEmpty() ? QVariantList{saleDocNo} : QVariantList{exceptNote, saleDocNo}))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        CSaleLineReturns& line = (*lines)[rows.GetFieldValueInt(QStringLiteral("LineNumber"))];
        line.Sold = rows.GetFieldValueDouble(QStringLiteral("Qty"), kReadDecimals);
        line.Returned = rows.GetFieldValueDouble(QStringLiteral("Returned"), kReadDecimals);
    }
    return true;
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
    if (!row.Open(QStringLiteral("SELECT b.NetDebtAmount, COALESCE((SELECT SUM(h.SumofDiffAmount) FROM KXCreditNote h"
                                 " JOIN KXInvCreditNote l ON l.CreditNoteNo = h.DocNo WHERE l.InvoiceNo = b.DocNo"
                                 " AND h.IsPos = 1 AND COALESCE(h.IsCancel, 0) = 0), 0) AS Credited"
                                 " FROM KXArInvoice b WHERE b.DocNo = ?"),
                  {saleDocNo}) ||
        row.IsEOF())
        return false;
    const double balance =
        XRound(row.GetFieldValueDouble(1, kReadDecimals) - row.GetFieldValueDouble(2, kReadDecimals), amountDecimals);
    row.Close();
    return db.Execute(QStringLiteral("UPDATE KXArInvoice SET BILLBALANCE = ? WHERE DocNo = ?"), {balance, saleDocNo}) >=
           0;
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
    return db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote = ? WHERE DocNo = ? AND PosStatus <> 0"),
                      {returnedInFull ? 1 : 0, saleDocNo}) >= 0;
}
