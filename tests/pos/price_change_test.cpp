// A line's price changed from the command line ("n/price", "code//price", "n/total*"),
// which a supervisor approves, and the decimals quantities and prices are written with.

#include "sale_fixture.h"

namespace {

using PriceChangeTest = SaleTest;

struct PriceChangeCase {
    const char* text;
    const char* line2;  // line 2 afterwards
    int approvals;      // times a supervisor was asked
};

// Line 2 is p01002 at 14.00 for a quantity of 3.
const PriceChangeCase kChanges[] = {
    {"2/150", "P01002 3.00 150.00 450.00", 1},     {"2/600*", "P01002 3.00 200.00 600.00", 1},
    {"p01002//80", "P01002 3.00 80.00 240.00", 1}, {"P01002//80", "P01002 3.00 80.00 240.00", 1},
    {"2/0", "P01002 3.00 14.00 42.00", 1},         {"2/-5", "P01002 3.00 14.00 42.00", 0},
    {"9/100", "P01002 3.00 14.00 42.00", 0},       {"x//100", "P01002 3.00 14.00 42.00", 0},
};

std::string lineText(const CPosBillLine& line)
{
    return QStringList{line.Code, shown(line.Quantity), shown(line.Price), shown(line.Total), line.Mark}
        .join(QLatin1Char(' '))
        .trimmed()
        .toStdString();
}

TEST_P(PriceChangeTest, ChangeForms)
{
    for (const PriceChangeCase& c : kChanges) {
        SCOPED_TRACE(c.text);
        bill().Clear();
        enter({"p01001", "3*p01002"});
        services.approvals = 0;

        sale->EnterItem(QString::fromUtf8(c.text));

        EXPECT_EQ(lineText(bill().line(1)), c.line2);
        EXPECT_EQ(lineText(bill().line(0)), "P01001 1.00 7.00 7.00");
        EXPECT_EQ(services.approvals, c.approvals);
        const bool changed = c.line2 != std::string("P01002 3.00 14.00 42.00");
        EXPECT_EQ(bill().line(1).ModiPrice.toStdString(), changed ? "1" : "0");
        EXPECT_EQ(bill().line(1).User.toStdString(), changed ? "SUP01" : "");
        EXPECT_DOUBLE_EQ(bill().totals().Grand, 7.0 + bill().line(1).Total.Value());
    }
}

// The discount word of the line is taken out of a new total: a percentage divides it, an
// amount is added back before dividing.
TEST_P(PriceChangeTest, TotalFormAllowsForTheDiscountWord)
{
    for (const auto& [word, price] : {std::pair{"20%", "250.00"}, std::pair{"30", "190.00"}}) {
        SCOPED_TRACE(word);
        bill().Clear();
        enter({"p01001", "3*p01002"});
        CPosBillLine line = bill().line(1);
        line.DISCOUNTM = QString::fromUtf8(word);
        bill().SetLine(1, line);

        enter({"2/600*"});

        EXPECT_EQ(shownText(bill().line(1).Price), price);
        EXPECT_EQ(shownText(bill().line(1).Total), "600.00");
    }
}

TEST_P(PriceChangeTest, RefusedChangesLeaveTheLine)
{
    enter({"p01001"});
    services.approve = false;
    enter({"1/5"});
    till().ChangePrice = 0;
    enter({"1/5"});
    bill().Clear();
    till().ChangePrice = 1;
    enter({"0/5"});

    EXPECT_EQ(output.status.join(QLatin1Char(',')).toStdString(),
              "MESS_KEY_IN,MESS_ERROR_NOT_CHANGEPRICE,MESS_ERROR_NOT_CHANGEPRICE,MESS_ERROR_LINE_FIAL");
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(services.approvals, 1);
}

// A new total on a line of no quantity has no unit price: refused before a supervisor is
// asked, while a plain price change still works.
TEST_P(PriceChangeTest, TotalOnALineWithoutQuantityIsRefused)
{
    enter({"0*p01001"});
    ASSERT_EQ(lineText(bill().line(0)), "P01001  7.00");

    enter({"1/100*"});
    EXPECT_EQ(lineText(bill().line(0)), "P01001  7.00");
    EXPECT_EQ(output.status.last().toStdString(), "MESS_ERROR_PRICE_QTY_ZERO");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(services.approvals, 0);

    enter({"1/100"});
    EXPECT_EQ(lineText(bill().line(0)), "P01001  100.00");
}

// A total below the line's discount gives a negative unit price, refused however the
// company writes negative amounts (in parentheses they no longer read as negative).
TEST_P(PriceChangeTest, NegativeUnitPriceIsRefusedInEitherStyle)
{
    for (int deficitStatus : {0, 1}) {
        SCOPED_TRACE(deficitStatus);
        company().DeficitStatus = deficitStatus;
        bill().Clear();
        enter({"p01001"});
        CPosBillLine line = bill().line(0);
        line.DISCOUNTM = QStringLiteral("100");
        bill().SetLine(0, line);

        enter({"1/50*"});

        EXPECT_EQ(lineText(bill().line(0)), "P01001 1.00 7.00 7.00");
        EXPECT_EQ(output.status.last().toStdString(), "MESS_ERROR_PRICE_LITTLE_ZERO");
    }
}

// Quantities that are summed and prices that are worked out keep the company's own
// decimals when those are finer than the amount decimals.
TEST_P(PriceChangeTest, FineQuantitiesAndPricesAreNotCutToAmountDecimals)
{
    company().QtyPoint = 3;
    company().PricePoint = 4;
    enter({"0.125*p01001", "0.2*p01001"});
    EXPECT_EQ(shownText(bill().line(0).Quantity), "0.325");

    bill().Clear();
    enter({"3*p01001", "1/10*"});
    EXPECT_EQ(lineText(bill().line(0)), "P01001 3.000 3.3333 10.00");
    enter({"1/1.2345"});
    EXPECT_EQ(lineText(bill().line(0)), "P01001 3.000 1.2345 3.70");
}

// Coarser quantity decimals keep their look: a new line shows 3, a joined one the amount
// decimals.
TEST_P(PriceChangeTest, WholeQuantitiesJoinedShowAmountDecimals)
{
    company().QtyPoint = 0;
    enter({"3*p01001"});
    EXPECT_EQ(shownText(bill().line(0).Quantity), "3");
    enter({"p01001"});
    EXPECT_EQ(shownText(bill().line(0).Quantity), "4.00");
}

INSTANTIATE_SALE_TEST(PriceChangeTest);

}  // namespace
