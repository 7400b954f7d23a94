// A till sale reaches the output-tax register by two roads: its day's posting and a full
// tax invoice made of it in the back office. Whichever comes first, the sale stands in
// exactly one live row, with its exempt and zero-rated sales as charged (net of their
// share of the bill discount); a cancelled invoice takes the sale out of the register.

#include <atomic>
#include <functional>

#include "backoffice/core/tax_invoice.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/stockjob/stock_queue.h"

namespace {

class SaleVatRowTest : public SaleSavingTest {
protected:
    SaleVatRowTest() : SaleSavingTest(testsupport::DrainedSampleCompanyContent()) {}

    void SetUp() override
    {
        SaleSavingTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kSaleTextKeys + QStringList{"MESS_POS_1"}));
        // Only this till's day of sales counts in the register here.
        ASSERT_GE(db().Execute("DELETE FROM KXOutputTax"), 0);
    }

    // 107 taxable, 50 exempt and 20 zero-rated less 17.70: the taxable items bear 10.70
    // (before tax 90, VAT 6.30), the exempt 5 and the zero-rated 2.
    QString sellMixedBill()
    {
        SavingTill bill;
        startBill(bill, "C0001");
        bill.AddLine("P01001", 1, 107.00);
        bill.AddLine("P08001", 1, 50.00);
        bill.AddLine("P12001", 1, 20.00);
        bill.PayCash(200, 17.70, "10%");
        return save(bill);
    }

    // 107 taxable without discount: before tax 100, VAT 7.
    QString sellPlainBill()
    {
        SavingTill bill;
        startBill(bill, "CASH");
        bill.AddLine("P01001", 1, 107.00);
        bill.PayCash(107);
        return save(bill);
    }

    // Each bill on a till of its own, as the cashier starts a new one.
    void startBill(SavingTill& bill, const char* customer)
    {
        bill.sale.SetWorkDate(kNow.date());
        bill.sale.bill().BillMember = QString::fromLatin1(customer);
        bill.sale.bill().PromotionsApplied = true;
    }

    QString save(SavingTill& bill)
    {
        EXPECT_TRUE(bill.saver.FinishSale()) << messages.join('|').toStdString() << bill.status.toStdString();
        const std::atomic<bool> stop{false};
        EXPECT_EQ(DrainStockQueue(db(), stop, {}).failed, 0);
        return bill.billNo;
    }

    void postDay()
    {
        CPostPosDayGL posting(db());
        ASSERT_TRUE(posting.LoadFormatLines());
        posting.SaleDate = kNow.date();
        posting.MachineNo = QString::fromLatin1(kTillMachine);
        ASSERT_TRUE(posting.CalculateVoucher({}));
        ASSERT_EQ(posting.OnPostGL(), PosDayPostResult::Posted) << messages.join('|').toStdString();
    }

    void makeInvoice(const QString& docNo)
    {
        CTaxInvoiceEntry entry;
        entry.isNew = true;
        entry.DocNo = entry.LoadedDocNo = docNo;
        entry.TaxNo = QStringLiteral("TIN-") + docNo.right(4);
        entry.TaxDate = kNow.date();
        entry.ArCode = QStringLiteral("C0001");
        entry.ArName = QStringLiteral("ร้านทองดี");
        entry.ArAddress = QStringLiteral("9 Road");
        ASSERT_EQ(CheckTaxInvoice(db(), entry), TaxInvoiceRefusal::None);
        QString why;
        ASSERT_TRUE(SaveTaxInvoice(db(), entry, {QStringLiteral("K01"), 7.0, QStringLiteral("instead of"), kNow}, &why))
            << why.toStdString();
    }

    void cancelInvoice(const QString& docNo)
    {
        ASSERT_EQ(CheckTaxInvoiceCancel(db(), false, docNo, QStringLiteral("TIN-") + docNo.right(4), kNow.date()),
                  TaxInvoiceCancelRefusal::None);
        QString why;
        CZTransaction tx(db());
        ASSERT_TRUE(tx.StartTransaction());
        ASSERT_TRUE(WriteTaxInvoiceCancel(db(), docNo, nullptr, nullptr, &why)) << why.toStdString();
        ASSERT_TRUE(tx.Commit());
    }

    void checkRoad(const std::function<void(const QString&)>& road, const char* all, const char* own);

    // The live rows of the register as "rows|before tax|VAT|exempt|zero-rated", over all or
    // over the bill's own.
    QString liveRows(const QString& docNo = {})
    {
        CZRowset rows(&db());
        rows.Open(QStringLiteral("SELECT COUNT(*), SUM(BeforeTaxAmount), SUM(TaxAmount), SUM(ExceptTaxAmount), "
                                 "SUM(ZeroTaxAmount) FROM KXOutputTax WHERE COALESCE(IsCancel, 0) = 0%1")
                      .arg(docNo.isEmpty() ? QString() : QStringLiteral(" AND DocNo = ?")),
                  docNo.isEmpty() ? QVariantList{} : QVariantList{docNo});
        QStringList cells{rows.GetFieldValue(1)};
        for (int column = 2; column <= 5; ++column)
            cells << rows.GetFieldValueDoubleSTR(column, 2);
        return cells.join(QLatin1Char('|'));
    }
};

// A plain bill and the mixed bill sold, then the road taken: the register as a whole and
// the mixed bill's own rows as liveRows gives them; the bill keeps its columns as the till
// wrote them.
void SaleVatRowTest::checkRoad(const std::function<void(const QString&)>& road, const char* all, const char* own)
{
    sellPlainBill();
    const QString mixed = sellMixedBill();
    road(mixed);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(liveRows(), QString::fromLatin1(all));
    EXPECT_EQ(liveRows(mixed), QString::fromLatin1(own));
    EXPECT_DOUBLE_EQ(number("SELECT ExceptTaxAmount FROM KXArInvoice WHERE DocNo = ?", {mixed}), 50.0);
}

TEST_P(SaleVatRowTest, TheDayPostedWithoutAnInvoice)
{
    checkRoad([this](const QString&) { postDay(); }, "1|190.00|13.30|45.00|18.00", "0|0.00|0.00|0.00|0.00");
}

TEST_P(SaleVatRowTest, TheInvoiceThenTheDayPosted)
{
    checkRoad(
        [this](const QString& bill) {
            makeInvoice(bill);
            postDay();
        },
        "2|190.00|13.30|45.00|18.00", "1|90.00|6.30|45.00|18.00");
}

TEST_P(SaleVatRowTest, TheDayPostedThenTheInvoice)
{
    checkRoad(
        [this](const QString& bill) {
            postDay();
            makeInvoice(bill);
        },
        "2|190.00|13.30|45.00|18.00", "1|90.00|6.30|45.00|18.00");
}

TEST_P(SaleVatRowTest, TheInvoiceCancelledThenTheDayPosted)
{
    checkRoad(
        [this](const QString& bill) {
            makeInvoice(bill);
            cancelInvoice(bill);
            postDay();
        },
        "1|100.00|7.00|0.00|0.00", "0|0.00|0.00|0.00|0.00");
}

// A till that issues full tax invoices writes the sale's row itself, with the same figures.
TEST_P(SaleVatRowTest, AFullTaxTillsRowHasTheSalesAsCharged)
{
    app.posConfig.TaxInvType = 1;
    const QString mixed = sellMixedBill();
    EXPECT_EQ(liveRows(mixed), QStringLiteral("1|90.00|6.30|45.00|18.00"));
}

INSTANTIATE_SAVING_ON_ENGINES(SaleVatRowTest);

}  // namespace
