#pragma once
// Discount words: "10%,5" takes 10 percent off and then 5 off what remains. Every word,
// whether the cashier types it (the bill discount) or a master stores it (promotions, the
// member discount, a card type's charge, an item's return charge), is read by one strict
// rule: ReadTypedDiscountWord.

#include <QString>

#include "platform/core/typed_number.h"

struct CDiscountWordResult {
    double Left = 0.0;   // what the steps leave of the amount
    double Taken = 0.0;  // the amount less what is left
};

// A discount word read step by step by the strict rule of typed numbers: steps are parted
// by a "," that does not stand between two figures ("10%,5", "10, 5"; "1,000.50" is one
// amount, "1,5%" no number); a step is a number of amount decimals ("50") or a
// percentage, a number followed by "%" ("10%"), each taken from what the earlier steps
// left. A step that is no such number, a negative step, a
// percentage over 100 and a word that takes more than the amount are refused. Nothing is
// rounded; an empty word takes nothing.
struct TypedDiscountWord {
    enum Status { Ok, StepNotANumber, NegativeStep, PercentOver100, AboveAmount, ChargeNotBelowAmount };
    Status status = Ok;
    QString step;          // the step refused
    TypedNumber number;    // StepNotANumber: how the step's number was read
    CDiscountWordResult result;  // Ok: what the word takes off the amount
    bool ok() const { return status == Ok; }
};
TypedDiscountWord ReadTypedDiscountWord(double amount, const QString& discountWord, int decimals);

// A charge word ("3%" of the amount, "50" flat), read by the same steps with no ceiling:
// result.Taken is the charge, which may be more than the amount.
TypedDiscountWord ReadTypedChargeWord(double amount, const QString& chargeWord, int decimals);

// A card charge word, read as ReadTypedChargeWord reads it, that is refused
// (ChargeNotBelowAmount) when it would charge the whole amount or more: a percentage
// step of 100 or more, whatever the amount, and, for an amount above 0, steps that
// together come to it. With no amount (the card-type master) only the steps are read.
TypedDiscountWord ReadCardChargeWord(double amount, const QString& chargeWord, int decimals);

// The amount the word, taken off it, leaves left of: its steps undone, the last first (what
// a line's new total and its discount word make its price of). Refused as the word is;
// AboveAmount when a step takes 100 % and left is more than nothing, which no amount
// leaves. result is {left, what the word takes of the amount found}.
TypedDiscountWord ReadDiscountWordBefore(double left, const QString& discountWord, int decimals);

// Whether a word reads whatever amount it will be taken from: every step a number of the
// decimals or a percentage, none negative, none over 100 %. What a master checks as it
// saves a word whose amount is known only at the till.
TypedDiscountWord ReadDiscountWordShape(const QString& word, int decimals);

// The word taken off *amount, rounded: afterwards *amount is what is left and *discount
// what was taken, both rounded to the given decimals with XRound. A word the strict rule
// refuses takes nothing (the answer is then false): a stored word that no longer reads
// never makes an amount negative nor takes more than it.
bool XDiscount(double* amount, double* discount, const QString& discountWord, int decimals);
