// Work dated before what the drain last posted (a till left on an earlier day, bills keyed
// in late) rebuilds the item once however many requests it brings, and the figures are
// those of rebuilding the item's whole history.

#include "stock_fixture.h"

namespace {

using stocktest::Day;

class BackDatedTest : public stocktest::StockFixture {
protected:
    // Rebuilds the drain runs: each clears the rebuilt periods' movements first.
    int DrainRebuilds()
    {
        int rebuilds = 0;
        db.SetStatementObserver([&](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE KXStkPeriodBal SET InQty=0.0")))
                ++rebuilds;
        });
        const CStockDrainResult result = Drain();
        db.SetStatementObserver({});
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        return rebuilds;
    }
};

TEST_P(BackDatedTest, ABackDatedBacklogCostsOneRebuildWhateverItsSize)
{
    for (const int backDated : {1, 250, 700}) {
        SCOPED_TRACE(backDated);
        const QString item = QStringLiteral("HOT%1").arg(backDated);
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 10000, 100000);
        AddSale(QStringLiteral("T-") + item, Day(3, 10), {{item, 1}});
        Queue(item, Day(2, 3));
        Queue(item, Day(3, 10));
        ASSERT_EQ(Drain().failed, 0);
        for (int b = 0; b < backDated; ++b) {
            AddSale(QStringLiteral("L-%1-%2").arg(item).arg(b), Day(3, 5), {{item, 2}});
            Queue(item, Day(3, 5));
        }
        EXPECT_EQ(DrainRebuilds(), 1);
        EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", {item}), 10000 - 1 - 2 * backDated);
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE ItemCode=?", {item}),
                         10 * (1 + 2 * backDated));
    }
    // The same figures as rebuilding every item's whole history.
    const QStringList drained = Snapshot();
    for (const int backDated : {1, 250, 700})
        Queue(QStringLiteral("HOT%1").arg(backDated), Day(1, 1));
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0"));
    ASSERT_EQ(Drain().failed, 0);
    EXPECT_EQ(Difference(drained, Snapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, BackDatedTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
