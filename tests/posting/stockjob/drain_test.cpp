// The drain of the stock queue: an item's requests are worked off by rebuilding it, the
// returnable quantities of its sold lines follow the live returns, a goods-return note
// gets its mark only together with its costs, and a unit that fails leaves everything
// as it was, still queued.

#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"
#include "support/refused_writes.h"

namespace {

using stocktest::Day;

class DrainTest : public stocktest::StockFixture {
protected:
    CStockDrainResult Drain()
    {
        const std::atomic<bool> stop{false};
        return DrainStockQueue(db, stop);
    }
    double Sold(const char* column)
    {
        return Number(QStringLiteral("SELECT %1 FROM KXARInvoiceSub WHERE DocNo='B1'").arg(QLatin1String(column)));
    }
    double Returned() { return Number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo='B1'"); }
    // A bought 10 at 10 in February, sold 5 on bill B1 in March; all worked off.
    void SoldFive()
    {
        AddItem("A");
        AddPurchase("P1", Day(2, 3), "A", 10, 100);
        AddSale("B1", Day(3, 1), {{"A", 5}});
        Queue("A", Day(2, 3));
        Queue("A", Day(3, 1));
        const CStockDrainResult result = Drain();
        ASSERT_EQ(result.failed, 0) << result.firstError.toStdString();
        ASSERT_EQ(result.requests, 2);
    }
    // What the goods-return form leaves for the drain after it saved, cancelled or
    // deleted a note of bill B1: the bill's lines to be looked at again and a request.
    void ReturnTouched(const QString& noteNo = {})
    {
        Exec(QStringLiteral("UPDATE KXARInvoiceSub SET IsProcess=0 WHERE DocNo='B1'"));
        Queue("A", Day(3, 5));
        if (!noteNo.isEmpty())
            ASSERT_TRUE(testdb::insertRows(db, "processdoc", {{{"DocNo", noteNo}, {"DocType", 5}}}));
    }
};

TEST_P(DrainTest, AnItemsRequestsRebuildItFromItsLines)
{
    SoldFive();
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 5);
    EXPECT_DOUBLE_EQ(Number("SELECT Amount FROM KXItem"), 50);
    EXPECT_DOUBLE_EQ(Number("SELECT EndQty FROM KXStkPeriodBal WHERE PeriodNo=3"), 5);
    EXPECT_DOUBLE_EQ(Sold("CnQty"), 5);
    EXPECT_DOUBLE_EQ(Sold("IsProcess"), 1);
    EXPECT_DOUBLE_EQ(Sold("SumOfCost"), 50);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
    // Worked off twice, an item's figures stay.
    const QStringList once = Snapshot();
    Queue("A", Day(3, 1));
    Queue("A", QDate());
    Queue("NOT-AN-ITEM", Day(3, 1));  // nothing to rebuild: it only goes
    EXPECT_EQ(Drain().requests, 3);
    EXPECT_EQ(Difference(once, Snapshot()), "");
}

TEST_P(DrainTest, TheMarkArrivesOnlyWithTheNotesCostsAndReturnableQuantities)
{
    SoldFive();
    AddReturn("N1", Day(3, 5), "B1", {{"A", 0, 2}});
    ReturnTouched();

    // Without the note's costs or the sale's returnable quantity there is no mark.
    const QStringList before = Snapshot();
    const std::uint64_t wakes = GLStartWakeCount();
    for (const char* table : {"KXCreditNoteSub", "KXARInvoiceSub", "KXCreditNote"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(testdb::RefuseWrites(db, table, "UPDATE"));
        const CStockDrainResult refused = Drain();
        EXPECT_GE(refused.failed, 1);
        EXPECT_FALSE(refused.firstError.isEmpty());
        ASSERT_TRUE(testdb::AllowWrites(db, table, "UPDATE"));
        if (QLatin1String(table) != QLatin1String("KXCreditNote"))
            EXPECT_EQ(Difference(before, Snapshot()), "");
        EXPECT_DOUBLE_EQ(Number("SELECT GLStartPosting FROM KXCreditNote"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 1);
    }
    EXPECT_EQ(GLStartWakeCount(), wakes);

    const CStockDrainResult result = Drain();
    EXPECT_EQ(result.notes, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_GT(GLStartWakeCount(), wakes);  // the ledger posting waiting for the note is woken
    EXPECT_DOUBLE_EQ(Number("SELECT GLStartPosting FROM KXCreditNote"), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXCreditNoteSub"), 20);
    EXPECT_DOUBLE_EQ(Sold("CnQty"), 3);
    EXPECT_DOUBLE_EQ(Returned(), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 7);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
}

TEST_P(DrainTest, CancellingOrDeletingANoteGivesTheSaleItsReturnableQuantityBack)
{
    SoldFive();
    AddReturn("N1", Day(3, 5), "B1", {{"A", 0, 2}});
    AddReturn("N2", Day(3, 6), "B1", {{"A", 0, 3}});
    ReturnTouched();
    Drain();
    EXPECT_DOUBLE_EQ(Sold("CnQty"), 0);
    EXPECT_DOUBLE_EQ(Returned(), 1);

    Exec(QStringLiteral("UPDATE KXCreditNote SET IsCancel=1 WHERE DocNo='N2'"));
    Exec(QStringLiteral("UPDATE KXCreditNoteSub SET IsCancel=1 WHERE DocNo='N2'"));
    ReturnTouched();
    Drain();
    EXPECT_DOUBLE_EQ(Sold("CnQty"), 3);
    EXPECT_DOUBLE_EQ(Returned(), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 7);

    Exec(QStringLiteral("DELETE FROM KXCreditNoteSub WHERE DocNo='N1'"));
    Exec(QStringLiteral("DELETE FROM KXCreditNote WHERE DocNo='N1'"));
    ReturnTouched("N1");  // a processdoc row of a note that is gone is worked off too
    const CStockDrainResult result = Drain();
    EXPECT_EQ(result.failed, 0);
    EXPECT_DOUBLE_EQ(Sold("CnQty"), 5);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 5);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM processdoc"), 0);
}

TEST_P(DrainTest, AFailedWriteAnywhereInAnItemLeavesItsFiguresAndRequestsAsTheyWere)
{
    AddItem("A", 1, 1);  // units and lots: every kind of row is written
    AddPacking("A", "PCS", 1);
    AddPacking("A", "BOX", 12);
    AddPurchase("P1", Day(2, 3), "A", 2, 240, 0, "BOX");
    AddSale("B1", Day(3, 1), {{"A", 5}});
    Queue("A", Day(2, 3));
    Queue("A", Day(3, 1));
    const QStringList before = Snapshot();
    int refusedAt = 0;
    for (int n = 1; n < 500; ++n) {
        db.FailNthChange(n);
        const CStockDrainResult result = Drain();
        if (!db.ChangeFailureMet()) {
            db.FailNthChange(0);
            // The run that met no refusal has done the work.
            EXPECT_EQ(result.failed, 0);
            EXPECT_EQ(result.requests, 2);
            break;
        }
        refusedAt = n;
        SCOPED_TRACE(n);
        EXPECT_EQ(result.failed, 1);
        ASSERT_EQ(Difference(before, Snapshot()), "");
    }
    EXPECT_GT(refusedAt, 20);
    EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem"), 19);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM ProcessStock"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DrainTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
