// A coupon worth more than the bill gives no change: what the customer leaves on it is the
// shop's gain, posted on the formats' line of a positive difference, so the day and the
// bill post balanced. A bill whose voucher still does not balance is refused with the
// difference even when the user answers Yes to go on.

#include <atomic>

#include "pos/sale_saving_fixture.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/core/post_pos_gl.h"
#include "posting/stockjob/stock_queue.h"
#include "voucher_rows.h"

namespace {

class CouponOverBillTest : public SaleSavingTest {
protected:
    CouponOverBillTest() : SaleSavingTest(testsupport::DrainedSampleCompanyContent()) {}

    void SetUp() override
    {
        SaleSavingTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, kSaleTextKeys + QStringList{"DEBIT_NETEQOUL_CERDIT", "DEBIT_NETEQOUL_CERDIT_1",
                                                   "GL_VOUCHER_UNBALANCED %1 %2 %3"}));
    }

    // A bill of 14 paid with a coupon of 50 and nothing else.
    QString sellCouponBill()
    {
        StartBill("C0001");
        till.AddLine("P01001", 1, 14.00);
        till.payment.m_Coupons = {CCouponPayment("1", "GC50", "00001", "00001", "001", 1, 0, 50, -1)};
        till.payment.m_CouponAmount = 50;
        till.PayCash(0);
        EXPECT_TRUE(till.saver.FinishSale()) << messages.join('|').toStdString() << till.status.toStdString();
        const std::atomic<bool> stop{false};
        EXPECT_EQ(DrainStockQueue(db(), stop, {}).failed, 0);
        return till.billNo;
    }

    QStringList voucherRows(const QString& docNo) { return TillVoucherRows(db(), docNo); }

    CPosPostCounts postBills()
    {
        CPostPosGL posting(db());
        EXPECT_TRUE(posting.LoadFormatLines());
        posting.Day = kNow.date();
        posting.MachineNo = QString::fromLatin1(kTillMachine);
        return posting.PostBills({});
    }
};

TEST_P(CouponOverBillTest, TheDayPostsBalancedWithWhatWasLeftOnTheCoupon)
{
    sellCouponBill();
    CPostPosDayGL posting(db());
    ASSERT_TRUE(posting.LoadFormatLines());
    posting.SaleDate = kNow.date();
    posting.MachineNo = QString::fromLatin1(kTillMachine);
    ASSERT_TRUE(posting.CalculateVoucher({}));
    ASSERT_EQ(posting.OnPostGL(), PosDayPostResult::Posted) << messages.join('|').toStdString();
    // The coupon's 50 against the sales (13.08), their VAT (0.92) and the 36 left on it.
    EXPECT_EQ(voucherRows(posting.VoucherNo()),
              (QStringList{"1104 50.00/0.00", "4101 0.00/13.08", "2102 0.00/0.92", "4122 0.00/36.00"}));
}

TEST_P(CouponOverBillTest, TheBillPostsBalancedWithWhatWasLeftOnTheCoupon)
{
    app.posConfig.TaxInvType = 1;
    const QString bill = sellCouponBill();
    const CPosPostCounts counts = postBills();
    EXPECT_EQ(counts.posted, 1);
    EXPECT_EQ(counts.skipped + counts.failed, 0) << counts.firstError.toStdString();
    EXPECT_TRUE(messages.filter("DEBIT_NETEQOUL").isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(voucherRows(bill),
              (QStringList{"1104 50.00/0.00", "4101 0.00/13.08", "2102 0.00/0.92", "4122 0.00/36.00"}));
}

// Without a line for a positive difference the bill is out by 36: Yes to the question
// leaves it unposted, with both sides and the difference named.
TEST_P(CouponOverBillTest, YesToAnUnbalancedBillStoresNoVoucher)
{
    app.posConfig.TaxInvType = 1;
    ASSERT_GE(db().Execute("DELETE FROM KXGLFormatSub WHERE Code = 'POSCS' AND Condition = 14"), 0);
    const QString bill = sellCouponBill();
    const CPosPostCounts counts = postBills();
    EXPECT_TRUE(messages.contains(bill + "  DEBIT_NETEQOUL_CERDIT_1")) << messages.join('|').toStdString();
    EXPECT_EQ(counts.posted, 0);
    EXPECT_EQ(counts.failed, 1);
    // Both sides carry the cost too; the difference is what was left on the coupon.
    EXPECT_TRUE(counts.firstError.startsWith(bill + ": GL_VOUCHER_UNBALANCED") && counts.firstError.endsWith(" 36.00"))
        << counts.firstError.toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ?", {bill}), 0);
    EXPECT_EQ(number("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = ?", {bill}), 0);
}

INSTANTIATE_SAVING_ON_ENGINES(CouponOverBillTest);

}  // namespace
