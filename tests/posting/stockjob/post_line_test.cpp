// One posted line moves its item's quantity, stock amount and average cost: the unit
// rates, the cost of lines valued at cost, a take-back at the stored cost, the expense
// cost of a purchase.

#include "stock_fixture.h"

namespace {

using stocktest::Day;

// Posts the lines of one document through CStockJob::PostLine and checks what that does to the
// item, its packing units, its period balances and the cost stored on the line. Each test first
// puts in an item and a document, then calls PostDocument, which opens the document's rows and
// hands them to a new job. Sign 1 posts and -1 takes back. Results are read back from the tables,
// because PostDocument returns nothing.
class PostLineTest : public stocktest::StockFixture {
protected:
    // A failed ASSERT returns from this helper only, not from the test that called it. Table names
    // cannot be bound, so the name goes into the SQL text and only the document number is a
    // parameter.
    void PostDocument(const QString& table, const QString& docNo, int sign)
    {
        CStockJob job(db);
        CZRowset lines(&db);
        ASSERT_TRUE(lines.Open(QStringLiteral("SELECT * FROM %1 WHERE DocNo=?").arg(table), {docNo}));
        job.PostLine(lines, sign);
    }
    double Item(const char* column, const QString& code = QStringLiteral("A"))
    {
        return Number(QStringLiteral("SELECT %1 FROM KXItem WHERE Code=?").arg(QLatin1String(column)), {code});
    }
};

TEST_P(PostLineTest, SaleInCartonsMovesStockUnitsAtAverageCostAndWritesTheCost)
{
    struct Case {
        double cartonRate;
        double expectedUnits;
    };
    // A rate of 0 counts as 1.
    for (const Case c : {Case{12, 24}, Case{0, 2}}) {
        SCOPED_TRACE(c.cartonRate);
        // Both cases use the same item and document number in one database, so the rows of the
        // case before must go first.
        Exec(QStringLiteral("DELETE FROM KXItem"));
        Exec(QStringLiteral("DELETE FROM KXStkPacking"));
        Exec(QStringLiteral("DELETE FROM KXARInvoiceSub"));
        Exec(QStringLiteral("DELETE FROM KXArInvoice"));
        AddItem("A", 1, 0, 100, 10, 1000);
        AddPacking("A", "PCS", 1);
        AddPacking("A", "BOX", c.cartonRate);
        AddSale("B1", Day(3, 5), {{"A", 2}}, "BOX");
        PostDocument("KXARInvoiceSub", "B1", 1);
        // At rate 12, 2 cartons are 24 pieces: stock goes from 100 to 76 and the amount from 1000
        // to 760. At rate 0 they count as 2 pieces, giving 98 and 980.
        EXPECT_DOUBLE_EQ(Item("StockQty"), 100 - c.expectedUnits);
        EXPECT_DOUBLE_EQ(Item("Amount"), 1000 - 10 * c.expectedUnits);
        EXPECT_DOUBLE_EQ(Item("AverageCost"), 10);
        EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub WHERE DocNo='B1'"), 10 * c.expectedUnits);
        // The carton's own balance moves by the cartons sold, in its period and after.
        EXPECT_DOUBLE_EQ(Number("SELECT Qty FROM KXStkPacking WHERE UnitCode='BOX'"), -2);
        EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod2 FROM KXStkPacking WHERE UnitCode='BOX'"), 0);
        EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod3 FROM KXStkPacking WHERE UnitCode='BOX'"), -2);
        EXPECT_DOUBLE_EQ(Number("SELECT BalQtyPeriod13 FROM KXStkPacking WHERE UnitCode='BOX'"), -2);
    }
}

TEST_P(PostLineTest, SellingTheLastUnitsLeavesNoAverageCostButKeepsTheAmount)
{
    AddItem("A", 0, 0, 5, 10, 50.01);
    AddSale("B1", Day(3, 5), {{"A", 5}});
    PostDocument("KXARInvoiceSub", "B1", 1);
    EXPECT_DOUBLE_EQ(Item("StockQty"), 0);
    // With no stock left there is no quantity to divide by, so the average becomes 0. The sale
    // takes out 5 x 10 = 50, and the odd 0.01 stays in the amount.
    EXPECT_DOUBLE_EQ(Item("AverageCost"), 0);
    EXPECT_NEAR(Item("Amount"), 0.01, 1e-9);
}

TEST_P(PostLineTest, TakingBackASaleUsesItsStoredCostAndWritesNoCost)
{
    AddItem("A", 0, 0, 10, 10, 100);
    AddSale("B1", Day(3, 5), {{"A", 3}});
    // 21 differs from the 30 that 3 units at the average cost of 10 would give, so the amount of
    // 121 below can only come from the stored cost.
    Exec(QStringLiteral("UPDATE KXARInvoiceSub SET SumOfCost=21"));
    PostDocument("KXARInvoiceSub", "B1", -1);
    EXPECT_DOUBLE_EQ(Item("StockQty"), 13);
    EXPECT_DOUBLE_EQ(Item("Amount"), 121);
    EXPECT_DOUBLE_EQ(Number("SELECT SumOfCost FROM KXARInvoiceSub"), 21);
    // No sale was posted in this period before, so the take-back alone makes the sold quantity -3
    // and the closing quantity 3.
    EXPECT_DOUBLE_EQ(Number("SELECT SaleQty FROM KXStkPeriodBal WHERE PeriodNo=3"), -3);
    EXPECT_DOUBLE_EQ(Number("SELECT EndQty FROM KXStkPeriodBal WHERE PeriodNo=3"), 3);
}

TEST_P(PostLineTest, PurchaseEntersAtItsAmountAndWithExpenseCostWhenTheCompanyUsesIt)
{
    for (const int useExpCost : {0, 1}) {
        SCOPED_TRACE(useExpCost);
        Exec(QStringLiteral("DELETE FROM KXItem"));
        Exec(QStringLiteral("DELETE FROM KXAPINVOICESUB"));
        Exec(QStringLiteral("UPDATE KXConfigurations SET UseExpCost=?"), {useExpCost});
        AddItem("A");
        AddPurchase("P1", Day(2, 1), "A", 10, 100);
        // The expense cost is on the line in both passes, so only the company setting makes the
        // difference: 100 / 10 = 10 without it, 120 / 10 = 12 with it.
        Exec(QStringLiteral("UPDATE KXAPINVOICESUB SET SumOfExpCost=20"));
        PostDocument("KXAPINVOICESUB", "P1", 1);
        EXPECT_DOUBLE_EQ(Item("StockQty"), 10);
        EXPECT_DOUBLE_EQ(Item("Amount"), useExpCost ? 120 : 100);
        EXPECT_DOUBLE_EQ(Item("AverageCost"), useExpCost ? 12 : 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PostLineTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
