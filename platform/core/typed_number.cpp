#include "platform/core/typed_number.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// 10^14: the first number with fifteen figures before the point.
constexpr double kAmountColumnsLimit = 1e14;

// The figures after the point that count: trailing zeros change nothing.
int decimalsOf(const QString& number)
{
    const int point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int last = int(number.size()) - 1;
    while (last > point && number.at(last) == QLatin1Char('0'))
        --last;
    return last - point;
}

}  // namespace

TypedNumber ReadTypedNumber(const QString& text, int decimals)
{
    // [0-9], not \d: other scripts' digits are not read as figures.
    static const QRegularExpression number(QStringLiteral("^[+-]?(?:[0-9][0-9,]*(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (!number.match(trimmed).hasMatch())
        return {TypedNumber::NotANumber};
    bool read = false;
    const double value = QString(trimmed).remove(QLatin1Char(',')).toDouble(&read);  // the C locale
    if (!read)
        return {TypedNumber::NotANumber};
    if (!FitsAmountColumns(value))
        return {TypedNumber::TooLarge};
    if (decimals != kFreeDecimals && decimalsOf(trimmed) > decimals)
        return {TypedNumber::TooManyDecimals, 0, decimals};
    return {TypedNumber::Ok, value, decimals};
}

bool FitsAmountColumns(double value) { return std::isfinite(value) && std::fabs(value) < kAmountColumnsLimit; }

bool LineAmountFits(double quantity, double price) { return FitsAmountColumns(quantity * price); }
