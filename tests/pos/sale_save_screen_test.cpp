// Saving wired into the sale screen: "07" on a paid bill stores it under the number the
// screen shows, and the screen starts the next bill.

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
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

INSTANTIATE_SCREEN_TEST(SaleSaveScreenTest);

}  // namespace
