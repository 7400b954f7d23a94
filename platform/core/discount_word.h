#pragma once
// Discount words: "10%,5" takes 10 percent off and then 5 off what remains. Line amounts
// and promotion prices read a stored word through ApplyDiscountWord; a word the cashier
// types (the bill discount of the cash dialogs) is read strictly by ReadTypedDiscountWord
// and then taken off by the same steps.

#include <QString>

#include "platform/core/typed_number.h"

struct CDiscountWordResult {
    double Left = 0.0;   // what the steps leave of the amount
    double Taken = 0.0;  // the amount less what is left
};

// Takes the steps of the discount word off amount, one after the other, each from what
// the earlier steps left: the word is split at every ","; a step is the number at its
// start (LeadingNumber: leading blanks and a sign read, no exponent; no number counts as
// 0), a percentage of what is left when the step contains "%" anywhere, else an amount.
// Nothing is rounded. An empty word takes nothing.
CDiscountWordResult ApplyDiscountWord(double amount, const QString& discountWord);

// The same, rounded: afterwards *amount is what is left and *discount what was taken,
// both rounded to the given decimals with XRound.
void XDiscount(double* amount, double* discount, const QString& discountWord, int decimals);

// A discount word the user typed (the bill discount at the till), read step by step by the
// strict rule of typed numbers: a step is a number of amount decimals ("50") or a
// percentage, a number followed by "%" ("10%"); a word that reads whole as one number
// ("1,000.50") is that one amount. A step that is no such number, a negative
// step, a percentage over 100 and a word that takes more than the amount are refused.
struct TypedDiscountWord {
    enum Status { Ok, StepNotANumber, NegativeStep, PercentOver100, AboveAmount };
    Status status = Ok;
    QString step;          // the step refused
    TypedNumber number;    // StepNotANumber: how the step's number was read
    CDiscountWordResult result;  // Ok: what the word takes off the amount
    bool ok() const { return status == Ok; }
};
TypedDiscountWord ReadTypedDiscountWord(double amount, const QString& discountWord, int decimals);
