// The payment commands wired into the sale screen's session: "04" on a bill opens the cash
// dialog with the bill's total, a confirmed payment goes on to the finish-sale operation,
// and an empty bill opens nothing, nor a bill the save would refuse whatever is paid; a
// coupon taken stays off the large display.

#include <QDialog>
#include <functional>

#include "framework/forms/number_static.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/payment_operations.h"
#include "posting/screens/dlg_coupon.h"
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

// A bill the save would refuse whatever is paid takes no payment: the cash dialog never
// opens, so no cash is taken for a bill that is then not stored; the till says why.
TEST_P(PaymentScreenTest, ABillTheSaveWouldRefuseTakesNoPayment)
{
    const struct {
        const char* what;
        std::function<void()> before;  // before the screen opens
        std::function<void()> onBill;  // once the item is on the bill
        const char* message;           // the box shown; none: the status line
        const char* statusKey;
    } cases[] = {
        {"no customer", [] {}, [this] { screen->Session().Sale().bill().BillMember.clear(); }, "",
         "MESS_ERROR_NOTARCODE"},
        {"the till's shift closed",
         [this] {
             ASSERT_EQ(app->MainDataSource.Execute("UPDATE TRMCashierShift SET ShiftStatus = 1 WHERE DocNo = 'W0001'"), 1);
         },
         [] {}, "MSG_TILL_NO_OPEN_SHIFT", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        open();
        QStringList opened;
        InstallPaymentCommands(screen->Session(), [&opened](QDialog& dialog) {
            opened << dialog.metaObject()->className();
            return int(QDialog::Rejected);
        });
        type("2*p01002**");
        ASSERT_GT(bill().totals().Grand, 0);
        screen->Session().Sale().bill().PromotionsApplied = true;
        c.onBill();
        for (const char* pay : {"04", "05", "06", "09"}) {
            messages.clear();
            type(pay);
            EXPECT_TRUE(opened.isEmpty()) << pay << " " << opened.join(" ").toStdString();
            EXPECT_EQ(messages, *c.message ? QStringList{c.message} : QStringList{}) << pay;
            if (*c.statusKey)
                EXPECT_TRUE(status().contains(c.statusKey)) << pay << " " << status().toStdString();
        }
    }
}

// A coupon taken leaves the large display on what is still to pay. The chocolate bar is
// priced by the whole bill's quantity, and two bars are below its promotion's three, so
// the promotion pass the cashier agrees to at the first payment works the bill's totals
// out again before every payment after it, the card's too; the display stays on what is
// left.
TEST_P(PaymentScreenTest, TheLargeDisplayKeepsTheCouponWhenTheCardDialogOpens)
{
    open();
    type("2*p06004**");
    type("3*p01002**");
    ASSERT_EQ(bill().line(0).PromoType.trimmed(), "1") << "an item priced by the bill's quantity";
    QStringList shown;
    InstallPaymentCommands(screen->Session(), [&](QDialog& dialog) {
        if (auto* coupon = dynamic_cast<CDlgCoupon*>(&dialog)) {
            coupon->AddCouponRow("1", "GC50", "00999", "", "020", 1, 0, 50, -1);
            coupon->OnOK();
            return coupon->result();
        }
        shown << QString::fromLatin1(dialog.metaObject()->className()) + " " + screen->TotalDisplay()->GetValueText();
        return int(QDialog::Rejected);
    });
    type("06");
    ASSERT_DOUBLE_EQ(screen->Session().Payment().m_CouponAmount, 50.0) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages.count("MESS_PROCESS_PROMOTION"), 1);
    ASSERT_NE(bill().line(0).P.trimmed(), "1") << "still below the promotion, so the pass prices it again";
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 50);
    const QString left = NumberDisplayText(total - 50, 2);
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), left);

    int totalsWorkedOut = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&screen->Session().Sale().bill(), &CPosBill::totalsChanged, [&] { ++totalsWorkedOut; });
    type("05");
    QObject::disconnect(counting);
    EXPECT_GT(totalsWorkedOut, 0) << "the promotion pass before the card worked the totals out again";
    EXPECT_DOUBLE_EQ(bill().totals().Grand, total);
    EXPECT_EQ(shown, QStringList{"CDlgPosCreditCard " + left});
    EXPECT_EQ(screen->TotalDisplay()->GetValueText(), left);
}

INSTANTIATE_SCREEN_TEST(PaymentScreenTest);

}  // namespace
