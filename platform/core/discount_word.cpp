#include "platform/core/discount_word.h"

#include <QStringList>

#include "platform/core/number_text.h"
#include "platform/core/xhelpers.h"

CDiscountWordResult ApplyDiscountWord(double amount, const QString& discountWord)
{
    double left = amount;
    if (!discountWord.isEmpty()) {
        for (const QString& step : discountWord.split(u',')) {
            const double value = LeadingNumber(step);
            left -= step.contains(u'%') ? left * value * 0.01 : value;
        }
    }
    return {left, amount - left};
}

void XDiscount(double* amount, double* discount, const QString& discountWord, int decimals)
{
    const CDiscountWordResult result = ApplyDiscountWord(*amount, discountWord);
    *amount = XRound(result.Left, decimals);
    *discount = XRound(result.Taken, decimals);
}
