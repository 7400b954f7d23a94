// The drain of the stock queue: an item's requests are worked off by rebuilding it, the
// returnable quantities of its sold lines follow the live returns, a goods-return note
// gets its mark only together with its costs, and a unit that fails leaves everything
// as it was, still queued.

#include <limits>

#include "platform/core/typed_number.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_queue.h"
#include "stock_fixture.h"
#include "support/refused_writes.h"
#include "support/shipped_texts.h"

namespace {

using stocktest::Day;

class DrainTest : public stocktest::StockFixture {
protected:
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

TEST_P(DrainTest, WhatMovedBeforeTheFirstPeriodIsTheBalanceEveryLaterRebuildStartsFrom)
{
    AddItem("A");
    AddItem("L", 0, 1);  // costed by lots
    const QDate opening(2024, 12, 20);
    for (const char* item : {"A", "L"}) {
        AddPurchase("P0", opening, item, 10, 100);
        Queue(item, opening);
    }
    ASSERT_EQ(Drain().failed, 0);
    AddSale("B1", Day(3, 1), {{"A", 1}, {"L", 1}});
    Queue("A", Day(3, 1));
    Queue("L", Day(3, 1));
    const CStockDrainResult result = Drain();
    ASSERT_EQ(result.failed, 0) << result.firstError.toStdString();
    for (const char* item : {"A", "L"}) {
        SCOPED_TRACE(item);
        const QVariantList code = {QLatin1String(item)};
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code=?", code), 9);
        EXPECT_DOUBLE_EQ(Number("SELECT Amount FROM KXItem WHERE Code=?", code), 90);
        EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub WHERE ItemCode=?", code), 10);
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(Qty) FROM KXStkWarehouse WHERE ItemCode=?", code), 9);
        EXPECT_DOUBLE_EQ(Number("SELECT EndQty FROM KXStkPeriodBal WHERE ItemCode=? AND PeriodNo=3", code), 9);
    }
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(BalQty) FROM KXLotMaster WHERE ItemCode='L'"), 9);
}

TEST_P(DrainTest, ALineWithAFigureNoColumnHoldsIsLeftOutAndNamedWhileTheQueueGoesOn)
{
    ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
    // Bought 10 at 10 each: a quantity of 1e13 costs more than an amount column holds.
    const double figures[] = {1e308, -1e308, std::numeric_limits<double>::infinity(), 1e13};
    for (const double qty : figures) {
        SCOPED_TRACE(qty);
        Exec(QStringLiteral("DELETE FROM KXARInvoiceSub"));
        Exec(QStringLiteral("DELETE FROM KXArInvoice"));
        Exec(QStringLiteral("DELETE FROM KXAPINVOICESUB"));
        Exec(QStringLiteral("DELETE FROM KXItem"));
        AddItem("A");
        AddItem("B");
        AddPurchase("P1", Day(2, 3), "A", 10, 100);
        AddSale("BAD", Day(3, 1), {{"A", qty}});
        AddSale("B2", Day(3, 2), {{"A", 1}, {"B", 1}});
        Queue("A", Day(2, 3));
        Queue("B", Day(3, 2));
        const CStockDrainResult result = Drain();
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        EXPECT_EQ(result.requests, 2);
        EXPECT_EQ(result.refused, QStringList{AppText("STOCKJOB_LINE_REFUSED").arg("BAD", "A", LargestTypedFigure(2))});
        EXPECT_TRUE(result.refused.value(0).contains("document BAD, item A")) << result.refused.value(0).toStdString();
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='A'"), 9);
        EXPECT_DOUBLE_EQ(Number("SELECT Amount FROM KXItem WHERE Code='A'"), 90);
        EXPECT_DOUBLE_EQ(Number("SELECT SUM(Qty) FROM KXStkWarehouse WHERE ItemCode='A'"), 9);
        EXPECT_DOUBLE_EQ(Number("SELECT StockQty FROM KXItem WHERE Code='B'"), -1);
        EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocNo='BAD' AND SumOfCost IS NOT NULL"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub WHERE DocNo='B2' AND ItemCode='A'"), 10);
    }
}

// The till's lines name no shelf: their place is the warehouse alone, one balance row a
// period, moved by every later drain rather than joined by another row each time.
TEST_P(DrainTest, APlaceWithoutAShelfKeepsOneBalanceRowThatEveryDrainMoves)
{
    AddItem("A");
    AddPurchase("P1", Day(2, 3), "A", 10, 100);
    Queue("A", Day(2, 3));
    ASSERT_EQ(Drain().failed, 0);
    for (int day = 1; day <= 3; ++day) {
        const QString bill = QStringLiteral("B%1").arg(day);
        AddSale(bill, Day(3, day), {{"A", 1}});
        Exec(QStringLiteral("UPDATE KXARInvoiceSub SET ShelfCode=NULL WHERE DocNo=?"), {bill});
        Queue("A", Day(3, day));
        const CStockDrainResult result = Drain();
        ASSERT_EQ(result.failed, 0) << result.firstError.toStdString();
    }
    const char* const noShelf = "FROM KXStkWHPeriodBal WHERE ItemCode='A' AND PeriodNo=3 AND COALESCE(ShelfCode,'')=''";
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(noShelf)), 1);
    EXPECT_DOUBLE_EQ(Number(QStringLiteral("SELECT SUM(Qty) ") + QLatin1String(noShelf)), -3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DrainTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
