// The payment commands wired into the sale screen's session: "04" on a bill opens the cash
// dialog with the bill's total, a confirmed payment goes on to the finish-sale operation,
// and an empty bill opens nothing.

#include <QDialog>

#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/payment_operations.h"
#include "screen_fixture.h"

namespace {

using PaymentScreenTest = ScreenTest;

TEST_P(PaymentScreenTest, CashCommandPaysTheScreensBill)
{
    open();
    QStringList dialogs;
    InstallPaymentCommands(screen->Session(), [&](QDialog& dialog) {
        auto& cash = dynamic_cast<CDlgPosCash&>(dialog);
        dialogs << QString::number(cash.m_Entry.amountDue, 'f', 2);
        cash.m_Entry.cash = 500;
        return int(QDialog::Accepted);
    });
    int finished = 0;
    screen->Session().Operations().FinishSale = [&] { ++finished; };

    type("04");
    EXPECT_TRUE(dialogs.isEmpty());

    type("2*p01002**");
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 0);
    screen->Session().Sale().bill().PromotionsApplied = true;
    type("04");
    EXPECT_EQ(dialogs, QStringList{QString::number(total, 'f', 2)});
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(screen->Session().Payment().m_CashAmount, 500.0);
}

INSTANTIATE_SCREEN_TEST(PaymentScreenTest);

}  // namespace
