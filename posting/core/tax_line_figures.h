#pragma once
// The figures of the VAT and GL lines dialogs: a row's tax from its amount, the split of a
// tax-inclusive amount, and the totals of the rows that carry a key.

#include <QList>
#include <QString>

// Amount before tax × rate %, rounded to the decimals.
double TaxOfAmount(double beforeTax, double ratePercent, int decimals);

// A tax-inclusive amount split into the amount before tax and the tax (rounded to the
// decimals; the two add up to the gross).
struct TaxInclusiveSplit {
    double beforeTax = 0;
    double tax = 0;
};
TaxInclusiveSplit SplitTaxInclusive(double gross, double ratePercent, int decimals);

// Two amount columns of a grid summed over the rows whose key cell is not empty, the
// texts read as the screen shows them (thousands commas, no rounding).
struct KeyedAmountTexts {
    QString key;
    QString first;
    QString second;
};
struct KeyedTotals {
    int rows = 0;
    double first = 0;
    double second = 0;
};
KeyedTotals SumKeyedRows(const QList<KeyedAmountTexts>& rows, int decimals);
