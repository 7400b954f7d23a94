// Items chosen from the till's lists and quantities changed in the grid, through the bill
// model on the sample company: joined lines priced for their sum, codes taken as values,
// and stock shortages that leave the bill, its totals and what payment reads agreeing.

#include "pos/core/sale_line.h"
#include "sale_fixture.h"

namespace {

// An item whose code holds every mark of the command line's grammar.
constexpr char kMarkedCode[] = "X*2/1**";

class ListEntryTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        if (IsSkipped())
            return;
        company().BeginQty = 1;
        till().CHECKSTOCK = 0;
        // P01002 by the bottle: 14.00 for one, 13.00 from two on.
        execute("UPDATE TRMPriceList SET ToQty = 1 WHERE ItemCode = 'P01002' AND UnitCode = 'BTL' AND FromQty = 0");
        execute("UPDATE TRMPriceList SET FromQty = 2 WHERE ItemCode = 'P01002' AND UnitCode = 'BTL' AND FromQty = 6");
        execute(
            "INSERT INTO KXItem (Code, Name1, DefSaleUnitCode, ActiveStatus, StockType, ExceptTax) "
            "VALUES (?, 'Marked', 'BTL', 1, 0, 0)",
            {kMarkedCode});
        execute(
            "INSERT INTO TRMPriceList (ItemCode, UnitCode, FromQty, ToQty, SalePrice1) "
            "VALUES (?, 'BTL', 0, 99999, 5)",
            {kMarkedCode});
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(app->MainDataSource.Execute(sql, values), 1) << sql.toStdString();
    }

    // The bill's counted lines, its totals and the amount payment reads tell one story.
    void expectTotalsAgree()
    {
        double lines = 0;
        for (const CPosBillLine& line : bill().lines())
            if (!line.IsVoided())
                lines += line.Total.Value();
        EXPECT_DOUBLE_EQ(bill().totals().Grand, lines);
        EXPECT_DOUBLE_EQ(bill().Outstanding(), lines);
    }
};

TEST_P(ListEntryTest, SameItemTwiceIsOneLinePricedForTheSum)
{
    EXPECT_TRUE(sale->EnterFromItemList("P01002"));
    EXPECT_TRUE(sale->EnterFromItemList("P01002"));
    EXPECT_EQ(lines(), "P01002 2.00 13.00 26.00");

    // The barcode list joins the line of its barcode, not the one of the item code.
    EXPECT_TRUE(sale->EnterFromBarcodeList("8851037000042", ""));
    EXPECT_TRUE(sale->EnterFromBarcodeList("8851037000042", ""));
    EXPECT_EQ(lines(), "P01002 2.00 13.00 26.00; 8851037000042 2.00 13.00 26.00");
    const CPosBillLine& listed = bill().line(1);
    EXPECT_EQ(listed.ItemCode, "P01002");
    EXPECT_EQ(listed.ShelfCode, "");
    EXPECT_EQ(listed.ModiPrice, "");
    expectTotalsAgree();
}

TEST_P(ListEntryTest, ListQuantitiesKeepTheAmountDecimals)
{
    company().QtyPoint = 0;
    company().PricePoint = 0;
    company().BeginQty = 1.25;
    EXPECT_TRUE(sale->EnterFromItemList("P01002"));
    EXPECT_TRUE(sale->EnterFromItemList("P01002"));
    EXPECT_EQ(lines(), "P01002 2.50 13.00 32.50");
    expectTotalsAgree();
}

TEST_P(ListEntryTest, CodesAreValues)
{
    sale->EnterItemCode(kMarkedCode, "3");
    EXPECT_TRUE(sale->EnterFromItemList(kMarkedCode));
    EXPECT_EQ(lines(), "X*2/1** 4.00 5.00 20.00");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" / ").toStdString();
}

TEST_P(ListEntryTest, ShortageOnEveryPathChangesNothing)
{
    EXPECT_TRUE(sale->EnterFromItemList("P01002"));
    sale->EnterItemCode("P01001", "2");
    EXPECT_TRUE(sale->EnterFromBarcodeList("8851037000042", ""));
    const std::string before = lines();
    services.stockEnough = false;
    services.stockChecks.clear();

    EXPECT_FALSE(sale->EnterFromItemList("P01002"));
    EXPECT_FALSE(sale->EnterFromBarcodeList("8851037000042", ""));
    sale->EnterItemCode("P01001", "1");
    EXPECT_EQ(lines(), before);
    // Each asked for what the bill would hold of the item with the entry.
    EXPECT_EQ(services.stockChecks,
              (QStringList{"P01002 " + till().DefaultWH + " S01 BTL 3", "P01002 " + till().DefaultWH + " S01 BTL 3",
                           "P01001 " + till().DefaultWH + " S01 BTL 3"}));
    EXPECT_EQ(messages, QStringList(3, "MESS_ERROR_STOCK_NOT_ENOUGE"));
    expectTotalsAgree();
}

TEST_P(ListEntryTest, GridEditPricesTheLineForItsNewQuantity)
{
    enter({"p01001", "p01002"});
    CPosBillLine line = bill().line(0);
    line.DISCOUNTM = "5%";
    bill().SetLine(0, line);

    EXPECT_TRUE(sale->OnLineEdited(0, "12"));
    EXPECT_EQ(shownText(bill().line(0).Quantity), "12.00");
    EXPECT_EQ(shownText(bill().line(0).Price), "6.50");
    EXPECT_EQ(bill().line(0).DISCOUNTM, "5%");
    EXPECT_EQ(services.stockChecks.last(), "P01001 " + till().DefaultWH + " S01 BTL 12");
    expectTotalsAgree();

    // Refused: the line is emptied and the totals follow it.
    services.stockEnough = false;
    EXPECT_TRUE(sale->OnLineEdited(1, "400"));
    EXPECT_EQ(lines(), "P01001 12.00 6.50 74.10; P01002");
    expectTotalsAgree();

    // Nothing happens to a voided line or on a negative quantity.
    services.stockEnough = true;
    enter({"*1*"});
    EXPECT_FALSE(sale->OnLineEdited(0, "3"));
    EXPECT_FALSE(sale->OnLineEdited(1, "-3"));
    EXPECT_EQ(lines(), "P01001 12.00 6.50 74.10 C; P01002");
    expectTotalsAgree();
}

TEST_P(ListEntryTest, NegativeBeginQuantityEntersNothing)
{
    company().BeginQty = -1;
    EXPECT_FALSE(sale->EnterFromItemList("P01002"));
    EXPECT_FALSE(sale->EnterFromBarcodeList("8851037000042", ""));
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(messages, QStringList(2, "MESS_ERROR_POSFRM1_01"));
}

INSTANTIATE_SALE_TEST(ListEntryTest);

}  // namespace
