#include "platform/core/number_text.h"

#include <cmath>
#include <cstdio>

#include "platform/core/money_words.h"
#include "platform/core/xhelpers.h"

double LeadingNumber(const QString& text, bool* found)
{
    QString figures;
    int i = 0;
    const QString trimmed = text.trimmed();
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+'))
        figures += trimmed[i++];
    bool digits = false;
    bool point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            figures += c;
        } else if (c == u'.' && !point) {
            point = true;
            figures += c;
        } else if (c != u',') {
            break;
        }
    }
    if (found)
        *found = digits;
    return digits ? figures.toDouble() : 0.0;
}

QString FormatNumber(double value, int decimals, bool thousands)
{
    if (decimals == kFreeDecimals) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%.6f", std::fabs(XRound(value, 6)));
        QString six = QString::fromLatin1(buffer);
        int places = 6;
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
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals > 0 ? decimals : 0, rounded == 0 ? 0.0 : rounded);
    return QString::fromLatin1(buffer);
}
