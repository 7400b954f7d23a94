/*
 * Writes a number as text, leaving the thousands to XMoneyFormat; free decimals are first turned
 * into a fixed count.
 */
#include "platform/core/number_text.h"

#include <cmath>
#include <cstdio>

#include "platform/core/money_words.h"
#include "platform/core/xhelpers.h"

QString FormatNumber(double value, int decimals, bool thousands)
{
    if (decimals == kFreeDecimals) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(XRound(value, 6)));
        QString six = QString::fromLatin1(buffer);
        int places = 6;
        // 2.5 is "2.500000" and ends with places 1; stopping at 0 places spares the zeros of 100.
        while (places > 0 && six.endsWith(u'0')) {
            six.chop(1);
            --places;
        }
        return FormatNumber(value, places, thousands);
    }
    if (thousands)
        return XMoneyFormat(value, QStringLiteral("-"), QString(), decimals);
    const double rounded = XRound(value, decimals);
    char buffer[80];
    // A negative zero would print as "-0.00".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 0 ? decimals : 0, rounded == 0 ? 0.0 : rounded);
    return QString::fromLatin1(buffer);
}
