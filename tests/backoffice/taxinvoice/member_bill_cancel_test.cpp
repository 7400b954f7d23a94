// A member's bill cancelled after the sale, as an abbreviated tax invoice or as the full
// tax invoice made of it, takes back the points and amounts the sale added to the
// member's counters, in the cancel's own transaction.

#include <atomic>

#include "backoffice/core/tax_invoice.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/stockjob/stock_queue.h"

namespace {

class MemberBillCancelTest : public SaleSavingTest {
protected:
    // The sample's own stock requests are worked off in the copy: the drain after the sale
    // works off that sale.
    MemberBillCancelTest() : SaleSavingTest(testsupport::DrainedSampleCompanyContent()) {}

    // The member's four counters as "points 1|points 2|amount 1|amount 2".
    QString counters()
    {
        CZRowset rows(&db());
        rows.Open("SELECT SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE Code = 'C0001'");
        return QStringLiteral("%1|%2|%3|%4")
            .arg(rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValueDoubleSTR(3, 2),
                 rows.GetFieldValueDoubleSTR(4, 2));
    }

    // A member's bill of 214 in cash: 8 points at 25 a point.
    QString sellMemberBill()
    {
        StartBill("C0001");
        till.member = true;
        till.AddLine("P01001", 2, 107.00);
        till.PayCash(214);
        EXPECT_TRUE(till.saver.FinishSale()) << messages.join('|').toStdString();
        const std::atomic<bool> stop{false};
        EXPECT_EQ(DrainStockQueue(db(), stop, {}).failed, 0);
        return till.billNo;
    }
};

TEST_P(MemberBillCancelTest, TheAbbreviatedCancelTakesThePointsBack)
{
    const QString before = counters();
    const QString bill = sellMemberBill();
    ASSERT_NE(counters(), before) << "the sale earned nothing to take back";
    EXPECT_EQ(number("SELECT SumMarkCount1 FROM KXArInvoice WHERE DocNo = ?", {bill}), 8);

    const CAbbCancelResult result = CancelAbbTaxInvoice(db(), bill, CAbbCancelSettings{});
    ASSERT_EQ(result.outcome, AbbCancelOutcome::Cancelled) << result.error.toStdString();
    EXPECT_EQ(counters(), before);
}

TEST_P(MemberBillCancelTest, TheFullTaxInvoiceCancelTakesThePointsBack)
{
    const QString before = counters();
    const QString bill = sellMemberBill();
    ASSERT_NE(counters(), before);
    CTaxInvoiceEntry entry;
    entry.isNew = true;
    entry.DocNo = entry.LoadedDocNo = bill;
    entry.TaxNo = QStringLiteral("TIN-M1");
    entry.TaxDate = kNow.date();
    entry.ArCode = QStringLiteral("C0001");
    entry.ArName = QStringLiteral("ร้านทองดี");
    entry.ArAddress = QStringLiteral("9 Road");
    QString why;
    ASSERT_TRUE(SaveTaxInvoice(db(), entry, {QStringLiteral("K01"), 7.0, QStringLiteral("instead of"), kNow}, &why))
        << why.toStdString();

    ASSERT_EQ(CheckTaxInvoiceCancel(db(), false, bill, entry.TaxNo, kNow.date()), TaxInvoiceCancelRefusal::None);
    CZTransaction tx(db());
    ASSERT_TRUE(tx.StartTransaction());
    ASSERT_TRUE(WriteTaxInvoiceCancel(db(), bill, nullptr, nullptr, &why)) << why.toStdString();
    // Taken back inside the cancel: a rollback leaves them as the sale left them.
    EXPECT_EQ(counters(), before);
    tx.Abort();
    EXPECT_NE(counters(), before);
}

INSTANTIATE_SAVING_ON_ENGINES(MemberBillCancelTest);

}  // namespace
