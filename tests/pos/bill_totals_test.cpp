// Line amounts and the bill's totals by tax kind, as the model gives them to the screen.

#include "sale_fixture.h"

#include <QSignalSpy>

namespace {

using BillTotalsTest = SaleTest;

std::string totalsText(const CPosBillTotals& t)
{
    return QStringLiteral("%1 %2 %3 %4").arg(t.Taxable).arg(t.Exempt).arg(t.ZeroRated).arg(t.Grand).toStdString();
}

// p01001 is taxable (7.00), p09001 exempt (210.00), p12001 zero-rated (150.00). A tax
// kind is read trimmed and in any case; a line without a code and a voided line count
// nowhere.
TEST_P(BillTotalsTest, TotalsByTaxKind)
{
    QSignalSpy totalsChanged(&bill(), &CPosBill::totalsChanged);
    enter({"p01001", "p09001", "p12001"});
    EXPECT_EQ(totalsText(bill().totals()), "7 210 150 367");
    EXPECT_GE(totalsChanged.count(), 3);

    CPosBillLine padded;
    padded.Code = QStringLiteral("x1");
    padded.TaxKind = QStringLiteral(" n ");
    padded.Total = CBillNumber(50, 2);
    bill().AppendLine(padded);
    CPosBillLine noCode = padded;
    noCode.Code = QStringLiteral("  ");
    noCode.Total = CBillNumber(99, 2);
    bill().AppendLine(noCode);
    sale->RecalcTotals();
    EXPECT_EQ(totalsText(bill().totals()), "7 260 150 417");

    enter({"*2*"});
    EXPECT_EQ(totalsText(bill().totals()), "7 50 150 207");

    // Without the company's exempt kind an "N" line is taxable.
    company().ExceptTax = 0;
    sale->RecalcTotals();
    EXPECT_EQ(totalsText(bill().totals()), "57 0 150 207");
}

struct AmountCase {
    int discountMethod;
    double quantity;
    double price;
    const char* word;
    const char* total;
    const char* discount;
};

// The word comes off the line's amount (method 0) or off the unit price (other methods,
// the discount then being that of one unit).
TEST_P(BillTotalsTest, LineAmount)
{
    const AmountCase cases[] = {
        {0, 3, 19.99, "", "59.97", ""},
        {0, 3, 10.05, "10%", "27.14", "3.02"},
        {1, 3, 10.05, "10%", "27.15", "1.01"},
        {0, 0, 10, "", "", ""},
        {0, 2, 1250, "5, 10%", "2,245.50", "254.50"},
    };
    enter({"p01001"});
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.total);
        company().DiscountMethod = c.discountMethod;
        CPosBillLine line = bill().line(0);
        line.Quantity = CBillNumber(c.quantity, 2);
        line.Price = CBillNumber(c.price, 2);
        line.DISCOUNTM = QString::fromUtf8(c.word);
        bill().SetLine(0, line);

        sale->LineAmount(0);

        EXPECT_EQ(shownText(bill().line(0).Total), c.total);
        EXPECT_EQ(shownText(bill().line(0).DiscountAmount), c.discount);
        EXPECT_DOUBLE_EQ(bill().totals().Grand, QString::fromUtf8(c.total).remove(QLatin1Char(',')).toDouble());
    }
}

// A line's number counts as what the grid shows of it: the fraction cut to its decimals,
// a zero shown as nothing, a negative in parentheses (the company's choice) counting as 0.
TEST_P(BillTotalsTest, LineNumbersCountAsTheyShow)
{
    const CBillNumber cut(3.456, 2);
    EXPECT_DOUBLE_EQ(cut.Value(), 3.45);
    EXPECT_DOUBLE_EQ(cut.Amount(), 3.456);
    EXPECT_EQ(shownText(cut), "3.45");
    EXPECT_DOUBLE_EQ(AmountFromText(cut, 2, false), 3.45);

    const CBillNumber tiny(0.001, 2);
    EXPECT_FALSE(tiny.IsEmpty());
    EXPECT_EQ(tiny.Value(), 0.0);
    EXPECT_EQ(shownText(tiny), "0.00");
    EXPECT_TRUE(CBillNumber(0, 2).IsEmpty());
    EXPECT_EQ(shownText(CBillNumber(0, 2)), "");
    EXPECT_EQ(shownText(CBillNumber(1234.5, 2)), "1,234.50");
    EXPECT_EQ(shownText(CBillNumber(3, 0)), "3");

    company().DeficitStatus = 0;
    EXPECT_DOUBLE_EQ(CBillNumber(-5, 2).Value(), -5.0);
    EXPECT_EQ(shownText(CBillNumber(-5, 2)), "-5.00");
    company().DeficitStatus = 1;
    EXPECT_EQ(CBillNumber(-5, 2).Value(), 0.0);
    EXPECT_EQ(shownText(CBillNumber(-5, 2)), "(5.00)");
}

// The outstanding amount follows the totals, and a payment's own amount replaces it.
TEST_P(BillTotalsTest, OutstandingFollowsTheTotals)
{
    enter({"p01001"});
    EXPECT_DOUBLE_EQ(bill().Outstanding(), 7.0);
    bill().SetOutstanding(-3.0);
    EXPECT_DOUBLE_EQ(bill().Outstanding(), -3.0);
    enter({"p01001"});
    EXPECT_DOUBLE_EQ(bill().Outstanding(), 14.0);
    bill().Clear();
    EXPECT_DOUBLE_EQ(bill().Outstanding(), 0.0);
}

// The view follows the model through its signals, and a new bill starts clean.
TEST_P(BillTotalsTest, NewBillStartsClean)
{
    QSignalSpy added(&bill(), &CPosBill::lineAdded);
    QSignalSpy changed(&bill(), &CPosBill::lineChanged);
    QSignalSpy cleared(&bill(), &CPosBill::cleared);
    enter({"p01001", "p01001"});
    EXPECT_EQ(added.count(), 1);
    EXPECT_GE(changed.count(), 2);
    bill().BillMember = QStringLiteral("C0001");
    bill().PromotionMode = true;

    bill().Clear();

    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(bill().totals().Grand, 0.0);
    EXPECT_TRUE(bill().BillMember.isEmpty());
    EXPECT_FALSE(bill().PromotionMode);
}

INSTANTIATE_SALE_TEST(BillTotalsTest);

}  // namespace
