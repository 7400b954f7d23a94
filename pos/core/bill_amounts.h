#pragma once
// The money of a bill: each line's amount from its quantity, unit price and discount word,
// and the bill's totals split by tax kind. Decimals are the company's: the application's
// or those of the settings given.

#include <QList>

#include "pos/core/pos_bill.h"

class CCompanyConfig;

// Quantities and prices that come out of a sum, a division or a price lookup are written
// with the more precise of their own and the amount decimals, so that nothing is cut away.
int QuantityWriteDecimals();
int PriceWriteDecimals();

// The " S " mark of a line of an item with this ExceptTax: "V" taxable, "N" exempt, "Z"
// zero-rated.
QString TaxKindOf(const QString& exceptTax);

// Writes the line's Total and DiscountAmount. With the company's DiscountMethod 0 the
// discount word comes off the line's amount, otherwise off the unit price (the discount
// is then that of one unit). A word that does not read (ReadTypedDiscountWord) takes
// nothing; the till refuses such a line as it is entered
// (ReadLineDiscountWord, framework/core/line_word).
void ComputeLineAmount(CPosBillLine* line);
void ComputeLineAmount(CPosBillLine* line, const CCompanyConfig& company);

// A line counts in the totals when it has a code and is not voided.
bool CountsInTotals(const CPosBillLine& line);

// The totals of the counted lines by their tax kind: "Z" zero-rated, "N" exempt when the
// company's ExceptTax is 1 (taxable otherwise), anything else taxable.
CPosBillTotals ComputeBillTotals(const QList<CPosBillLine>& lines);
CPosBillTotals ComputeBillTotals(const QList<CPosBillLine>& lines, const CCompanyConfig& company);
