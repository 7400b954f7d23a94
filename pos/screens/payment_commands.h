#pragma once
// The till's four ways of taking payment for the open bill: cash, card, coupons, or all
// three in the tender dialog. Each copies the bill's payment state into its dialog, runs
// it, copies the values back only when the cashier confirms, and then hands the bill to
// the finish-sale step, which alone decides whether the bill is paid. Nothing is written
// to the database here. The dialogs run through a runner, so tests answer for the cashier.

#include <QString>
#include <functional>

#include "pos/core/payment_state.h"

class QDialog;

class CPaymentCommands {
public:
    // Runs a dialog modally and answers its result (exec() unless a test answers).
    using DialogRunner = std::function<int(QDialog& dialog)>;

    CPaymentCommands(CPosPaymentState& state, std::function<void()> finishSale, DialogRunner runner = {});
    // Asked before a dialog takes a payment: a bill the save would refuse whatever is paid
    // is refused before the cash is taken (false: no dialog; the check said why).
    void SetPaymentCheck(std::function<bool()> check) { m_PaymentCheck = std::move(check); }

    // Each answers true when the cashier confirmed and the bill went on to the finish-sale
    // step. A bill that leaves nothing to pay opens no dialog.
    bool PayCash(const CPaymentBill& bill);
    bool PayCard(const CPaymentBill& bill);
    bool PayCoupon(const CPaymentBill& bill);
    bool OpenTender(const CPaymentBill& bill);

private:
    bool Confirmed(QDialog& dialog) const;
    // The bill leaves something to pay and passes the payment check.
    bool MayPay(const CPaymentBill& bill) const;
    void ReceivedFromParts();

    CPosPaymentState& m_State;
    std::function<void()> m_FinishSale;
    DialogRunner m_Runner;
    std::function<bool()> m_PaymentCheck;
};
