#include "pos/core/card_charge.h"

#include "framework/core/amount_helpers.h"

double CardCharge(const QString& chargeWord, double amount)
{
    QString word = chargeWord;
    const qsizetype percent = word.indexOf(QLatin1Char('%'));
    if (percent < 0)
        return AmountFromText(word, 6, false);
    word.remove(percent, 1);
    return AmountFromText(word, 6, false) * amount * 0.01;
}
