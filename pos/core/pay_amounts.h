#pragma once
// The sums of the cash and card dialogs, kept apart from the windows so that the tender
// dialog's pages and the tests work them out the same way.

#include <QString>

#include "pos/core/payment_records.h"

// The items total less the bill discount word ("10%,5", read as typed: ReadTypedDiscountWord;
// a refused word takes nothing), rounded to the quarter baht by the till's AfterDecimalMode.
double NetAfterBillDiscount(double itemsAmount, const QString& discountWord);

// The cash as counted and the change, once the cashier has typed the cash: cash, card
// and coupons are each cut down to their quarter baht first; the change (card + coupon +
// cash - amount due) is not rounded further.
struct CCashCount {
    double Cash = 0.0;
    double Change = 0.0;
};
CCashCount CountCash(double cash, double card, double coupon, double amountDue);

// What the card payments of a bill add up to.
struct CCardTotals {
    double Base = 0.0;     // put on the cards, charges excluded
    double Charges = 0.0;  // the card charges
    double WithCharges() const { return Base + Charges; }
};
CCardTotals SumCards(const CCardPaymentList& cards);
