// The sample company's first drain: every item keeps its opening stock less what the tills
// sold plus what came back, at real costs, and a full rebuild of an item gives the same.

#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"
#include "support/sample_company_fixture.h"

namespace {

class SampleDrainTest : public stocktest::StockFixture {
protected:
    // This replaces the base SetUp rather than extending it, so the base's periods, settings row
    // and pinned clock are not added here. The base's read helpers, Drain and TearDown still
    // apply.
    void SetUp() override { MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db); }
};

TEST_P(SampleDrainTest, EveryItemKeepsItsOpeningLessSoldPlusReturnedAtCostAsAFullRebuildDoes)
{
    // The item codes are read before the drain, because the drain empties ProcessStock and the
    // rebuild loop at the end still needs them. The inner block closes the rowset before the drain
    // starts.
    QStringList items;
    {
        CZRowset rows(&db);
        ASSERT_TRUE(rows.Open("SELECT DISTINCT ItemCode FROM ProcessStock ORDER BY ItemCode"));
        for (; !rows.IsEOF(); rows.FetchRow())
            items << rows.GetFieldValue(1);
    }
    ASSERT_FALSE(items.isEmpty());
    const double queued = Number("SELECT COUNT(*) FROM ProcessStock");
    const std::atomic<bool> stop{false};
    QStringList lines;
    // The callback gets one progress line per unit of work. A unit may cover several requests, so
    // lines are compared with units and the queue count with requests.
    const CStockDrainResult result = DrainStockQueue(db, stop, [&lines](const QString& line) { lines << line; });
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    EXPECT_EQ(result.requests, int(queued));
    EXPECT_EQ(lines.size(), result.units);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE COALESCE(IsProcess,0)=0"), 0);
    // Lines of bills cancelled before the queue was drained are never costed.
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE SumOfCost IS NULL AND IsCancel = 0"), 0);
    const QStringList drained = Snapshot();

    // Opening less sold plus returned, in the stock unit, for every item.
    const QString inStockUnits = QStringLiteral(
        "%1*CASE WHEN i.UnitType=1 THEN COALESCE((SELECT NULLIF(p.Rate,0) FROM KXStkPacking p WHERE "
        "p.ItemCode=i.Code AND p.UnitCode=l.UnitCode),1)/COALESCE((SELECT NULLIF(p.Rate,0) FROM KXStkPacking p "
        "WHERE p.ItemCode=i.Code AND p.UnitCode=i.DefStkUnitCode),1) ELSE 1 END");
    // Each sum is a subquery of its own, since joining the line tables would multiply the
    // quantities. Opening has no COALESCE: an item without an opening line reads as 0 and fails
    // the check for a positive opening.
    CZRowset figures(&db);
    ASSERT_TRUE(figures.Open(
        QStringLiteral(
            "SELECT i.Code,i.StockQty,i.Amount,"
            "(SELECT SUM(l.Qty) FROM KXStkBalanceSub l WHERE l.ItemCode=i.Code AND l.IsCancel=0) AS Opening,"
            "COALESCE((SELECT SUM(%1) FROM KXARInvoiceSub l WHERE l.ItemCode=i.Code AND l.TransState=0 AND "
            "l.IsCancel=0),0) AS Sold,"
            "COALESCE((SELECT SUM(%2) FROM KXCreditNoteSub l JOIN KXCreditNote h ON h.DocNo=l.DocNo WHERE "
            "l.ItemCode=i.Code AND l.TransState=0 AND l.IsCancel=0 AND h.IsCancel=0),0) AS Returned,"
            "(SELECT SUM(%3) FROM KXStkWarehouse l WHERE l.ItemCode=i.Code) AS Placed FROM KXItem i ORDER BY i.Code")
            .arg(inStockUnits.arg(QStringLiteral("l.Qty")), inStockUnits.arg(QStringLiteral("l.DiscQty")),
                 inStockUnits.arg(QStringLiteral("l.Qty")))));
    int checked = 0;
    for (; !figures.IsEOF(); figures.FetchRow(), ++checked) {
        const std::string code = figures.GetFieldValue("Code").toStdString();
        const double stock = figures.value("StockQty").toDouble();
        const double opening = figures.value("Opening").toDouble();
        EXPECT_GT(opening, 0) << code;
        EXPECT_NEAR(stock, opening - figures.value("Sold").toDouble() + figures.value("Returned").toDouble(), 1e-6)
            << code;
        EXPECT_GT(stock, 0) << code;
        EXPECT_GT(figures.value("Amount").toDouble(), 0) << code;
        EXPECT_NEAR(figures.value("Placed").toDouble(), stock, 1e-6) << code;
    }
    // Without this count the loop would also pass on an empty result.
    EXPECT_EQ(checked, 200);
    // Every sold line carries its cost, and the sales show a margin.
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE TransState=0 AND IsCancel=0 AND Qty>0 AND "
                            "NOT SumOfCost>0"),
                     0);
    // Cost must lie between half and 95 percent of sales: for sales of 1000, between 500 and 950.
    const double cost = Number("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE TransState=0 AND IsCancel=0");
    const double sales = Number("SELECT SUM(NetAmount) FROM KXARInvoiceSub WHERE TransState=0 AND IsCancel=0");
    EXPECT_GT(cost, 0.5 * sales);
    EXPECT_LT(cost, 0.95 * sales);

    // Rebuilds run one item at a time after the snapshot, so a rebuild that changes its own item's
    // rows, or another item's, shows up in the final difference.
    for (const QString& item : items) {
        CStockJob job(db);
        job.JobType = StockJobReprocessItems;
        job.ItemFrom = item;
        EXPECT_EQ(job.ReprocessItems(), 1) << item.toStdString();
    }
    EXPECT_EQ(Difference(drained, Snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleDrainTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
