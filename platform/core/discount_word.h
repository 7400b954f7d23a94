#pragma once
// Discount words: "10%,5" takes 10 percent off and then 5 off what remains. Line
// amounts, the bill discount of the cash dialogs and promotion prices all read a word
// through this one rule.

#include <QString>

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
