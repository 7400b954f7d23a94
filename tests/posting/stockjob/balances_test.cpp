// The balance rows of posted lines: the item's period balance keeps its end by the
// begin balance and the signed movements, a posting refreshes the next period only,
// a new warehouse-period row carries in its place's latest balance.

#include "stock_fixture.h"

namespace {

using stocktest::Day;

class BalancesTest : public stocktest::StockFixture {
protected:
    double Period(const char* column, int period)
    {
        return Number(QStringLiteral("SELECT %1 FROM KXStkPeriodBal WHERE ItemCode='A' AND PeriodNo=?")
                          .arg(QLatin1String(column)),
                      {period});
    }
};

TEST_P(BalancesTest, EveryMovementKindKeepsTheEndBalanceByItsDirection)
{
    AddItem("A");
    CStockJob job(db);
    struct Case {
        int myType;
        double qty;
        double expectedEnd;  // after the movement, from a begin of 0
    };
    // Purchases, returns, stock-in and issue returns raise the balance; sales, debit
    // notes, refunds and issues lower it.
    const Case cases[] = {{MyTypeStockIn, 5, 5},     {MyTypeFinishGoods, 5, 5},  {MyTypePurchase, 5, 5},
                          {MyTypeDebitNote2, 5, 5},  {MyTypeSale, 5, -5},        {MyTypeCreditNote, 5, 5},
                          {MyTypeDebitNote1, 5, -5}, {MyTypeStockRefund, 5, -5}, {MyTypeIssue, 5, -5},
                          {MyTypeIssueReturn, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myType);
        Exec(QStringLiteral("DELETE FROM KXStkPeriodBal"));
        job.UpdatePeriodBalance("A", "PCS", 3, c.myType, c.qty, 10 * c.qty, 1);   // creates the row
        job.UpdatePeriodBalance("A", "PCS", 3, c.myType, c.qty, 10 * c.qty, 1);   // updates it
        job.UpdatePeriodBalance("A", "PCS", 3, c.myType, c.qty, 10 * c.qty, -1);  // takes one back
        EXPECT_DOUBLE_EQ(Period("EndQty", 3), c.expectedEnd);
        EXPECT_DOUBLE_EQ(Period("EndAmount", 3), 10 * c.expectedEnd);
    }
    // Transfers and adjustments have no period columns.
    Exec(QStringLiteral("DELETE FROM KXStkPeriodBal"));
    for (const int kind : {MyTypeAdjustIn, MyTypeAdjustOut, MyTypeTransferIn, MyTypeTransferOut})
        job.UpdatePeriodBalance("A", "PCS", 3, kind, 1, 1, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkPeriodBal"), 0);
}

TEST_P(BalancesTest, APurchaseRefreshesTheNextPeriodButNotTheOneAfter)
{
    AddItem("A");
    ASSERT_TRUE(testdb::insertRows(
        db, "KXStkPeriodBal",
        {{{"ItemCode", "A"}, {"PeriodNo", 2}, {"EndQty", 7}, {"EndAmount", 70}},
         {{"ItemCode", "A"}, {"PeriodNo", 3}, {"BeginQty", 7}, {"BeginAmount", 70}, {"EndQty", 7}, {"EndAmount", 70}},
         {{"ItemCode", "A"}, {"PeriodNo", 4}, {"BeginQty", 7}, {"SaleQty", 2}, {"EndQty", 5}},
         {{"ItemCode", "A"}, {"PeriodNo", 5}, {"BeginQty", 5}, {"EndQty", 5}}}));
    CStockJob job(db);
    job.UpdatePeriodBalance("A", "PCS", 3, MyTypePurchase, 10, 100, 1);
    EXPECT_DOUBLE_EQ(Period("BuyQty", 3), 10);
    EXPECT_DOUBLE_EQ(Period("EndQty", 3), 17);
    EXPECT_DOUBLE_EQ(Period("EndAmount", 3), 170);
    EXPECT_DOUBLE_EQ(Period("BeginQty", 4), 17);
    EXPECT_DOUBLE_EQ(Period("EndQty", 4), 15);
    EXPECT_DOUBLE_EQ(Period("BeginQty", 5), 5);
    // A posting that creates its period's row takes the begin from the period before.
    job.UpdatePeriodBalance("A", "PCS", 6, MyTypeSale, 1, 10, 1);
    EXPECT_DOUBLE_EQ(Period("BeginQty", 6), 5);
    EXPECT_DOUBLE_EQ(Period("EndQty", 6), 4);
}

TEST_P(BalancesTest, ANewWarehousePeriodRowCarriesInItsPlacesLatestBalance)
{
    AddItem("A");
    ASSERT_TRUE(testdb::insertRows(
        db, "KXStkWHPeriodBal",
        {{{"ItemCode", "A"}, {"PeriodNo", 2}, {"WHCode", "WH1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", 3}},
         {{"ItemCode", "A"},
          {"PeriodNo", 4},
          {"WHCode", "WH1"},
          {"ShelfCode", "S1"},
          {"UnitCode", "PCS"},
          {"Qty", 2},
          {"BeginQty", 3},
          {"Amount", 20},
          {"BeginAmount", 30}},
         {{"ItemCode", "A"},
          {"PeriodNo", 4},
          {"WHCode", "WH2"},
          {"ShelfCode", "S1"},
          {"UnitCode", "PCS"},
          {"Qty", 9}}}));
    CStockJob job(db);
    job.UpdateWarehousePeriodBalance("A", "WH1", "S1", "PCS", 6, 1, 10, -1);
    CZRowset row(&db);
    ASSERT_TRUE(row.Open("SELECT Qty,Amount,BeginQty,BeginAmount FROM KXStkWHPeriodBal WHERE PeriodNo=6"));
    ASSERT_EQ(row.GetRecordCount(), 1);
    EXPECT_DOUBLE_EQ(row.value("BeginQty").toDouble(), 5);
    EXPECT_DOUBLE_EQ(row.value("BeginAmount").toDouble(), 50);
    EXPECT_DOUBLE_EQ(row.value("Qty").toDouble(), -1);
    EXPECT_DOUBLE_EQ(row.value("Amount").toDouble(), -10);
}

// Goods may stand in a warehouse without a shelf: that place keeps a row like any other,
// which every later movement moves. An empty item, warehouse or unit makes no row.
TEST_P(BalancesTest, AWarehouseWithoutAShelfKeepsOneRowAndAnEmptyCodeMakesNone)
{
    AddItem("A");
    CStockJob job(db);
    job.UpdateWarehouseBalance("A", "WH1", " ", "PCS", 2, 20, 1);
    job.UpdateWarehouseBalance("A", "WH1", "", "PCS", 5, 50, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWarehouse"), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkWarehouse"), 7);
    job.UpdateWarehouseBalance("A", "", "S1", "PCS", 2, 20, 1);
    job.UpdateWarehouseBalance("A", "WH2", "S1", " ", 2, 20, 1);
    job.UpdateWarehouseBalance(" ", "WH2", "S1", "PCS", 2, 20, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkWarehouse"), 1);
    job.UpdateWarehouseBalance(" A ", "WH2", "S1", "PCS", 2, 20, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkWarehouse WHERE WHCode='WH2' AND ItemCode='A'"), 2);
}

TEST_P(BalancesTest, AUnitMovementInPeriodTwelveMovesOnlyTheLastTwoPeriodEnds)
{
    AddItem("A", 1);
    AddPacking("A", "BOX", 12);
    CStockJob job(db);
    job.UpdatePackingQty(12, "A", "BOX", 2, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkPacking"), 2);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod11 FROM KXStkPacking"), 0);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod12 FROM KXStkPacking"), 2);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod13 FROM KXStkPacking"), 2);
    // No period: only the unit's current quantity moves. A unit without a row gets none.
    job.UpdatePackingQty(-1, "A", "BOX", 1, -1);
    job.UpdatePackingQty(5, "A", "CASE", 1, 1);
    EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkPacking"), 1);
    EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod13 FROM KXStkPacking"), 2);
    EXPECT_DOUBLE_EQ(Number("SELECT COUNT(*) FROM KXStkPacking"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, BalancesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
