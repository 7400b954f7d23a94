#include "pos/screens/payment_commands.h"

#include <QDialog>

#include "posting/screens/dlg_coupon.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_credit_card.h"
#include "pos/screens/dlg_tender.h"
#include "pos/screens/dlg_tender_card.h"
#include "pos/screens/dlg_tender_cash.h"
#include "pos/screens/dlg_tender_coupon.h"

namespace {

// Nothing to pay while the large display shows 0 or less.
bool HasAmountToPay(const CPaymentBill& bill) { return bill.AmountToPay > 0.0; }

// A payment dialog is filled from the state and, after OK, its fields are copied back the other way.
enum class Copy { ToDialog, ToState };

template <class T>
void copyField(T& state, T& dialog, Copy way)
{
    if (way == Copy::ToDialog)
        dialog = state;
    else
        state = dialog;
}

// The cash fields of a dialog; the quick cash dialog and the tender's cash page name them differently.
struct CashFields {
    double& amountDue;
    double& received;
    double& change;
    QString& discountWord;
    double& discountAmount;
    double& cash;
    double& itemsAmount;
    double& afterDiscount;
};

void copyCash(CPosPaymentState& state, const CashFields& dialog, Copy way)
{
    copyField(state.m_AmountDue, dialog.amountDue, way);
    copyField(state.m_ReceivedAmount, dialog.received, way);
    copyField(state.m_ChangeAmount, dialog.change, way);
    copyField(state.m_BillDiscountWord, dialog.discountWord, way);
    copyField(state.m_DiscountAmount, dialog.discountAmount, way);
    copyField(state.m_CashAmount, dialog.cash, way);
    copyField(state.m_ItemsAmount, dialog.itemsAmount, way);
    copyField(state.m_AfterDiscount, dialog.afterDiscount, way);
}

// The card fields of a dialog; the card dialog and the tender's card page name them differently.
struct CardFields {
    double& amountDue;
    int& includeCharge;
    QString& cardType;
    QString& cardNo;
    double& withCharge;
    double& baseAmount;
    QString& approveNo;
    QString& settleDate;
    double& chargeAmount;
    QString& chargeWord;
    QString& bankCode;
    QString& bankBranch;
};

void copyCard(CPosPaymentState& state, const CardFields& dialog, Copy way)
{
    copyField(state.m_AmountDue, dialog.amountDue, way);
    copyField(state.m_IncludeCharge, dialog.includeCharge, way);
    copyField(state.m_CardType, dialog.cardType, way);
    copyField(state.m_CardNo, dialog.cardNo, way);
    copyField(state.m_CardAmount, dialog.withCharge, way);
    copyField(state.m_CardBaseAmount, dialog.baseAmount, way);
    copyField(state.m_ApproveNo, dialog.approveNo, way);
    copyField(state.m_SettleDate, dialog.settleDate, way);
    copyField(state.m_ChargeAmount, dialog.chargeAmount, way);
    copyField(state.m_ChargeWord, dialog.chargeWord, way);
    copyField(state.m_BankCode, dialog.bankCode, way);
    copyField(state.m_BankBranch, dialog.bankBranch, way);
}

}  // namespace

CPaymentCommands::CPaymentCommands(CPosPaymentState& state, std::function<void()> finishSale, DialogRunner runner)
    : m_State(state), m_FinishSale(std::move(finishSale)), m_Runner(std::move(runner))
{
    if (!m_Runner)
        m_Runner = [](QDialog& dialog) { return dialog.exec(); };
}

bool CPaymentCommands::Confirmed(QDialog& dialog) const { return m_Runner(dialog) == QDialog::Accepted; }

void CPaymentCommands::ReceivedFromParts()
{
    m_State.m_ReceivedAmount = m_State.m_CashAmount + m_State.m_CardAmount + m_State.m_CouponAmount;
}

bool CPaymentCommands::PayCash(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    CDlgPosCash dialog;
    ReceivedFromParts();
    m_State.m_ItemsAmount = m_State.m_AfterDiscount = m_State.m_AmountDue = bill.Total;

    dialog.m_CardBaseAmount = m_State.m_CardBaseAmount;
    dialog.m_CouponAmount = m_State.m_CouponAmount;
    const CashFields fields{dialog.m_AmountDue,     dialog.m_ReceivedAmount, dialog.m_ChangeAmount,
                            dialog.m_DiscountWord,  dialog.m_DiscountAmount, dialog.m_CashAmount,
                            dialog.m_ItemsAmount,   dialog.m_SumAmount};
    copyCash(m_State, fields, Copy::ToDialog);
    if (!Confirmed(dialog))
        return false;

    copyCash(m_State, fields, Copy::ToState);
    m_FinishSale();
    return true;
}

bool CPaymentCommands::PayCard(const CPaymentBill& bill)
{
    if (!HasAmountToPay(bill))
        return false;
    CDlgPosCreditCard dialog;
    // On a bill being entered the dialog proposes what cash and coupons leave to pay.
    const double cardBaseBefore = m_State.m_CardBaseAmount;
    if (bill.BillOpen)
        m_State.m_CardBaseAmount = bill.Total - m_State.m_CashAmount - m_State.m_CouponAmount;

    CCardPaymentList cards = m_State.m_Cards;
    const CardFields fields{dialog.m_AmountDue,  dialog.m_IncludeCharge, dialog.m_CardType,
                            dialog.m_CardNo,     dialog.m_CardAmount,    dialog.m_CardBaseAmount,
                            dialog.m_ApproveNo,  dialog.m_SettleDate,    dialog.m_ChargeAmount,
                            dialog.m_ChargeWord, dialog.m_BankCode,      dialog.m_BankBranch};
    copyCard(m_State, fields, Copy::ToDialog);
    dialog.m_Cards = &cards;
    if (!Confirmed(dialog)) {
        m_State.m_CardBaseAmount = cardBaseBefore;
        return false;
    }

    copyCard(m_State, fields, Copy::ToState);
    m_State.m_Cards = cards;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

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

    m_State.m_Coupons = dialog.CouponRows();
    m_State.m_CouponAmount = dialog.CouponTotal;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}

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

    CDlgTenderCash& cash = dialog.CashPage();
    const CashFields cashFields{cash.m_AmountDue,    cash.m_TotalReceived,  cash.m_Change,
                                cash.m_DiscountWord, cash.m_DiscountAmount, cash.m_Cash,
                                cash.m_ItemsAmount,  cash.m_AfterDiscount};
    copyCash(m_State, cashFields, Copy::ToDialog);

    CDlgTenderCard& card = dialog.CardPage();
    card.m_BillTotal = total;
    const CardFields cardFields{card.m_AmountDue,  card.m_IncludeCharge,    card.m_CardType,
                                card.m_CardNo,     card.m_AmountWithCharge, card.m_BaseAmount,
                                card.m_ApproveNo,  card.m_SettleDate,       card.m_ChargeAmount,
                                card.m_ChargeWord, card.m_BankCode,         card.m_BankBranch};
    copyCard(m_State, cardFields, Copy::ToDialog);
    card.m_CouponAmount = m_State.m_CouponAmount;
    card.m_Cards = m_State.m_Cards;

    CDlgTenderCoupon& coupon = dialog.CouponPage();
    coupon.AmountDue = total;
    coupon.CouponList = &m_State.m_Coupons;
    coupon.OtherAmount = m_State.m_CardBaseAmount;
    coupon.BillDate = bill.WorkDateText;
    if (!Confirmed(dialog))
        return false;

    // Both pages carry the amount due: the card page's, copied last, is kept.
    copyCash(m_State, cashFields, Copy::ToState);
    copyCard(m_State, cardFields, Copy::ToState);
    m_State.m_Cards = card.m_Cards;

    m_State.m_Coupons = coupon.CouponRows();
    m_State.m_CouponAmount = coupon.CouponTotal;
    ReceivedFromParts();
    m_FinishSale();
    return true;
}
