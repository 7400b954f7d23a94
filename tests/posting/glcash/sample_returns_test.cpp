// The sample company's goods returns: a dozen till returns over two accounting periods,
// each giving back a line of a sample bill, two refunded with a coupon.

#include <gtest/gtest.h>

#include "support/sample_company_fixture.h"

namespace {

class SampleReturnsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db); }

    double number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return -1;
        return rows.value(0).toDouble();
    }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(SampleReturnsTest, ADozenTillReturnsOverTwoPeriodsTwoWithCoupons)
{
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE IsPos = 1 AND GLTransData = 0 AND GLFormat = 'POSCN'"
                     " AND GLStartPosting <> 0"),
              12);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT p.PeriodNo) FROM KXCreditNote n JOIN KXPeriod p"
                     " ON n.DocDate BETWEEN p.StartDate AND p.StopDate"),
              2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote n JOIN KXCoupon c ON c.Code = n.CouponCode"
                     " WHERE n.CouponAmount = n.NetDebtAmount AND c.CouponVal = n.NetDebtAmount"),
              2);
    // Each note's line is a line of the bill it names, of the same item and amount, and
    // the note's sums add up to what it refunds.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote n JOIN KXCreditNoteSub s ON s.DocNo = n.DocNo"
                     " JOIN KXARInvoiceSub b ON b.DocNo = n.PosDocNo AND b.LineNumber = s.RefLineNumber"
                     " AND b.ItemCode = s.ItemCode AND b.NetAmount = s.OLDAMOUNT"
                     " WHERE s.DocNo = n.DocNo AND s.DocDate > b.DocDate AND s.SumOfCost > 0"
                     " AND ABS(n.SumofBeforeTax + n.SumOfTaxAmount - n.NetDebtAmount) < 0.005"
                     " AND n.NetDebtAmount = s.NetAmount"),
              12);
    // Each note is linked to its bill as the goods-return save links it, and the bill's
    // balance is what is left of its net after the note's credit.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo"
                     " AND l.InvoiceNo = n.PosDocNo AND l.DiffAmount = n.SumofDiffAmount"
                     " JOIN KXArInvoice b ON b.DocNo = n.PosDocNo"
                     " WHERE n.GLFormat = 'POSCN' AND ABS(b.BILLBALANCE - (b.NetDebtAmount - n.SumofDiffAmount))"
                     " < 0.005"),
              12);
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleReturnsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
