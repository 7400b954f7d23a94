/*
 * Runs the payment dialogs of the sale, each command along one path. It refuses a bill with
 * nothing to pay, fills a dialog from the bill and the shared payment state, and runs it through
 * the runner. An accepted dialog is copied back into that state before the finish callback runs,
 * because the callback takes no arguments and is handed no figures. A command returns true only
 * after that callback has run; false means there was nothing to pay or the dialog was not
 * accepted.
 */
#include "pos/payment_commands.h"

#include <QDialog>

#include "framework/amount_helpers.h"
#include "posting/dlg_coupon.h"
#include "pos/dlg_pos_cash.h"
#include "pos/dlg_pos_credit_card.h"
#include "pos/dlg_tender.h"
#include "pos/dlg_tender_card.h"
#include "pos/dlg_tender_cash.h"
#include "pos/dlg_tender_coupon.h"

namespace {

// Nothing to pay while the large display shows 0 or less.
bool HasAmountToPay(const CPaymentBill& bill)
{
    // Works on a copy, since the commas have to go before the text is read as a number: "1,250.00"
    // becomes "1250.00" and passes, while "0.00" does not. The test follows the displayed text,
    // not bill.Total.
    QString shown = bill.TotalDisplayText;
    shown.remove(QLatin1Char(','));
    return AmountFromText(shown, 5, false) > 0.0;
}

}  // namespace

// finishSale must hold a callable, because the commands call it without testing it first. The
// runner may be left empty.
CPaymentCommands::CPaymentCommands(CPosPaymentState& state, std::function<void()> finishSale, DialogRunner runner)
    : m_State(state), m_FinishSale(std::move(finishSale)), m_Runner(std::move(runner))
{
    // Without a runner the dialogs run modally through exec(). A caller that passes its own can
    // answer them without showing a window, as long as it returns QDialog::Accepted for a taken
    // payment.
    if (!m_Runner)
        m_Runner = [](QDialog& dialog) { return dialog.exec(); };
}

bool CPaymentCommands::Confirmed(QDialog& dialog) const { return m_Runner(dialog) == QDialog::Accepted; }

// The received amount is derived, so this has to run again after any of its three parts changes.
// Cash 100, card 50 and coupons 20 give 170.
void CPaymentCommands::ReceivedFromParts()
{
    m_State.m_ReceivedAmount = m_State.m_CashAmount + m_State.m_CardAmount + m_State.m_CouponAmount;
}

// Takes cash through the cash dialog, which also settles the bill discount and the change.
bool CPaymentCommands::PayCash(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    CDlgPosCash dialog;
    // Must come before the received amount is handed to the dialog below, so that it includes card
    // and coupon amounts already taken.
    ReceivedFromParts();
    // The figures start from the full bill total; an accepted dialog replaces all three with its
    // own, which may have a discount taken off.
    m_State.m_ItemsAmount = m_State.m_AfterDiscount = m_State.m_AmountDue = bill.Total;

    dialog.m_CardBaseAmount = m_State.m_CardBaseAmount;
    dialog.m_CouponAmount = m_State.m_CouponAmount;
    dialog.m_AmountDue = bill.Total;
    dialog.m_ReceivedAmount = m_State.m_ReceivedAmount;
    dialog.m_ChangeAmount = m_State.m_ChangeAmount;
    dialog.m_DiscountWord = m_State.m_BillDiscountWord;
    dialog.m_DiscountAmount = m_State.m_DiscountAmount;
    dialog.m_CashAmount = m_State.m_CashAmount;
    dialog.m_ItemsAmount = bill.Total;
    dialog.m_SumAmount = bill.Total;
    if (!Confirmed(dialog))
        return false;

    // The received amount is taken as the dialog worked it out and is not summed again here,
    // unlike in PayCard and PayCoupon.
    m_State.m_AmountDue = dialog.m_AmountDue;
    m_State.m_ReceivedAmount = dialog.m_ReceivedAmount;
    m_State.m_ChangeAmount = dialog.m_ChangeAmount;
    m_State.m_DiscountAmount = dialog.m_DiscountAmount;
    m_State.m_CashAmount = dialog.m_CashAmount;
    m_State.m_ItemsAmount = dialog.m_ItemsAmount;
    m_State.m_AfterDiscount = dialog.m_SumAmount;
    m_State.m_BillDiscountWord = dialog.m_DiscountWord;
    m_FinishSale();
    return true;
}

// Takes card payments through the card dialog, which works on a list of cards and on a single set
// of card fields beside it.
bool CPaymentCommands::PayCard(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    CDlgPosCreditCard dialog;
    // On a bill being entered the dialog proposes what cash and coupons leave to pay.
    const double cardBaseBefore = m_State.m_CardBaseAmount;
    // A total of 500 with 200 in cash and 50 in coupons proposes 250. When the bill is not open,
    // the base amount already in the state is proposed as it stands.
    if (bill.BillOpen)
        m_State.m_CardBaseAmount = bill.Total - m_State.m_CashAmount - m_State.m_CouponAmount;

    // The dialog gets a pointer to this copy, so rows added or removed in a cancelled dialog never
    // reach the state's own list.
    CCardPaymentList cards = m_State.m_Cards;
    dialog.m_AmountDue = m_State.m_AmountDue;
    dialog.m_IncludeCharge = m_State.m_IncludeCharge;
    dialog.m_CardType = m_State.m_CardType;
    dialog.m_CardNo = m_State.m_CardNo;
    dialog.m_CardAmount = m_State.m_CardAmount;
    dialog.m_CardBaseAmount = m_State.m_CardBaseAmount;
    dialog.m_ApproveNo = m_State.m_ApproveNo;
    dialog.m_SettleDate = m_State.m_SettleDate;
    dialog.m_ChargeAmount = m_State.m_ChargeAmount;
    dialog.m_ChargeWord = m_State.m_ChargeWord;
    dialog.m_BankCode = m_State.m_BankCode;
    dialog.m_BankBranch = m_State.m_BankBranch;
    dialog.m_Cards = &cards;
    if (!Confirmed(dialog)) {
        // The proposal was written into the state before the dialog ran, so a cancel has to put
        // the earlier base amount back; otherwise later dialogs would count it as a card payment.
        m_State.m_CardBaseAmount = cardBaseBefore;
        return false;
    }

    m_State.m_AmountDue = dialog.m_AmountDue;
    m_State.m_IncludeCharge = dialog.m_IncludeCharge;
    m_State.m_CardType = dialog.m_CardType;
    m_State.m_CardNo = dialog.m_CardNo;
    m_State.m_CardAmount = dialog.m_CardAmount;
    m_State.m_CardBaseAmount = dialog.m_CardBaseAmount;
    m_State.m_ApproveNo = dialog.m_ApproveNo;
    m_State.m_SettleDate = dialog.m_SettleDate;
    m_State.m_ChargeAmount = dialog.m_ChargeAmount;
    m_State.m_ChargeWord = dialog.m_ChargeWord;
    m_State.m_BankCode = dialog.m_BankCode;
    m_State.m_BankBranch = dialog.m_BankBranch;
    m_State.m_Cards = cards;
    // Has to follow the copying of the new card amount, and to precede the finish callback, which
    // would otherwise find the old sum.
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

// Takes coupons through the coupon dialog. The state is not touched until the dialog is accepted,
// so a cancel has nothing to undo.
bool CPaymentCommands::PayCoupon(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    CDlgCoupon dialog;
    dialog.AmountDue = bill.Total;
    dialog.OtherAmount = m_State.m_CardBaseAmount;
    dialog.BillDate = bill.WorkDateText;
    if (!Confirmed(dialog))
        return false;

    // The rows and their total come from the same dialog and must be replaced together, or the
    // stored coupons would no longer add up to the amount counted as received.
    m_State.m_Coupons = dialog.CouponRows();
    m_State.m_CouponAmount = dialog.CouponTotal;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

// Takes cash, card and coupons in one dialog with a page for each. The pages are filled from the
// same state as the single dialogs, so payments already entered show up here too.
bool CPaymentCommands::OpenTender(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    const double total = bill.Total;
    CDlgTender dialog;
    dialog.m_AmountDue = total;
    dialog.m_Cash = m_State.m_CashAmount;
    dialog.m_Charge = m_State.m_ChargeAmount;
    dialog.m_CardAmount = m_State.m_CardBaseAmount;

    ReceivedFromParts();
    m_State.m_ItemsAmount = m_State.m_AfterDiscount = m_State.m_AmountDue = total;

    // The pages are held by reference: the values set here are the ones the dialog works with, and
    // the same names give the cashier's entries after it closes. They must not be used once the
    // dialog is gone.
    CDlgTenderCash& cash = dialog.CashPage();
    cash.m_AmountDue = total;
    cash.m_TotalReceived = m_State.m_ReceivedAmount;
    cash.m_Change = m_State.m_ChangeAmount;
    cash.m_DiscountWord = m_State.m_BillDiscountWord;
    cash.m_DiscountAmount = m_State.m_DiscountAmount;
    cash.m_Cash = m_State.m_CashAmount;
    cash.m_ItemsAmount = total;
    cash.m_AfterDiscount = total;

    CDlgTenderCard& card = dialog.CardPage();
    card.m_BillTotal = card.m_AmountDue = total;
    card.m_IncludeCharge = m_State.m_IncludeCharge;
    card.m_CardType = m_State.m_CardType;
    card.m_CardNo = m_State.m_CardNo;
    // m_CardAmount is the card amount with the charge and m_CardBaseAmount the one without it;
    // swapping them would count the charge twice or lose it.
    card.m_AmountWithCharge = m_State.m_CardAmount;
    card.m_BaseAmount = m_State.m_CardBaseAmount;
    card.m_ApproveNo = m_State.m_ApproveNo;
    card.m_SettleDate = m_State.m_SettleDate;
    card.m_ChargeAmount = m_State.m_ChargeAmount;
    card.m_ChargeWord = m_State.m_ChargeWord;
    card.m_BankCode = m_State.m_BankCode;
    card.m_BankBranch = m_State.m_BankBranch;
    card.m_CouponAmount = m_State.m_CouponAmount;
    card.m_Cards = m_State.m_Cards;

    CDlgTenderCoupon& coupon = dialog.CouponPage();
    coupon.AmountDue = total;
    coupon.CouponList = &m_State.m_Coupons;
    coupon.OtherAmount = m_State.m_CardBaseAmount;
    coupon.BillDate = bill.WorkDateText;
    if (!Confirmed(dialog))
        return false;

    m_State.m_AmountDue = cash.m_AmountDue;
    m_State.m_ReceivedAmount = cash.m_TotalReceived;
    m_State.m_ChangeAmount = cash.m_Change;
    m_State.m_DiscountAmount = cash.m_DiscountAmount;
    m_State.m_CashAmount = cash.m_Cash;
    m_State.m_ItemsAmount = cash.m_ItemsAmount;
    m_State.m_AfterDiscount = cash.m_AfterDiscount;
    m_State.m_BillDiscountWord = cash.m_DiscountWord;

    m_State.m_AmountDue = card.m_AmountDue;
    m_State.m_IncludeCharge = card.m_IncludeCharge;
    m_State.m_CardType = card.m_CardType;
    m_State.m_CardNo = card.m_CardNo;
    m_State.m_CardAmount = card.m_AmountWithCharge;
    m_State.m_CardBaseAmount = card.m_BaseAmount;
    m_State.m_ApproveNo = card.m_ApproveNo;
    m_State.m_SettleDate = card.m_SettleDate;
    m_State.m_ChargeAmount = card.m_ChargeAmount;
    m_State.m_ChargeWord = card.m_ChargeWord;
    m_State.m_BankCode = card.m_BankCode;
    m_State.m_BankBranch = card.m_BankBranch;
    m_State.m_Cards = card.m_Cards;

    m_State.m_Coupons = coupon.CouponRows();
    m_State.m_CouponAmount = coupon.CouponTotal;
    // Replaces the received amount copied from the cash page with the sum of all three pages, so
    // it must wait until the coupon total is stored.
    ReceivedFromParts();
    m_FinishSale();
    return true;
}
