// What a posted invoice, credit-note or refund line changes on the document it came
// from: the order's open quantity and status, the item's still-to-deliver and
// still-to-receive quantities, the invoice line's returnable quantity, and the last
// buying price.

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// A query that fails to open gives the same answer as one that finds nothing, so false does not
// prove that no row exists.
bool anyRow(CZDataSource& db, const QString& sql, const QVariantList& values)
{
    CZRowset rows(&db);
    return rows.Open(sql, values) && !rows.IsEOF();
}

}  // namespace

// A sign of 1 posts the line and -1 takes it back, because every change here is a subtraction of
// sign times the quantity. With 10 open, posting 4 leaves 6 and BillStatus 0; posting 6 more
// leaves 0 and, if no other line is open, BillStatus 1. The result is 0 only when a key is empty;
// 1 does not mean that an order line was found.
int CStockJob::PostSaleOrderLink(const QString& orderNo, const QString& itemCode, const QString& unitCode,
                                 double quantity, double stockQty, int sign)
{
    if (orderNo.isEmpty() || itemCode.isEmpty() || unitCode.isEmpty())
        return 0;
    if (m_db.Execute(QStringLiteral("UPDATE KXSaleOrderSub SET RemainQty=RemainQty-? WHERE DocNo=? AND ItemCode=? "
                                    "AND UnitCode=?"),
                     {sign * quantity, orderNo, itemCode, unitCode}) == 1) {
        // Read after the update, so that the line just changed counts with its new quantity. A
        // line delivered beyond its order has a negative RemainQty and does not hold the order
        // open.
        const bool open = anyRow(
            m_db, QStringLiteral("SELECT RemainQty FROM KXSaleOrderSub WHERE RemainQty>0 AND DocNo=?"), {orderNo});
        m_db.Execute(QStringLiteral("UPDATE KXSaleOrder SET BillStatus=? WHERE DocNo=?"), {open ? 0 : 1, orderNo});
    }
    CZRowset order(&m_db);
    // The item's quantity moves whenever the order exists, even if no order line matched above.
    // SOStatus picks the same column that PostReservationLink raised when the order was posted, so
    // the two must choose alike or one column would never come back down.
    if (order.Open(QStringLiteral("SELECT SOStatus FROM KXSaleOrder WHERE DocNo=?"), {orderNo}) && !order.IsEOF()) {
        const bool reserves = order.GetFieldValueInt(QStringLiteral("SOStatus")) != 0;
        order.Close();
        m_db.Execute(reserves ? QStringLiteral("UPDATE KXITEM SET ReserveQty=ReserveQty-? WHERE Code=?")
                              : QStringLiteral("UPDATE KXITEM SET RemainOutQty=RemainOutQty-? WHERE Code=?"),
                     {sign * stockQty, itemCode});
    }
    return 1;
}

// The price takes part in finding the order line: 12.34567 is rounded to 12.3457, which matches a
// line at 12.3457 but not one at 12.3456.
int CStockJob::PostPurchaseOrderLink(const QString& orderNo, const QString& itemCode, const QString& unitCode,
                                     double quantity, double stockQty, double price, int sign)
{
    if (orderNo.isEmpty() || itemCode.isEmpty() || unitCode.isEmpty())
        return 0;
    // Only the order line of the same price (at four decimals) is received from.
    if (m_db.Execute(QStringLiteral("UPDATE KXPurchaseOrderSub SET RemainQty=RemainQty-? WHERE DocNo=? AND "
                                    "ItemCode=? AND UnitCode=? AND ABS(Price-?)<0.00005"),
                     {sign * quantity, orderNo, itemCode, unitCode, XRound(price, 4)}) == 1) {
        // For a single line of Qty 10, receiving 4 leaves 6, which gives BillStatus 0 and PoStatus
        // 3. Receiving the other 6 leaves 0, which is no longer partly received, so BillStatus
        // becomes 1 while PoStatus stays 3.
        const bool partly = anyRow(m_db,
                                   QStringLiteral("SELECT RemainQty FROM KXPurchaseOrderSub WHERE RemainQty>0 AND "
                                                  "RemainQty<Qty AND DocNo=?"),
                                   {orderNo});
        const bool received = anyRow(m_db,
                                     QStringLiteral("SELECT RemainQty FROM KXPurchaseOrderSub WHERE RemainQty>=0 AND "
                                                    "RemainQty<>Qty AND DocNo=?"),
                                     {orderNo});
        m_db.Execute(QStringLiteral("UPDATE KXPurchaseOrder SET BillStatus=?,PoStatus=? WHERE DocNo=?"),
                     {partly ? 0 : 1, received ? 3 : 0, orderNo});
    }
    // Lowers what PostRequestLink added for the purchase order, in the stock unit, whether or not
    // an order line matched.
    m_db.Execute(QStringLiteral("UPDATE KXITEM SET RemainInQty=RemainInQty-? WHERE Code=?"),
                 {sign * stockQty, itemCode});
    return 1;
}

int CStockJob::PostCreditedInvoiceQty(const QString& invoiceNo, const QString& itemCode, const QString& unitCode,
                                      double quantity, int sign)
{
    if (invoiceNo.isEmpty() || itemCode.isEmpty() || unitCode.isEmpty())
        return 0;
    // The wrapped condition follows DocNo=?, so the item and unit must stay the last two values.
    m_db.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET CNQty=CNQty-? WHERE DocNo=? AND %1")
                     .arg(stockjob::CheckedOnly(QStringLiteral("ItemCode=? AND UnitCode=?"))),
                 {sign * quantity, invoiceNo, itemCode, unitCode});
    return 1;
}

int CStockJob::PostRefundedInvoiceQty(const QString& invoiceNo, const QString& itemCode, const QString& unitCode,
                                      double quantity, int sign)
{
    if (invoiceNo.isEmpty() || itemCode.isEmpty() || unitCode.isEmpty())
        return 0;
    m_db.Execute(QStringLiteral("UPDATE KXAPInvoiceSub SET CNQty=CNQty-? WHERE DocNo=? AND ItemCode=? AND UnitCode=?"),
                 {sign * quantity, invoiceNo, itemCode, unitCode});
    return 1;
}

// Only existing rows are updated: a supplier without a row for this item and unit gets none,
// though the item's own price is still set.
void CStockJob::UpdateLastBuyPrice(const QDate& docDate, const QString& apCode, const QString& itemCode,
                                   const QString& unitCode, double price, double lineRate, double stockRate)
{
    m_db.Execute(QStringLiteral("UPDATE KXItemSupplier SET LastBuyPrice=?,LastBuyDate=?,LastBuyUnitCode=? "
                                "WHERE ItemCode=? AND ApCode=? AND UnitCode=?"),
                 {price, docDate, unitCode, itemCode, apCode, unitCode});
    // The supplier row keeps the price per line unit, the item keeps it per stock unit. A price of
    // 120 with a line rate of 12 and a stock rate of 1 becomes 10. The line rate must not be zero.
    const double stockPrice = XRound(price / lineRate * stockRate, Settings().PricePoint);
    m_db.Execute(QStringLiteral("UPDATE KXITEM SET LastBuyPrice=? WHERE Code=?"), {stockPrice, itemCode});
}
