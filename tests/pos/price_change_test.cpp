// A line's price changed from the command line ("n/price", "code//price", "n/total*"),
// which a supervisor approves, and the decimals quantities and prices are written with.

#include "sale_fixture.h"

#include "support/key_texts.h"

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
    {"2/0", "P01002 3.00 14.00 42.00", 0},         {"2/-5", "P01002 3.00 14.00 42.00", 0},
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

// Gives line 2 (p01002, 3 at 14.00) the discount word.
void giveLine2Word(CPosBill& bill, const char* word)
{
    CPosBillLine line = bill.line(1);
    line.DISCOUNTM = QString::fromUtf8(word);
    bill.SetLine(1, line);
}

// The line's discount word is undone out of a new total, its steps the last first (an
// amount added back, a percentage divided out), by the company's way of discounting (off
// the line or off each unit): the line, worked out again from its new price, comes to the
// total typed.
TEST_P(PriceChangeTest, TotalFormWorksThePriceBackThroughTheDiscountWord)
{
    const struct {
        const char* word;
        int discountMethod;  // 0: off the line's amount, 1: off each unit's price
        const char* price;
        const char* discount;  // what the word takes, as the line keeps it
    } cases[] = {
        {"", 0, "200.00", ""},
        {"20%", 0, "250.00", "150.00"},
        {"30", 0, "210.00", "30.00"},
        {"25%,30", 0, "280.00", "240.00"},
        {"60, 20%", 0, "270.00", "210.00"},
        {"100", 0, "233.33", "100.00"},
        {"20%", 1, "250.00", "50.00"},
        {"30", 1, "230.00", "30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << " method " << c.discountMethod);
        company().DiscountMethod = c.discountMethod;
        bill().Clear();
        enter({"p01001", "3*p01002"});
        giveLine2Word(bill(), c.word);

        enter({"2/600*"});

        EXPECT_EQ(shownText(bill().line(1).Price), c.price);
        EXPECT_EQ(shownText(bill().line(1).Total), "600.00");
        EXPECT_EQ(shownText(bill().line(1).DiscountAmount), c.discount);
        EXPECT_DOUBLE_EQ(bill().totals().Grand, 607.0);
        // Worked out again from its price and word, the line keeps its total.
        sale->LineAmount(1);
        EXPECT_NEAR(bill().line(1).Total.Value(), 600.0, 0.02);  // the price is kept to its decimals
    }
}

// A stored word the strict reading refuses, or one that takes all of any amount, cannot
// make a price of a total; what was typed on the command line is refused as any typed
// number is. Each message names what was typed and why; the line stays and no supervisor
// is asked.
TEST_P(PriceChangeTest, TotalFormRefusesWhatDoesNotRead)
{
    // The messages read as their keys and what they name.
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(
        app->texts,
        {"MSG_PRICE_TOTAL_REFUSED %1 %2", "MSG_DISCOUNT_TAKES_ALL %1", "MSG_DISCOUNT_NEGATIVE %1",
         "MSG_DISCOUNT_PERCENT_OVER_100 %1", "MSG_NOT_A_NUMBER %1", "MSG_NUMBER_NEGATIVE %1",
         "MSG_NUMBER_TOO_MANY_DECIMALS %1 %2", "MSG_NUMBER_TOO_LARGE %1 %2", "MSG_LINE_AMOUNT_TOO_LARGE %1 %2"}));
    const struct {
        const char* word;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1,5%", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_NOT_A_NUMBER 1,5%"},
        {"-50", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_DISCOUNT_NEGATIVE -50"},
        {"10%, 150%", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_DISCOUNT_PERCENT_OVER_100 150%"},
        {"1e308", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_NOT_A_NUMBER 1e308"},
        {"0x10%", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_NOT_A_NUMBER 0x10%"},
        {"100%", "2/600*", "MSG_PRICE_TOTAL_REFUSED 600* MSG_DISCOUNT_TAKES_ALL 100%"},
        {"99%", "2/600000000000*", "MSG_LINE_AMOUNT_TOO_LARGE 600000000000* 9,999,999,999,999.99"},
        {"", "2/600*abc", "MSG_NOT_A_NUMBER 600*abc"},
        {"", "2/6e2*", "MSG_NOT_A_NUMBER 6e2"},
        {"", "2/600.005*", "MSG_NUMBER_TOO_MANY_DECIMALS 600.005 2"},
        {"", "2/-600*", "MSG_NUMBER_NEGATIVE -600"},
        {"", "2/1,5*", "MSG_NOT_A_NUMBER 1,5"},
        {"", "2/10000000000000*", "MSG_NUMBER_TOO_LARGE 10000000000000 9,999,999,999,999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << " " << c.typed);
        bill().Clear();
        enter({"p01001", "3*p01002"});
        giveLine2Word(bill(), c.word);
        const CPosBillLine before = bill().line(1);
        services.approvals = 0;
        messages.clear();
        beeps = 0;

        enter({c.typed});

        EXPECT_EQ(messages, QStringList{c.shown});
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(services.approvals, 0);
        EXPECT_EQ(lineText(bill().line(1)), lineText(before));
        EXPECT_EQ(bill().line(1).ModiPrice, before.ModiPrice);
    }
}

// A price of 0, or none, changes nothing: it is said before a supervisor is asked, also
// where a line's 100 % leaves a total of nothing whatever its price.
TEST_P(PriceChangeTest, APriceOfNothingIsSaidBeforeAnyoneIsAsked)
{
    for (const char* word : {"", "100%"}) {
        for (const char* typed : {"2/0", "2/", "2/0*", "p01002//0"}) {
            SCOPED_TRACE(std::string(typed) + " on a line with the word " + word);
            bill().Clear();
            enter({"p01001", "3*p01002"});
            giveLine2Word(bill(), word);
            services.approvals = 0;
            messages.clear();
            enter({typed});
            EXPECT_EQ(messages, QStringList{"MSG_PRICE_CHANGE_TO_ZERO"});
            EXPECT_EQ(services.approvals, 0);
            EXPECT_EQ(bill().line(1).Price.Value(), 14);
            EXPECT_EQ(bill().line(1).ModiPrice, "0");
        }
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
