// What saving a sale costs the database: a bill of twenty lines, paid with a card, a coupon
// and cash by a member who earns points, runs no more statements than the save's design
// needs. A guard against statements creeping back in (an item read again per line, a
// lookup per row), not a target.

#include "sale_saving_fixture.h"

namespace {

using SaleSaveStatementsTest = SaleSavingTest;

// One such save runs 37 statements today on PostgreSQL, the lines' items read in one, the
// lines written in one, the customer and the server's time in one, the next bill number
// read from this machine's own numbers and checked free across every machine's, the
// numbering lock's wait bounded, and the member's points added in one; a change that adds
// a statement per line goes over this.
constexpr int kMostStatements = 39;
constexpr int kLines = 20;

const QStringList kItems{"P01001", "P01002", "P01003", "P01004", "P01005", "P01006", "P01007",
                         "P01008", "P01009", "P01010", "P01011", "P01012", "P01013", "P01014",
                         "P01015", "P01016", "P08001", "P08002", "P08003", "P08004"};

TEST_P(SaleSaveStatementsTest, TwentyLineSaleRunsABoundedNumberOfStatements)
{
    StartBill("C0001");
    till.member = true;
    for (int line = 0; line < kLines; ++line)
        ASSERT_GE(till.AddLine(kItems.at(line), 1 + line % 3, 10.0 + line), 0);
    CPosPaymentState& pay = till.payment;
    pay.m_Cards = {CCardPayment("CR", "", 0, "4111222233334444", "A1", 100, 100, "BK1", "BR01", "15/12/2569")};
    pay.m_CardType = "CR";
    pay.m_CardNo = "4111222233334444";
    pay.m_CardAmount = 100;
    pay.m_CardBaseAmount = 100;
    pay.m_Coupons = {CCouponPayment("1", "GC50", "00001", "00001", "001", 1, 0, 50, -1)};
    pay.m_CouponAmount = 50;
    till.PayCash(till.sale.bill().totals().Grand);

    const std::int64_t before = db().ExecuteCount();
    ASSERT_TRUE(till.saver.SaveSale()) << messages.join(" | ").toStdString();
    const std::int64_t statements = db().ExecuteCount() - before;

    ASSERT_EQ(count("KXArInvoiceSub", "DocNo = ?", {till.billNo}), kLines);
    EXPECT_GT(statements, kLines);  // at the least, a stock request for each line
    EXPECT_LE(statements, kMostStatements);
    RecordProperty("statements", int(statements));
}

INSTANTIATE_SAVING_ON_ENGINES(SaleSaveStatementsTest);

}  // namespace
