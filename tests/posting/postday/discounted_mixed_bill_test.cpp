// A bill of taxable, exempt and zero-rated items with a bill discount, saved at the till
// as the cashier makes it, posts a balanced voucher by day and by bill: the sales are
// taken net of the whole discount, the exempt and zero-rated items' share included.

#include <atomic>

#include "pos/sale_saving_fixture.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/core/post_pos_gl.h"
#include "posting/stockjob/stock_queue.h"
#include "voucher_rows.h"

namespace {

class DiscountedMixedBillTest : public SaleSavingTest {
protected:
    DiscountedMixedBillTest() : SaleSavingTest(testsupport::DrainedSampleCompanyContent()) {}

    void SetUp() override
    {
        SaleSavingTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, kSaleTextKeys + QStringList{"DEBIT_NETEQOUL_CERDIT", "DEBIT_NETEQOUL_CERDIT_1"}));
    }

    // 107 taxable, 50 exempt and 20 zero-rated less 10% (17.70), paid 200 in cash: the
    // taxable items bear 10.70 of the discount (before tax 90, VAT 6.30), the others 7.
    void sellMixedBill()
    {
        StartBill("C0001");
        till.AddLine("P01001", 1, 107.00);
        till.AddLine("P08001", 1, 50.00);
        till.AddLine("P12001", 1, 20.00);
        till.PayCash(200, 17.70, "10%");
        ASSERT_TRUE(till.saver.FinishSale()) << messages.join('|').toStdString();
        const std::atomic<bool> stop{false};
        ASSERT_EQ(DrainStockQueue(db(), stop, {}).failed, 0);
    }

    QStringList voucherRows(const QString& docNo) { return TillVoucherRows(db(), docNo); }

    double imbalance(const QString& docNo)
    {
        return number("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo = ? AND Source = -1", {docNo});
    }
};

TEST_P(DiscountedMixedBillTest, TheDayOfATillBillBalances)
{
    sellMixedBill();
    CPostPosDayGL posting(db());
    ASSERT_TRUE(posting.LoadFormatLines());
    posting.SaleDate = kNow.date();
    posting.MachineNo = QString::fromLatin1(kTillMachine);
    ASSERT_TRUE(posting.CalculateVoucher({}));
    posting.Description = QStringLiteral("day");
    ASSERT_EQ(posting.OnPostGL(), PosDayPostResult::Posted) << messages.join('|').toStdString();

    const QString voucher = posting.VoucherNo();
    // Cash kept 159.50 and the discount without the taxable part's VAT (10 + 7) against the
    // sales before the discount (153 + 17), the VAT and the rounding the bill kept.
    EXPECT_EQ(voucherRows(voucher), (QStringList{"1101 159.50/0.00", "5102 17.00/0.00", "4101 0.00/170.00",
                                                 "2102 0.00/6.30", "4122 0.00/0.20"}));
    EXPECT_DOUBLE_EQ(imbalance(voucher), 0.0);
}

TEST_P(DiscountedMixedBillTest, AFullTaxInvoiceBalances)
{
    app.posConfig.TaxInvType = 1;
    sellMixedBill();
    CPostPosGL posting(db());
    ASSERT_TRUE(posting.LoadFormatLines());
    posting.Day = kNow.date();
    posting.MachineNo = QString::fromLatin1(kTillMachine);
    const CPosPostCounts counts = posting.PostBills({});
    EXPECT_EQ(counts.posted, 1);
    EXPECT_EQ(counts.skipped + counts.failed, 0);
    EXPECT_TRUE(messages.filter("DEBIT_NETEQOUL").isEmpty()) << messages.join('|').toStdString();

    const QString bill = value("SELECT DocNo FROM KXArInvoice WHERE MachineNo = ? AND PosStatus = 3 AND DocDate = ?",
                               {QString::fromLatin1(kTillMachine), kNow.date()})
                             .toString()
                             .trimmed();
    // The sales net of the whole discount (90 + 50 + 20 - 7) and the VAT against the cash.
    EXPECT_EQ(voucherRows(bill),
              (QStringList{"1101 159.50/0.00", "4101 0.00/153.00", "2102 0.00/6.30", "4122 0.00/0.20"}));
    EXPECT_DOUBLE_EQ(imbalance(bill), 0.0);
}

INSTANTIATE_SAVING_ON_ENGINES(DiscountedMixedBillTest);

}  // namespace
