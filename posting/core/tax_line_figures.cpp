/*
 * Does the arithmetic behind the tax and totals of dialog rows, on plain values and without any
 * database access.
 */
#include "posting/core/tax_line_figures.h"

#include "platform/core/amount_text.h"
#include "platform/core/xhelpers.h"

double TaxOfAmount(double beforeTax, double ratePercent, int decimals)
{
    return XRound(beforeTax * ratePercent * 0.01, decimals);
}

// At 7 % a gross of 107 gives 107 * 7 / 107 = 7 tax and 100 before tax. A rate of -100 would
// divide by zero, so the tax stays 0 and the whole gross is the amount before tax.
TaxInclusiveSplit SplitTaxInclusive(double gross, double ratePercent, int decimals)
{
    TaxInclusiveSplit split;
    if (ratePercent + 100 != 0)
        split.tax = XRound(gross * ratePercent / (ratePercent + 100), decimals);
    // Taken by subtraction and not rounded on its own, so that rounding cannot pull the two parts
    // away from the gross.
    split.beforeTax = gross - split.tax;
    return split;
}

KeyedTotals SumKeyedRows(const QList<KeyedAmountTexts>& rows, int decimals)
{
    KeyedTotals totals;
    for (const KeyedAmountTexts& row : rows) {
        // A row without a key is left out of the count as well as of both sums.
        if (row.key.isEmpty())
            continue;
        ++totals.rows;
        totals.first += AmountFromText(row.first, decimals, false);
        totals.second += AmountFromText(row.second, decimals, false);
    }
    return totals;
}
