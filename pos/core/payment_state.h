#pragma once
// What the cashier has taken for the open bill: filled by the payment commands and the tender
// dialog, read when the sale is saved, cleared when the next bill starts.

#include <QString>

#include "platform/db/amount_columns.h"
#include "pos/core/payment_records.h"

struct CPosPaymentState {
    double m_CashAmount = 0.0;      // cash received
    double m_CouponAmount = 0.0;    // total of the coupon payments
    double m_CardAmount = 0.0;      // put on the card, card charge included
    double m_CardBaseAmount = 0.0;  // put on the card, charge excluded
    double m_ChargeAmount = 0.0;    // the card charge
    // As the last payment dialog returned them.
    double m_AmountDue = 0.0;
    double m_ItemsAmount = 0.0;     // items total before the bill discount
    double m_AfterDiscount = 0.0;   // after the bill discount
    double m_ReceivedAmount = 0.0;  // cash + card + coupon
    double m_ChangeAmount = 0.0;
    double m_DiscountAmount = 0.0;  // bill discount amount
    QString m_BillDiscountWord;
    double m_RoundingDiff = 0.0;  // the bill's rounding with what cutting the change kept
    double m_PointBase1 = 0.0;    // line amounts earning points of kind 1, summed while saving
    double m_PointBase2 = 0.0;    // likewise for kind 2

    // The card as the card dialog or the tender's card page last returned it.
    QString m_CardType;
    QString m_CardNo;
    QString m_ApproveNo;
    QString m_SettleDate;
    QString m_ChargeWord;
    QString m_BankCode;
    QString m_BankBranch;
    int m_IncludeCharge = 0;  // 1 once a card dialog or the tender dialog ended with OK

    CCardPaymentList m_Cards;
    CCouponPaymentList m_Coupons;

    void Clear() { *this = CPosPaymentState(); }
};

// What the payment commands read of the open bill (CTillSession::PaymentBill).
struct CPaymentBill {
    double AmountToPay = 0.0;  // what the large display shows to pay; 0 or less: nothing to pay
    double Total = 0.0;        // the bill total, as the total box shows it
    bool BillOpen = false;     // a new bill is being entered
    QString WorkDateText;      // the work date as the screen shows it
    // The most cash the shift's till can still keep (ShiftCashRoom): a cash field refuses more.
    double CashRoom = zoledb::kKeptSumLimit;
};
