/*
 * Takes payment for a bill by cash, card, coupons or all three in the tender dialog. Each way
 * follows one path: MayPay decides whether to start, the payment state is copied into a dialog,
 * and only an accepted dialog is copied back before m_FinishSale runs. The result is true when the
 * sale was handed on to be finished, and false when payment was not allowed or the dialog was not
 * accepted. The helpers above the class methods translate between the state and the dialogs'
 * entries.
 */
#include "pos/screens/payment_commands.h"

#include <QDialog>

#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/dlg_tender.h"
#include "pos/screens/dlg_tender_card.h"
#include "pos/screens/dlg_tender_cash.h"
#include "pos/screens/dlg_tender_coupon.h"
#include "posting/screens/dlg_coupon.h"

namespace {

// Nothing to pay while the large display shows 0 or less.
bool HasAmountToPay(const CPaymentBill& bill) { return bill.AmountToPay > 0.0; }

// A cash dialog is given the bill's cash entry and, after OK, gives it back.
CCashEntry cashEntryOf(const CPosPaymentState& state)
{
    CCashEntry entry;
    entry.amountDue = state.m_AmountDue;
    entry.received = state.m_ReceivedAmount;
    entry.change = state.m_ChangeAmount;
    entry.discountWord = state.m_BillDiscountWord;
    entry.discountAmount = state.m_DiscountAmount;
    entry.cash = state.m_CashAmount;
    entry.items = state.m_ItemsAmount;
    entry.afterDiscount = state.m_AfterDiscount;
    return entry;
}

// The mirror of cashEntryOf: a member added to one has to be added to the other, or its value is
// lost on the way in or out of the dialog.
void storeCashEntry(const CCashEntry& entry, CPosPaymentState& state)
{
    state.m_AmountDue = entry.amountDue;
    state.m_ReceivedAmount = entry.received;
    state.m_ChangeAmount = entry.change;
    state.m_BillDiscountWord = entry.discountWord;
    state.m_DiscountAmount = entry.discountAmount;
    state.m_CashAmount = entry.cash;
    state.m_ItemsAmount = entry.items;
    state.m_AfterDiscount = entry.afterDiscount;
}

// Likewise the card dialogs with the bill's card entry.
CCardEntry cardEntryOf(const CPosPaymentState& state)
{
    CCardEntry entry;
    entry.AmountDue = state.m_AmountDue;
    entry.IncludeCharge = state.m_IncludeCharge;
    // The arguments go by position, with several amounts and texts side by side: the base amount
    // comes before the amount with the charge, and swapping them would still compile.
    entry.Card = CCardPayment(state.m_CardType, state.m_ChargeWord, state.m_ChargeAmount, state.m_CardNo,
                              state.m_ApproveNo, state.m_CardBaseAmount, state.m_CardAmount, state.m_BankCode,
                              state.m_BankBranch, state.m_SettleDate);
    return entry;
}

void storeCardEntry(const CCardEntry& entry, CPosPaymentState& state)
{
    const CCardPayment& card = entry.Card;
    state.m_AmountDue = entry.AmountDue;
    state.m_IncludeCharge = entry.IncludeCharge;
    state.m_CardType = card.m_CardType;
    state.m_CardNo = card.m_CardNo;
    state.m_CardAmount = card.m_AmountWithCharge;
    state.m_CardBaseAmount = card.m_BaseAmount;
    state.m_ApproveNo = card.m_ApproveNo;
    state.m_SettleDate = card.m_DueDate;
    state.m_ChargeAmount = card.m_ChargeAmount;
    state.m_ChargeWord = card.m_ChargeWord;
    state.m_BankCode = card.m_BankCode;
    state.m_BankBranch = card.m_BankBranch;
}

}  // namespace

// An empty runner falls back to the dialog's own exec(); a runner passed in can answer in place of
// the cashier. finishSale has no such fallback and must be callable, as every accepted payment
// calls it.
CPaymentCommands::CPaymentCommands(CPosPaymentState& state, std::function<void()> finishSale, DialogRunner runner)
    : m_State(state), m_FinishSale(std::move(finishSale)), m_Runner(std::move(runner))
{
    if (!m_Runner)
        m_Runner = [](QDialog& dialog) { return dialog.exec(); };
}

bool CPaymentCommands::MayPay(const CPaymentBill& bill) const
{
    // The amount is tested first, so the optional payment check does not run when there is nothing
    // to pay. With no check set, the amount alone decides.
    return HasAmountToPay(bill) && (!m_PaymentCheck || m_PaymentCheck());
}

bool CPaymentCommands::Confirmed(QDialog& dialog) const { return m_Runner(dialog) == QDialog::Accepted; }

void CPaymentCommands::ReceivedFromParts()
{
    // The card counts with its charge here: cash 50, a card amount of 103 that includes a charge
    // of 3, and coupons of 20 give 173.
    m_State.m_ReceivedAmount = m_State.m_CashAmount + m_State.m_CardAmount + m_State.m_CouponAmount;
}

bool CPaymentCommands::PayCash(const CPaymentBill& bill)
{
    if (!MayPay(bill))
        return false;
    CDlgPosCash dialog;
    // The received amount and the three totals must be in the state before cashEntryOf copies
    // them, or the dialog would open on the figures of an earlier payment.
    ReceivedFromParts();
    m_State.m_ItemsAmount = m_State.m_AfterDiscount = m_State.m_AmountDue = bill.Total;

    dialog.m_CardBaseAmount = m_State.m_CardBaseAmount;
    dialog.m_CouponAmount = m_State.m_CouponAmount;
    dialog.m_Entry = cashEntryOf(m_State);
    dialog.m_CashRoom = bill.CashRoom;
    if (!Confirmed(dialog))
        return false;

    storeCashEntry(dialog.m_Entry, m_State);
    m_FinishSale();
    return true;
}

bool CPaymentCommands::PayCard(const CPaymentBill& bill)
{
    if (!MayPay(bill))
        return false;
    CDlgPosCreditCard dialog;
    // On a bill being entered the dialog proposes what cash and coupons leave to pay.
    const double cardBaseBefore = m_State.m_CardBaseAmount;
    // With a total of 500, cash of 100 and coupons of 50, the card is offered 350. It goes through
    // the state because cardEntryOf reads it there, so the old value is kept above and put back if
    // the dialog is not accepted.
    if (bill.BillOpen)
        m_State.m_CardBaseAmount = bill.Total - m_State.m_CashAmount - m_State.m_CouponAmount;

    // The dialog works on a copy through its pointer, so card rows changed before a cancel do not
    // reach the bill.
    CCardPaymentList cards = m_State.m_Cards;
    dialog.m_Entry = cardEntryOf(m_State);
    dialog.m_Cards = &cards;
    if (!Confirmed(dialog)) {
        m_State.m_CardBaseAmount = cardBaseBefore;
        return false;
    }

    storeCardEntry(dialog.m_Entry, m_State);
    m_State.m_Cards = cards;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

bool CPaymentCommands::PayCoupon(const CPaymentBill& bill)
{
    if (!MayPay(bill))
        return false;
    CDlgCoupon dialog;
    dialog.AmountDue = bill.Total;
    // The card counts without its charge here, since only the base amount pays towards the bill
    // total.
    dialog.OtherAmount = m_State.m_CardBaseAmount;
    dialog.BillDate = bill.WorkDateText;
    if (!Confirmed(dialog))
        return false;

    m_State.m_Coupons = dialog.CouponRows();
    m_State.m_CouponAmount = dialog.CouponTotal;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

bool CPaymentCommands::OpenTender(const CPaymentBill& bill)
{
    if (!MayPay(bill))
        return false;
    const double total = bill.Total;
    CDlgTender dialog;
    dialog.m_AmountDue = total;
    dialog.m_Cash = m_State.m_CashAmount;
    dialog.m_Charge = m_State.m_ChargeAmount;
    dialog.m_CardAmount = m_State.m_CardBaseAmount;
    dialog.m_CashRoom = bill.CashRoom;

    // As in PayCash, these amounts have to be set before the cash and card pages take their
    // entries from the state.
    ReceivedFromParts();
    m_State.m_ItemsAmount = m_State.m_AfterDiscount = m_State.m_AmountDue = total;

    // The pages belong to the dialog, so these references hold only until it goes out of scope;
    // the results are copied out before the method returns.
    CDlgTenderCash& cash = dialog.CashPage();
    cash.m_Entry = cashEntryOf(m_State);

    CDlgTenderCard& card = dialog.CardPage();
    card.m_Entry = cardEntryOf(m_State);
    card.m_Cards = m_State.m_Cards;

    CDlgTenderCoupon& coupon = dialog.CouponPage();
    coupon.AmountDue = total;
    // Unlike the cards, which are copied into their page, the coupons are passed as a pointer to
    // the state's own list, which must stay in place while the dialog is open.
    coupon.CouponList = &m_State.m_Coupons;
    coupon.OtherAmount = m_State.m_CardBaseAmount;
    coupon.BillDate = bill.WorkDateText;
    if (!Confirmed(dialog))
        return false;

    // Both pages carry the amount due: the card page's, copied last, is kept.
    storeCashEntry(cash.m_Entry, m_State);
    storeCardEntry(card.m_Entry, m_State);
    m_State.m_Cards = card.m_Cards;

    m_State.m_Coupons = coupon.CouponRows();
    m_State.m_CouponAmount = coupon.CouponTotal;
    // Runs after all three parts are stored and replaces the received amount that storeCashEntry
    // took from the cash page, so the state holds the sum of cash, card with charge, and coupons
    // when the sale is finished.
    ReceivedFromParts();
    m_FinishSale();
    return true;
}
