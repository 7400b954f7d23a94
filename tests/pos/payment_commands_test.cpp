// The payment commands: what each copies into its dialog, that only a confirmed dialog
// changes the bill's payment state (and finishes the sale), and that a bill with nothing
// to pay opens no dialog.

#include <gtest/gtest.h>

#include "framework/core/amount_helpers.h"
#include "payment_fixture.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/dlg_tender.h"
#include "pos/screens/dlg_tender_card.h"
#include "pos/screens/dlg_tender_cash.h"
#include "pos/screens/dlg_tender_coupon.h"
#include "pos/screens/payment_commands.h"
#include "posting/screens/dlg_coupon.h"

namespace {

// Each test fills state as the bill stands, runs one command and then checks three things: what
// state holds, how many dialogs ran and whether the finish callback fired. GoogleTest builds a new
// fixture object for each test, so the counters start at 0 and state starts at its defaults.
class PaymentCommandsTest : public PaymentTest {
protected:
    // The commands with a runner that lets the test play the cashier; the dialog counts as
    // confirmed when the test closed it accepted.
    template <typename Dialog>
    CPaymentCommands commandsActing(const std::function<void(Dialog&)>& act)
    {
        // The callbacks capture this, so the returned commands must not be used after the fixture
        // is gone. act is captured by value because callers pass a temporary lambda that ends
        // before the command runs.
        return CPaymentCommands(
            state, [this] { ++finished; },
            [this, act](QDialog& dialog) {
                ++dialogsRun;
                // A cast to a reference throws std::bad_cast on a mismatch, so a command that
                // opens another kind of dialog fails the test here instead of running act on the
                // wrong type.
                auto& typed = dynamic_cast<Dialog&>(dialog);
                // Shown before act runs, so the test meets the dialog after its opening work, as a
                // cashier would. Being visible is also what the check after act relies on.
                typed.show();
                act(typed);
                // A dialog that act leaves open counts as cancelled, so a save that was refused,
                // or an act that only reads members, cannot pass for a confirmation. This has to
                // be asked before hide(), which would make every dialog look closed.
                const int result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
                dialog.hide();
                return result;
            });
    }

    // An open bill with nothing paid yet: what is left to pay equals the total. Tests where the
    // two must differ change the fields afterwards.
    static CPaymentBill bill(double total)
    {
        CPaymentBill bill;
        bill.AmountToPay = total;
        bill.Total = total;
        bill.BillOpen = true;
        // The coupon dialog and the tender's coupon page are expected to receive exactly this text
        // as their BillDate.
        bill.WorkDateText = QStringLiteral("15/06/2569");
        return bill;
    }

    CPosPaymentState state;
    int finished = 0;
    int dialogsRun = 0;
};

TEST_P(PaymentCommandsTest, NothingToPayOpensNoDialog)
{
    // Cash already on the bill makes an early copy visible: had a command worked out the received
    // amount before checking for something to pay, m_ReceivedAmount would be 7 below, not 0.
    state.m_CashAmount = 7;
    CPaymentCommands commands(
        state, [this] { ++finished; },
        [this](QDialog&) {
            ++dialogsRun;
            // The runner would confirm any dialog, so one opened by mistake is counted in
            // dialogsRun and could also finish the sale.
            return int(QDialog::Accepted);
        });
    for (const double shown : {0.0, -5.0}) {
        CPaymentBill empty = bill(0);
        empty.AmountToPay = shown;
        empty.Total = 100;  // what is left to pay decides, not the total
        EXPECT_FALSE(commands.PayCash(empty));
        EXPECT_FALSE(commands.PayCard(empty));
        EXPECT_FALSE(commands.PayCoupon(empty));
        EXPECT_FALSE(commands.OpenTender(empty));
    }
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 0.0);
    EXPECT_DOUBLE_EQ(state.m_AmountDue, 0.0);
}

// The room the shift's till has left reaches the cash field of both dialogs that take cash.
TEST_P(PaymentCommandsTest, TheShiftsCashRoomReachesTheCashDialogs)
{
    CPaymentBill roomy = bill(100);
    roomy.CashRoom = 12345;
    double cashRoom = 0;
    double tenderRoom = 0;
    // act only reads the member and leaves the dialog open, so the runner reports Rejected and the
    // bill is not paid. The value is copied out because it is read while the dialog is running.
    commandsActing<CDlgPosCash>([&](CDlgPosCash& dialog) { cashRoom = dialog.m_CashRoom; }).PayCash(roomy);
    commandsActing<CDlgTender>([&](CDlgTender& dialog) { tenderRoom = dialog.m_CashRoom; }).OpenTender(roomy);
    EXPECT_DOUBLE_EQ(cashRoom, 12345);
    EXPECT_DOUBLE_EQ(tenderRoom, 12345);
}

// Cancel keeps only what the command set before the dialog: received = card + coupons +
// cash and the totals at the bill total.
TEST_P(PaymentCommandsTest, CashDialogGetsThePaymentAndCancelKeepsIt)
{
    // The card amount with its charge is what counts as received: 31.5 + 10 + 20 = 61.5. The base
    // of 30 would give 60, so the two card figures differ on purpose.
    state.m_CashAmount = 20;
    state.m_CardAmount = 31.5;
    state.m_CardBaseAmount = 30;
    state.m_CouponAmount = 10;
    state.m_ChangeAmount = 2;
    state.m_DiscountAmount = 3;
    state.m_BillDiscountWord = QStringLiteral("3");
    auto commands = commandsActing<CDlgPosCash>([](CDlgPosCash& dialog) {
        EXPECT_DOUBLE_EQ(dialog.m_CardBaseAmount, 30.0);
        EXPECT_DOUBLE_EQ(dialog.m_CouponAmount, 10.0);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.amountDue, 90.0);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.received, 61.5);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.change, 2.0);
        EXPECT_EQ(dialog.m_Entry.discountWord, QStringLiteral("3"));
        EXPECT_DOUBLE_EQ(dialog.m_Entry.discountAmount, 3.0);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.cash, 20.0);
        EXPECT_DOUBLE_EQ(dialog.m_Entry.items, 90.0);
        // The discount of 3 is handed over beside the totals but not taken off them: items,
        // afterDiscount and amountDue are each 90, even after the dialog has been shown.
        EXPECT_DOUBLE_EQ(dialog.m_Entry.afterDiscount, 90.0);
        // This 500 must stay in the dialog: after the reject, m_CashAmount is still 20 and the
        // change still 2.
        dialog.m_CashField->SetData(QStringLiteral("500"));
        dialog.OnCashChanged();
        dialog.reject();
    });
    EXPECT_FALSE(commands.PayCash(bill(90)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 61.5);
    EXPECT_DOUBLE_EQ(state.m_ItemsAmount, 90.0);
    EXPECT_DOUBLE_EQ(state.m_AfterDiscount, 90.0);
    EXPECT_DOUBLE_EQ(state.m_AmountDue, 90.0);
    EXPECT_DOUBLE_EQ(state.m_CashAmount, 20.0);
    EXPECT_DOUBLE_EQ(state.m_ChangeAmount, 2.0);
    EXPECT_EQ(state.m_BillDiscountWord, QStringLiteral("3"));
}

// Saved through the dialog: the cash as typed, the received cash cut to the quarter baht
// and the change from it.
TEST_P(PaymentCommandsTest, SavedCashComesBackAsTheDialogWorkedItOut)
{
    auto commands = commandsActing<CDlgPosCash>([](CDlgPosCash& dialog) {
        dialog.m_CashField->SetData(QStringLiteral("100.10"));
        dialog.OnCashChanged();
        dialog.OnSave();
    });
    ASSERT_TRUE(commands.PayCash(bill(90)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(finished, 1);
    // Three figures from one entry: the cash stays 100.10 as typed, the received amount drops to
    // 100.00, and the change is 100.00 - 90.00 = 10.00, not 10.10.
    EXPECT_DOUBLE_EQ(state.m_CashAmount, 100.10);
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 100.0);
    EXPECT_DOUBLE_EQ(state.m_ChangeAmount, 10.0);
    EXPECT_DOUBLE_EQ(state.m_AmountDue, 90.0);
    EXPECT_DOUBLE_EQ(state.m_AfterDiscount, 90.0);
    EXPECT_DOUBLE_EQ(state.m_DiscountAmount, 0.0);
}

// On a bill being entered the card dialog proposes what cash and coupons leave; Cancel
// puts the card amount back and leaves the cards as they were.
TEST_P(PaymentCommandsTest, CardDialogProposesTheRestAndCancelPutsItBack)
{
    const CCardPaymentList cards = {CCardPayment("CR", "", 0, "4111", "", 40, 40, "", "", "")};
    state.m_Cards = cards;
    state.m_CardBaseAmount = 40;
    state.m_CashAmount = 30;
    auto commands = commandsActing<CDlgPosCreditCard>([](CDlgPosCreditCard& dialog) {
        // 100 to pay less 30 cash and no coupons proposes 70. The 40 already on the card is not
        // subtracted, since the proposal takes its place.
        EXPECT_DOUBLE_EQ(AmountFromText(dialog.m_AmountField->GetData(), 2, false), 70.0);
        // A failed ASSERT returns from this lambda only. The dialog is then still open, so the
        // runner reports it as cancelled.
        ASSERT_NE(dialog.m_Cards, nullptr);
        // Emptying the list the dialog was given must not empty the bill's: state.m_Cards is
        // compared with the original cards after the cancel.
        dialog.m_Cards->clear();
        dialog.reject();
    });
    EXPECT_FALSE(commands.PayCard(bill(100)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 40.0);
    EXPECT_EQ(state.m_Cards, cards);
    EXPECT_EQ(finished, 0);
}

TEST_P(PaymentCommandsTest, ConfirmedCardDialogRewritesTheCards)
{
    state.m_CashAmount = 30;
    auto commands = commandsActing<CDlgPosCreditCard>([](CDlgPosCreditCard& dialog) {
        dialog.m_CardTypeField->SetComboData(QStringLiteral("CR"));
        dialog.m_CardNoField->SetData(QStringLiteral("4111"));
        dialog.m_AmountField->SetData(QStringLiteral("70"));
        // OnUpdateEntry turns the typed fields into a row of the list, and OnOK then hands the
        // rows back, so the order matters.
        dialog.OnUpdateEntry();
        dialog.OnOK();
    });
    ASSERT_TRUE(commands.PayCard(bill(100)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(state.m_Cards.size(), 1);
    EXPECT_EQ(state.m_Cards.first().m_CardNo, QStringLiteral("4111"));
    // The bill's own card fields name the card taken.
    EXPECT_EQ(state.m_CardType, QStringLiteral("CR"));
    EXPECT_EQ(state.m_CardNo, QStringLiteral("4111"));
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 70.0);
    EXPECT_DOUBLE_EQ(state.m_CardAmount, 70.0);
    EXPECT_EQ(state.m_IncludeCharge, 1);
    // 30 cash plus 70 by card. No charge was added, so the card's base and charged amounts are
    // both 70.
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 100.0);
}

// The coupon dialog starts empty; OK replaces the bill's coupons with the rows that have
// a type.
TEST_P(PaymentCommandsTest, ConfirmedCouponsReplaceTheBillsCoupons)
{
    state.m_Coupons = {CCouponPayment("1", "OLD", "1", "", "", 1, 0, 5, 3),
                       CCouponPayment("1", "OLD", "2", "", "", 1, 0, 5, 4)};
    state.m_CardBaseAmount = 25;
    state.m_CashAmount = 10;
    auto commands = commandsActing<CDlgCoupon>([](CDlgCoupon& dialog) {
        EXPECT_DOUBLE_EQ(dialog.AmountDue, 300.0);
        // Only the card base of 25 is passed as the other amount; the 10 in cash is not part of
        // it.
        EXPECT_DOUBLE_EQ(dialog.OtherAmount, 25.0);
        EXPECT_EQ(dialog.BillDate, QStringLiteral("15/06/2569"));
        EXPECT_EQ(dialog.CouponList, nullptr);
        dialog.AddCouponRow("1", "TC", "00007", "", "001", 1, 0, 100, -1);
        dialog.AddCouponRow("", "", "", "", "", 1, 0, 0, -1);
        dialog.OnOK();
    });
    ASSERT_TRUE(commands.PayCoupon(bill(300))) << messages.join(',').toStdString();
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(state.m_Coupons.size(), 1);
    EXPECT_EQ(state.m_Coupons.first(), CCouponPayment("1", "TC", "00007", "", "001", 1, 0, 100, -1));
    EXPECT_DOUBLE_EQ(state.m_CouponAmount, 100.0);
    // 10 cash + 100 coupon = 110. The card adds nothing because m_CardAmount, which the sum uses,
    // was left at 0; only m_CardBaseAmount was set.
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 110.0);
}

TEST_P(PaymentCommandsTest, CancelledCouponsLeaveTheBillAsItWas)
{
    const CCouponPaymentList coupons = {CCouponPayment("1", "OLD", "1", "", "", 1, 0, 5, 3)};
    state.m_Coupons = coupons;
    state.m_CouponAmount = 5;
    auto commands = commandsActing<CDlgCoupon>([](CDlgCoupon& dialog) {
        dialog.AddCouponRow("1", "TC", "00007", "", "001", 1, 0, 100, -1);
        dialog.reject();
    });
    EXPECT_FALSE(commands.PayCoupon(bill(300)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(state.m_Coupons, coupons);
    EXPECT_DOUBLE_EQ(state.m_CouponAmount, 5.0);
    // Unlike PayCash, PayCoupon does not work out the received amount before its dialog: the
    // bill's coupon of 5 would otherwise show here.
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 0.0);
}

TEST_P(PaymentCommandsTest, TenderPagesGetTheBillsPayment)
{
    state.m_CashAmount = 20;
    state.m_CardAmount = 31.5;
    state.m_CardBaseAmount = 30;
    state.m_ChargeAmount = 1.5;
    state.m_ChargeWord = QStringLiteral("5%");
    state.m_CardType = QStringLiteral("CR");
    state.m_CardNo = QStringLiteral("4111");
    state.m_CouponAmount = 0;
    state.m_IncludeCharge = 1;
    state.m_Cards = {CCardPayment("CR", "5%", 1.5, "4111", "", 30, 31.5, "", "", "")};
    auto commands = commandsActing<CDlgTender>([this](CDlgTender& tender) {
        EXPECT_DOUBLE_EQ(tender.m_AmountDue, 100.0);
        EXPECT_DOUBLE_EQ(tender.m_Cash, 20.0);
        EXPECT_DOUBLE_EQ(tender.m_Charge, 1.5);
        // The tender's m_CardAmount is the base of 30, while the field of the same name in state
        // is 31.5 with the charge.
        EXPECT_DOUBLE_EQ(tender.m_CardAmount, 30.0);
        const CDlgTenderCash& cash = tender.CashPage();
        // 20 cash + 31.5 card with its charge + 0 coupons = 51.5.
        EXPECT_DOUBLE_EQ(cash.m_Entry.received, 51.5);
        EXPECT_DOUBLE_EQ(cash.m_Entry.items, 100.0);
        const CDlgTenderCard& card = tender.CardPage();
        EXPECT_DOUBLE_EQ(card.m_Entry.Card.m_BaseAmount, 30.0);
        EXPECT_DOUBLE_EQ(card.m_Entry.Card.m_AmountWithCharge, 31.5);
        EXPECT_EQ(card.m_Entry.Card.m_CardNo, QStringLiteral("4111"));
        EXPECT_EQ(card.m_Cards, state.m_Cards);
        const CDlgTenderCoupon& coupon = tender.CouponPage();
        EXPECT_DOUBLE_EQ(coupon.AmountDue, 100.0);
        EXPECT_DOUBLE_EQ(coupon.OtherAmount, 30.0);
        // Compared by address: the coupon page points at the bill's own list, where PayCoupon's
        // dialog gets a null CouponList.
        EXPECT_EQ(coupon.CouponList, &state.m_Coupons);
        EXPECT_EQ(coupon.BillDate, QStringLiteral("15/06/2569"));
        tender.reject();
    });
    EXPECT_FALSE(commands.OpenTender(bill(100)));
    EXPECT_EQ(dialogsRun, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(state.m_CardBaseAmount, 30.0);
    // The received amount was worked out before the tender opened, so it stays after the cancel,
    // as with PayCash.
    EXPECT_DOUBLE_EQ(state.m_ReceivedAmount, 51.5);
}

// TEST_P bodies run only for a suite that is instantiated, so a new parameterized fixture in this
// style needs its own line like this.
INSTANTIATE_PAYMENTS_ON_ENGINES(PaymentCommandsTest);

}  // namespace
