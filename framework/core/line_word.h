#pragma once
// A promotion's or member's discount word as the till takes it off a sale line, and the
// one rule of whether a promotion row (its price, quantity range and word) is one the till
// sells at every quantity of its range. Every road that stores such a row (the masters,
// the price import, the promotion wizard) and the till itself read the word here, so what
// a road stores the till takes.

#include <QString>

#include "platform/core/discount_word.h"

class CCompanyConfig;

// The decimals the till reads a line's word with: the amount's when the word comes off
// the line's amount (DiscountMethod 0), the price's when it comes off the unit price.
int LineWordDecimals(const CCompanyConfig& company);

// The word of a line of quantity at price, read against what the till takes it from: the
// line's amount with DiscountMethod 0, else the unit price. A line of no quantity under
// DiscountMethod 0 has nothing to take from: its word is read for its shape alone.
TypedDiscountWord ReadLineDiscountWord(double price, double quantity, const QString& word,
                                       const CCompanyConfig& company);

// A word read whatever amount it will come off (a member's discount, a promotion whose
// price the till finds elsewhere), with the decimals the till reads it with.
TypedDiscountWord ReadLineWordShape(const QString& word, const CCompanyConfig& company);

// What a promotion row holds, as figures. Price 0 names no price: the till then sells at
// the price list's, of which ListPrice is the least the row meets (0 when unknown).
struct CPromotionRow {
    double Price = 0;
    double ListPrice = 0;
    double FromQty = 0;
    double ToQty = 0;
    QString Word;
};

struct CPromotionRowFit {
    enum Fault { None, NegativePrice, NegativeQuantity, ReversedRange, Word };
    Fault fault = None;
    TypedDiscountWord word;  // Word: the refusal
    double Quantity = 0;     // Word: the quantity the word was read at
    double Amount = 0;       // Word: what it was read against; 0 its shape alone
    bool ok() const { return fault == None; }
};

// Whether the till sells the row at every quantity of its range: its price and quantities
// not below 0, From not above To, and its word read as ReadLineDiscountWord reads it at
// the least quantity the till sells within the range (a word that fits the least amount
// fits every larger one), against the row's price or, without one, the list's.
CPromotionRowFit CheckPromotionRow(const CPromotionRow& row, const CCompanyConfig& company);

// Why the row was refused, in the user's language, its quantities shown with the company's
// decimals; empty when it was not. Only fit decides whether the row was refused.
QString PromotionRowFaultText(const CPromotionRow& row, const CPromotionRowFit& fit, const CCompanyConfig& company);
