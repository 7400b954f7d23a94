// The sample company's sales, worked off the queue the till filled, give each sold item
// the figures a full rebuild of the item gives.

#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"
#include "support/sample_company_fixture.h"

namespace {

class SampleDrainTest : public stocktest::StockFixture {
protected:
    void SetUp() override { MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db); }
};

TEST_P(SampleDrainTest, TheTillsRequestsGiveTheFiguresOfAFullRebuild)
{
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
    const CStockDrainResult result = DrainStockQueue(db, stop, [&lines](const QString& line) { lines << line; });
    EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
    EXPECT_EQ(result.requests, int(queued));
    EXPECT_EQ(lines.size(), result.units);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE COALESCE(IsProcess,0)=0"), 0);
    // Lines of bills cancelled before the queue was drained are never costed.
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE SumOfCost IS NULL AND IsCancel = 0"), 0);
    const QStringList drained = Snapshot();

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
