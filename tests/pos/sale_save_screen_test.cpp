// Saving wired into the sale screen: "07" on a paid bill stores it under the number the
// screen shows, and the screen starts the next bill.

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/sale_save_operations.h"
#include "screen_fixture.h"

namespace {

using SaleSaveScreenTest = ScreenTest;

TEST_P(SaleSaveScreenTest, FinishOnTheScreenStoresTheBillAndStartsTheNext)
{
    open();
    InstallSaleSaving(*screen);
    type("2*p01002**");
    screen->Sale().bill().BillMember = "CASH";  // the default customer, once members are in
    const QString shown = screen->BillNoEdit()->GetData();
    const double total = screen->Sale().bill().totals().Grand;
    ASSERT_GT(total, 0);
    CPosPaymentState& payment = screen->Payment();
    payment.m_CashAmount = 100;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;

    type("07");

    CZRowset bill(&App().MainDataSource);
    ASSERT_TRUE(bill.Open("SELECT NetDebtAmount, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(bill.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_DOUBLE_EQ(bill.GetFieldValueDouble(1, 2), total);
    EXPECT_DOUBLE_EQ(bill.GetFieldValueDouble(2, 2), 100 - total);
    EXPECT_TRUE(screen->Sale().bill().isEmpty());
    EXPECT_NE(screen->BillNoEdit()->GetData(), shown);
    EXPECT_DOUBLE_EQ(screen->Payment().m_CashAmount, 0.0);
}

INSTANTIATE_SCREEN_TEST(SaleSaveScreenTest);

}  // namespace
