// The stock transfer moves only the warehouse and shelf balances: the goods leave the
// source and reach the destination, both sides in the line's own unit, so the two rows
// of one item always move by the same measure.

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"

namespace {

// sign +1 gives the goods back to the source (an old transfer undone), -1 moves them.
void postTransferLines(CStockJob& job, const QString& condition, int sign)
{
    CZRowset lines(&job.DataSource());
    if (!lines.Open(QStringLiteral("SELECT * FROM KXStkTransfSub WHERE DocNo = ? AND ") + condition, {job.DocNo}))
        return;
    const CCompanyConfig& settings = job.Settings();
    for (; !lines.IsEOF(); lines.FetchRow()) {
        const QString item = lines.GetFieldValue(QStringLiteral("ItemCode"));
        const QString unit = lines.GetFieldValue(QStringLiteral("UnitCode"));
        const double quantity = lines.GetFieldValueDouble(QStringLiteral("Qty"), settings.QtyPoint);
        const double cost = lines.GetFieldValueDouble(QStringLiteral("SumOfCost"), settings.PricePoint);
        job.UpdateWarehouseBalance(item, lines.GetFieldValue(QStringLiteral("FromWH")),
                                   lines.GetFieldValue(QStringLiteral("FromShelf")), unit, quantity, cost, sign);
        job.UpdateWarehouseBalance(item, lines.GetFieldValue(QStringLiteral("ToWH")),
                                   lines.GetFieldValue(QStringLiteral("ToShelf")), unit, quantity, cost, -sign);
    }
}

}  // namespace

int CStockJob::PostStockTransfer()
{
    CZDataSource& db = DataSource();
    switch (Mode) {
    case StockJobModeCancel:
        postTransferLines(*this, QStringLiteral("IsCancel = 1"), 1);
        break;
    case StockJobModeDelete:
        postTransferLines(*this, QStringLiteral("TransState = 0"), 1);
        db.Execute(QStringLiteral("DELETE FROM KXStkTransfSub WHERE DocNo = ?"), {DocNo});
        db.Execute(QStringLiteral("DELETE FROM KXStkTransfSub3 WHERE DocNo = ?"), {DocNo});
        break;
    default:
        postTransferLines(*this, QStringLiteral("TransState = 1"), 1);
        db.Execute(QStringLiteral("DELETE FROM KXStkTransfSub WHERE DocNo = ? AND TransState = 1"), {DocNo});
        postTransferLines(*this, QStringLiteral("TransState = 0"), -1);
        break;
    }
    return 1;
}
