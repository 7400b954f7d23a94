// The drain's cost follows the new movements: after an item was worked off, the next
// drain posts only what came after, and its figures are those a rebuild of the item from
// the period of the new work gives; a movement dated before what was posted, or one that
// changed, still rebuilds from its period.

#include <functional>

#include "stock_fixture.h"

namespace {

using stocktest::Day;

class CatchUpTest : public stocktest::StockFixture {
protected:
    // Statements the drain of the queue runs.
    qint64 DrainStatements()
    {
        const qint64 before = db.ExecuteCount();
        const CStockDrainResult result = Drain();
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        return db.ExecuteCount() - before;
    }
    // An item bought in February and sold on `bills` bills on the 2nd and 3rd of March,
    // worked off as they came: the purchase, then the sales.
    void SoldOn(const QString& item, int bills)
    {
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 1000, 10000);
        Queue(item, Day(2, 3));
        ASSERT_EQ(Drain().failed, 0);
        for (int b = 0; b < bills; ++b) {
            const QDate day = Day(3, 2 + b % 2);
            AddSale(QStringLiteral("%1-%2").arg(item).arg(b), day, {{item, 1}});
            Queue(item, day);
        }
        ASSERT_EQ(Drain().failed, 0);
    }
};

TEST_P(CatchUpTest, ANewDaysDrainCostsTheSameWhateverTheItemsHistory)
{
    SoldOn(QStringLiteral("SHORT"), 2);
    SoldOn(QStringLiteral("LONG"), 60);
    qint64 statements[2] = {};
    const char* const items[] = {"SHORT", "LONG"};
    for (int i = 0; i < 2; ++i) {
        const QString item = QLatin1String(items[i]);
        AddSale(QStringLiteral("NEW-") + item, Day(3, 10), {{item, 4}});
        Queue(item, Day(3, 10));
        statements[i] = DrainStatements();
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", {item}), 1000 - 4 - (i == 0 ? 2 : 60));
        EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub WHERE DocNo=?", {QStringLiteral("NEW-") + item}),
                         40);
    }
    EXPECT_EQ(statements[0], statements[1]);
}

// One unit of items whose new work all follows their marks: one sold twice that day (its
// rows written twice), one sold from a place it never held (rows the unit must add), one
// whose last rebuild found nothing in its period (a mark of none), and a plain one. None
// of them is rebuilt, and the figures are those of rebuilding each from its period.
TEST_P(CatchUpTest, AUnitFollowingItsItemsMarksEndsInTheFiguresOfRebuildingThem)
{
    const QStringList items = {"NONE", "PLACE", "PLAIN", "TWICE"};
    for (const QString& item : items) {
        AddItem(item);
        AddPurchase(QStringLiteral("P-") + item, Day(2, 3), item, 100, 1000);
        Queue(item, Day(2, 3));
    }
    ASSERT_EQ(Drain().failed, 0);
    for (const QString& item : items) {
        if (item != QLatin1String("NONE"))
            AddSale(QStringLiteral("M-") + item, Day(3, 2), {{item, 1}});
        Queue(item, Day(3, 2));
    }
    ASSERT_EQ(Drain().failed, 0);

    const auto newWork = [&] {
        for (const QString& item : items) {
            AddSale(QStringLiteral("N-") + item, Day(3, 9), {{item, 2}});
            Queue(item, Day(3, 9));
        }
        AddSale(QStringLiteral("N2-TWICE"), Day(3, 9), {{"TWICE", 3}});
        Queue(QStringLiteral("TWICE"), Day(3, 9));
        Exec(QStringLiteral("UPDATE KXARInvoiceSub SET WHCode='WH2' WHERE DocNo='N-PLACE'"));
    };
    newWork();
    QStringList statements;
    db.SetStatementObserver([&](const QString& sql) { statements << sql; });
    const CStockDrainResult followed = Drain();
    db.SetStatementObserver({});
    ASSERT_EQ(followed.failed, 0) << followed.firstError.toStdString();
    EXPECT_EQ(followed.units, 1);
    // A rebuild clears the item's warehouse balances of its periods first: none was rebuilt.
    EXPECT_EQ(statements.filter(QStringLiteral("DELETE FROM KXStkWHPeriodBal")).size(), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='TWICE'"), 100 - 1 - 2 - 3);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkWarehouse WHERE ItemCode='PLACE' AND WHCode='WH2'"), -2);
    const QStringList afterMarks = Snapshot();

    // The same work again, rebuilt from its period as a drain without marks does.
    Exec(QStringLiteral("DELETE FROM KXStkReplayMark"));
    for (const QString& item : items)
        Queue(item, Day(3, 9));
    ASSERT_EQ(Drain().failed, 0);
    EXPECT_EQ(Difference(afterMarks, Snapshot()), "");
}

// Each change after a first drain is worked off by the drain as it stands, then again by
// a drain that has no mark to follow, as every drain rebuilt before, then by a full
// rebuild of every item: all three must agree.
TEST_P(CatchUpTest, EveryChangeEndsInTheFiguresOfARebuildFromItsPeriod)
{
    const QDate lastDrained = Day(3, 5);
    struct Change {
        const char* name;
        std::function<void()> apply;
        QList<QDate> queued;  // the dates of its requests, for both items (and of the rerun's)
    };
    const QList<Change> changes = {
        {"a sale on a later day",
         [&] {
             AddSale("B3", Day(3, 9), {{"A", 3}, {"L", 1}});
         },
         {Day(3, 9)}},
        {"a sale on the day drained last",
         [&] {
             AddSale("B3", lastDrained, {{"A", 1}, {"L", 1}});
         },
         {lastDrained}},
        {"a return on the day drained last",
         [&] {
             AddReturn("N1", lastDrained, "B2", {{"A", 0, 1}, {"L", 1, 1}});
             Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo='B2'"));
         },
         {lastDrained}},
        {"a sale dated in an earlier period",
         [&] {
             AddSale("B3", Day(2, 20), {{"A", 5}, {"L", 5}});
         },
         {Day(2, 20)}},
        {"a later sale and an earlier one of the same period",
         [&] {
             AddSale("B3", Day(3, 9), {{"A", 1}, {"L", 1}});
             AddSale("B4", Day(3, 3), {{"A", 2}, {"L", 2}});
         },
         {Day(3, 9), Day(3, 3)}},
        {"a line of the day drained last changed",
         [&] { Exec(QStringLiteral("UPDATE KXARInvoiceSub SET Qty=3 WHERE DocNo='B2'")); },
         {lastDrained}},
        {"a bill of the day drained last cancelled",
         [&] { Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsCancel=1 WHERE DocNo='B2'")); },
         {lastDrained}},
        {"a sale in the next period",
         [&] {
             AddSale("B3", Day(4, 2), {{"A", 1}, {"L", 1}});
         },
         {Day(4, 2)}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const auto noShelfForA = [&] {
            for (const char* table : {"KXAPINVOICESUB", "KXARInvoiceSub", "KXCreditNoteSub"})
                Exec(QStringLiteral("UPDATE %1 SET ShelfCode=NULL WHERE ItemCode='A'").arg(QLatin1String(table)));
        };
        for (const char* table : {"KXItem", "KXAPINVOICESUB", "KXARInvoiceSub", "KXArInvoice", "KXCreditNoteSub",
                                  "KXCreditNote", "KXStkPeriodBal", "KXStkWHPeriodBal", "KXStkWarehouse", "KXLotMaster",
                                  "KXLotOut", "KXStkReplayMark", "ProcessStock", "processdoc"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        AddItem("A");        // its lines name no shelf, as the till's do
        AddItem("L", 0, 1);  // costed by lots
        for (const char* item : {"A", "L"}) {
            AddPurchase("P1", Day(2, 3), item, 10, 100);
            AddPurchase("P2", Day(3, 1), item, 10, 250);
        }
        AddSale("B1", Day(3, 2), {{"A", 2}, {"L", 1}});
        AddSale("B2", lastDrained, {{"A", 1}, {"L", 2}});
        noShelfForA();
        // Worked off as they came: February's purchase, then March.
        for (const QList<QDate>& days : {QList<QDate>{Day(2, 3)}, QList<QDate>{Day(3, 1), Day(3, 2), lastDrained}}) {
            for (const QDate& day : days)
                for (const char* item : {"A", "L"})
                    Queue(item, day);
            ASSERT_EQ(Drain().failed, 0);
        }

        const auto queueAgain = [&] {
            for (const QDate& day : change.queued)
                for (const char* item : {"A", "L"})
                    Queue(item, day);
        };
        change.apply();
        noShelfForA();
        queueAgain();
        ASSERT_EQ(Drain().failed, 0);
        const QStringList followed = Snapshot();

        Exec(QStringLiteral("DELETE FROM KXStkReplayMark"));
        queueAgain();
        ASSERT_EQ(Drain().failed, 0);
        EXPECT_EQ(Difference(Snapshot(), followed), "");

        // And what a full rebuild of every item from the first period gives, a place
        // without a shelf included.
        CStockJob full(db);
        full.JobType = StockJobReprocessItems;
        full.StartPeriod = 1;
        ASSERT_EQ(full.ReprocessItems(), 2);
        EXPECT_EQ(Difference(Snapshot(), followed), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CatchUpTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
