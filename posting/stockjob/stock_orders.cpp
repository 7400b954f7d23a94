// Order-like documents hand their quantities on: a reservation draws on its quotation, a
// sale order on its reservation's quotation, a purchase order on its stock request. Each
// posted line lowers the open quantity of the line it came from, sets that document's
// BillStatus by whether anything is still open, and moves the item's reserved,
// still-to-deliver or still-to-receive quantity.

#include "framework/core/lookup_helpers.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_document_lines.h"
#include "posting/stockjob/stock_job.h"

namespace {

// The document a line came from: its line table and header.
struct OrderSource {
    QString lineTable;
    QString headerTable;
};

struct OrderLine {
    QString sourceNo;
    QString item;
    QString unit;
    double qty = 0;
    double stockQty = 0;  // in the item's stock unit
};

// Reads the line and its item; false when the item is unknown or not kept in stock.
bool readOrderLine(CStockJob& job, CZRowset& lines, const QString& sourceColumn, OrderLine& line)
{
    CZDataSource& db = job.DataSource();
    const int qtyPoint = job.Settings().QtyPoint;
    line.sourceNo = lines.GetFieldValue(sourceColumn);
    line.item = lines.GetFieldValue(QStringLiteral("ItemCode"));
    line.unit = lines.GetFieldValue(QStringLiteral("UnitCode"));
    line.qty = lines.GetFieldValueDouble(QStringLiteral("Qty"), qtyPoint);
    CZRowset item(&db);
    if (!item.Open(QStringLiteral("SELECT UnitType, DefStkUnitCode FROM KXITEM WHERE Code = ? AND StockType <> 1"),
                   {line.item}) ||
        item.IsEOF())
        return false;
    line.stockQty = line.qty;
    if (item.GetFieldValueInt(QStringLiteral("UnitType")) == 1) {
        const QString stockUnit = item.GetFieldValue(QStringLiteral("DefStkUnitCode"));
        CZRowset rate(&db);
        // GetPackingRate counts a missing or zero rate as 1, so no line divides by zero.
        line.stockQty =
            XRound(GetPackingRate(&rate, line.item, line.unit) / GetPackingRate(&rate, line.item, stockUnit) * line.qty,
                   qtyPoint);
    }
    return true;
}

// Lowers the source line's open quantity; when that changed the line, the source's
// BillStatus follows (1 when no line is open any more). True when the line changed.
bool drawOnSource(CZDataSource& db, const OrderSource& source, const OrderLine& line, int sign)
{
    if (db.Execute(QStringLiteral("UPDATE %1 SET RemainQty = RemainQty - ? WHERE DocNo = ? AND ItemCode = ? "
                                  "AND UnitCode = ?")
                       .arg(source.lineTable),
                   {sign * line.qty, line.sourceNo, line.item, line.unit}) != 1)
        return false;
    CZRowset open(&db);
    const bool anyOpen =
        open.Open(QStringLiteral("SELECT RemainQty FROM %1 WHERE RemainQty > 0 AND DocNo = ?").arg(source.lineTable),
                  {line.sourceNo}) &&
        !open.IsEOF();
    open.Close();
    db.Execute(QStringLiteral("UPDATE %1 SET BillStatus = ? WHERE DocNo = ?").arg(source.headerTable),
               {anyOpen ? 0 : 1, line.sourceNo});
    return true;
}

void addToItem(CZDataSource& db, const QString& column, const OrderLine& line, int sign)
{
    db.Execute(QStringLiteral("UPDATE KXITEM SET %1 = %1 + ? WHERE Code = ?").arg(column),
               {sign * line.stockQty, line.item});
}

const OrderSource kQuotation{QStringLiteral("KXQuotationSub"), QStringLiteral("KXQuotation")};
const OrderSource kStockRequest{QStringLiteral("KXStkRequestSub"), QStringLiteral("KXStkRequest")};

}  // namespace

int CStockJob::PostStockReservation()
{
    return PostDocumentLines(*this,
                             {QStringLiteral("KXStkReserveSub"), nullptr, QString(), QStringLiteral("IsCancel = 1"),
                              [this](CZRowset& lines, int sign) { PostQuotationLink(lines, sign); }});
}

int CStockJob::PostSaleOrder()
{
    // Only lines not held are posted; a cancel takes back the lines that are not cancelled.
    return PostDocumentLines(*this, {QStringLiteral("KXSaleOrderSub"), nullptr,
                                     QStringLiteral(" AND HoldingStatus = 0"), QStringLiteral("IsCancel = 0"),
                                     [this](CZRowset& lines, int sign) { PostReservationLink(lines, sign); }});
}

int CStockJob::PostPurchaseOrder()
{
    return PostDocumentLines(*this,
                             {QStringLiteral("KXPurchaseOrderSub"), nullptr, QString(), QStringLiteral("IsCancel = 1"),
                              [this](CZRowset& lines, int sign) { PostRequestLink(lines, sign); }});
}

int CStockJob::PostQuotationLink(CZRowset& lines, int sign)
{
    if (!lines.IsOpen())
        return 0;
    CZDataSource& db = DataSource();
    for (; !lines.IsEOF() && StopFlag() == 0; lines.FetchRow()) {
        OrderLine line;
        // The item's reservation follows only a line drawn from its quotation.
        if (readOrderLine(*this, lines, QStringLiteral("QuotationNo"), line) &&
            drawOnSource(db, kQuotation, line, sign))
            addToItem(db, QStringLiteral("ReserveQty"), line, sign);
    }
    lines.Close();
    return 1;
}

int CStockJob::PostReservationLink(CZRowset& lines, int sign)
{
    if (!lines.IsOpen())
        return 0;
    CZDataSource& db = DataSource();
    for (; !lines.IsEOF() && StopFlag() == 0; lines.FetchRow()) {
        OrderLine line;
        if (!readOrderLine(*this, lines, QStringLiteral("StkReserveNo"), line))
            continue;
        // The reservation's number names the quotation lines the order draws on.
        drawOnSource(db, kQuotation, line, sign);
        const bool reserves = lines.GetFieldValueInt(QStringLiteral("SOStatus")) != 0;
        addToItem(db, reserves ? QStringLiteral("ReserveQty") : QStringLiteral("RemainOutQty"), line, sign);
    }
    lines.Close();
    return 1;
}

int CStockJob::PostRequestLink(CZRowset& lines, int sign)
{
    if (!lines.IsOpen())
        return 0;
    CZDataSource& db = DataSource();
    for (; !lines.IsEOF() && StopFlag() == 0; lines.FetchRow()) {
        OrderLine line;
        if (!readOrderLine(*this, lines, QStringLiteral("StkReqNo"), line))
            continue;
        drawOnSource(db, kStockRequest, line, sign);
        addToItem(db, QStringLiteral("RemainInQty"), line, sign);
    }
    lines.Close();
    return 1;
}
