// Saving wired into the sale screen: "07" on a paid bill stores it under the number the
// screen shows, with the bill's salesperson and member, shows the change dialog (which
// alone asks the sound thread to speak) and starts the next bill.

#include "framework/core/app_context.h"
#include "platform/device/money_sound.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_pos_change.h"
#include "screen_fixture.h"

namespace {

using SaleSaveScreenTest = ScreenTest;

TEST_P(SaleSaveScreenTest, FinishOnTheScreenStoresTheBillAndStartsTheNext)
{
    open();
    type("2*p01002**");
    screen->Session().Sale().bill().BillMember = "CASH";  // the default customer, once members are in
    const QString shown = screen->BillNoEdit()->GetData();
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 0);
    CPosPaymentState& payment = screen->Session().Payment();
    payment.m_CashAmount = 100;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;

    type("07");

    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT NetDebtAmount, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(stored.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(1, 2), total);
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(2, 2), 100 - total);
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_NE(screen->BillNoEdit()->GetData(), shown);
    EXPECT_DOUBLE_EQ(screen->Session().Payment().m_CashAmount, 0.0);
}

TEST_P(SaleSaveScreenTest, MemberSaleStoresSalespersonDiscountAndPointsAndShowsTheChange)
{
    open();
    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    const int pointsBefore = stored.GetFieldValueInt(1);
    type("**C0001");
    type("2*p02019**");
    ASSERT_EQ(bill().count(), 1);
    EXPECT_TRUE(bill().line(0).DISCOUNTM.endsWith("5%")) << bill().line(0).DISCOUNTM.toStdString();
    const QString shown = screen->BillNoEdit()->GetData();
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 50);
    CPosPaymentState& payment = screen->Session().Payment();
    payment.m_CashAmount = 500;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;
    double received = -1, change = -1;
    answerDialog = [&](QDialog& dialog) {
        auto& changeDialog = dynamic_cast<CDlgPosChange&>(dialog);
        received = changeDialog.m_ReceivedAmount;
        change = changeDialog.m_ChangeAmount;
        return int(QDialog::Accepted);
    };

    type("07");

    EXPECT_EQ(dialogs, QStringList{"CDlgPosChange"});
    EXPECT_DOUBLE_EQ(received, 500.0);
    EXPECT_GT(change, 0.0);
    CMoneySoundThread* sound = screen->Session().SoundThread();
    sound->Quit();
    EXPECT_EQ(sound->Handled(),
              QStringList({"say 1 500.00", QStringLiteral("say 2 %1").arg(change, 0, 'f', 2), "quit"}));

    ASSERT_TRUE(
        stored.Open("SELECT SaleCode, ArCode, SumMarkCount1, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(stored.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_EQ(stored.GetFieldValue(1), "K01");  // the cashier sells: CashierMode 0
    EXPECT_EQ(stored.GetFieldValue(2), "C0001");
    const int points = int(total / App().posConfig.ValuePerMark1);
    EXPECT_EQ(stored.GetFieldValueInt(3), points);
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(4, 2), change);
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    EXPECT_EQ(stored.GetFieldValueInt(1), pointsBefore + points);
    ASSERT_TRUE(stored.Open("SELECT DiscountWord, SaleCode FROM KXArInvoiceSub WHERE DocNo = ?", {shown}));
    EXPECT_TRUE(stored.GetFieldValue(1).endsWith("5%")) << stored.GetFieldValue(1).toStdString();
    EXPECT_EQ(stored.GetFieldValue(2), "K01");
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(bill().BillSales, "K01");  // the next bill starts with the cashier again
}

INSTANTIATE_SCREEN_TEST(SaleSaveScreenTest);

}  // namespace
