#include "platform/core/discount_word.h"

#include <QStringList>

#include "platform/core/number_text.h"
#include "platform/core/xhelpers.h"

void XDiscount(double* amount, double* discount, const QString& discountWord, int decimals)
{
    const double original = *amount;
    double left = original;
    if (!discountWord.trimmed().isEmpty()) {
        for (const QString& step : discountWord.split(u',')) {
            const double value = LeadingNumber(step);
            left -= step.contains(u'%') ? left * value * 0.01 : value;
        }
    }
    *amount = XRound(left, decimals);
    *discount = XRound(original - left, decimals);
}
