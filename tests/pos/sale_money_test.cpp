// The money and quantities a sale stores agree with its bill: the shift's close counts the
// cash the drawer holds, a bill paid before its promotions stores the figures the pass
// left, and a line's quantity is stored as the bill holds it.

#include "sale_saving_fixture.h"

#include "pos/core/bill_amounts.h"
#include "pos/core/close_shift.h"

namespace {

using SaleMoneyTest = SaleSavingTest;

// Float 500, a sale of 37.40 paid with 100: the change is cut to 62.50, so the drawer
// holds 537.50 and the close says so.
TEST_P(SaleMoneyTest, TheCloseCountsTheCashTheDrawerHolds)
{
    StartBill();
    till.AddLine("P01001", 2, 7.00);
    till.AddLine("P01002", 1, 23.40);
    till.PayCash(100);
    ASSERT_TRUE(till.saver.FinishSale()) << messages.join(", ").toStdString();
    const CClosingShift shift = LoadShift(db(), QStringLiteral("K01"), QString::fromLatin1(kWorkNo));
    ASSERT_TRUE(shift.Loaded);
    const CShiftClose close = CloseShiftRow(db(), shift, QStringLiteral("end of day"), 2, 2);
    ASSERT_EQ(close.Result, ShiftCloseResult::Closed) << close.Error.toStdString();
    EXPECT_DOUBLE_EQ(close.Totals.CashAmount, 37.5);
    EXPECT_DOUBLE_EQ(close.Totals.ChangeAmount, 62.5);
    EXPECT_DOUBLE_EQ(close.Totals.CashInCase, 537.5);
    EXPECT_DOUBLE_EQ(number("SELECT CashInCase FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo}), 537.5);
}

// Paid through the tender at 20, then "07" answered Yes: the pass takes the bill to 16,
// and the header, the cash row and the change follow the bill.
TEST_P(SaleMoneyTest, APassAfterTheTenderStoresTheBillsFigures)
{
    StartBill();
    till.sale.bill().PromotionsApplied = false;
    const int entered = till.AddLine("P01002", 1, 20.00);
    ASSERT_GE(entered, 0);
    till.PayCash(20);
    till.promotionPass = [entered](CPosSale& sale) {
        CPosBillLine line = sale.bill().line(entered);
        line.Price = CBillNumber(16.00, App().companyConfig.PricePoint);
        sale.bill().SetLine(entered, line);
        sale.LineAmount(entered);
        sale.bill().PromotionsApplied = true;
    };
    ASSERT_TRUE(till.saver.FinishSale()) << messages.join(", ").toStdString();
    ASSERT_TRUE(till.calls.contains("ProcessPromotions")) << "the pass ran";
    const QString bill = till.billNo;
    const auto header = row("SELECT NetDebtAmount, AfterDiscount, SumCashAmount, ChangeAmount, DiffAmount"
                            " FROM KXArInvoice WHERE DocNo = ?",
                            {bill});
    ASSERT_FALSE(header.empty());
    EXPECT_DOUBLE_EQ(header.at("netdebtamount").toDouble(), 16);
    EXPECT_DOUBLE_EQ(header.at("afterdiscount").toDouble(), 16);
    EXPECT_DOUBLE_EQ(header.at("sumcashamount").toDouble(), 16);
    EXPECT_DOUBLE_EQ(header.at("changeamount").toDouble(), 4);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(PAYAMOUNT) FROM KXRECMONEY WHERE DocNo = ?", {bill}), 16)
        << "the money rows add up to what was paid";
}

// A quantity of 2.5 on a company that counts whole units is stored as 2.5, beside the
// amount it gave.
TEST_P(SaleMoneyTest, AQuantityIsStoredAsTheBillHoldsIt)
{
    app.companyConfig.QtyPoint = 0;
    StartBill();
    const int entered = till.AddLine("P01001", 1, 7.00);
    ASSERT_GE(entered, 0);
    CPosBillLine line = till.sale.bill().line(entered);
    line.Quantity = CBillNumber(2.5, QuantityWriteDecimals());
    till.sale.bill().SetLine(entered, line);
    till.sale.LineAmount(entered);
    ASSERT_DOUBLE_EQ(till.sale.bill().line(entered).Total.Value(), 17.5);
    till.PayCash(20);
    ASSERT_TRUE(till.saver.FinishSale()) << messages.join(", ").toStdString();
    const auto stored = row("SELECT Qty, CnQty, Amount FROM KXArInvoiceSub WHERE DocNo = ?", {till.billNo});
    ASSERT_FALSE(stored.empty());
    EXPECT_DOUBLE_EQ(stored.at("qty").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored.at("cnqty").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored.at("amount").toDouble(), 17.5);
}

INSTANTIATE_SAVING_ON_ENGINES(SaleMoneyTest);

}  // namespace
