#include "platform/core/typed_number.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/db/amount_columns.h"

namespace {

// The figures of the largest kept figure (zoledb::kKeptSumLimit less a satang).
constexpr int kKeptFiguresBeforePoint = 13;
constexpr int kKeptDecimals = 2;
static_assert(zoledb::detail::powerOfTen(kKeptFiguresBeforePoint) == zoledb::kKeptSumLimit);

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

TypedNumber ReadTypedNumber(const QString& text, int decimals, TypedSign sign)
{
    // [0-9], not \d: other scripts' digits are not read as figures. A "," stands only
    // between groups of three figures, so "1,5" is no 15.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]+)(?:\\.[0-9]*)?|\\.[0-9]+)$"));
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
        return {TypedNumber::TooLarge, 0, decimals};
    if (decimals != kFreeDecimals && decimalsOf(trimmed) > decimals)
        return {TypedNumber::TooManyDecimals, 0, decimals};
    if (sign == TypedSign::NotNegative && value < 0)
        return {TypedNumber::Negative, 0, decimals};
    return {TypedNumber::Ok, value, decimals};
}

QString LargestTypedFigure(int decimals)
{
    // Named to the satang at most: past it a figure this large is not kept.
    const int kept = std::clamp(decimals, 0, kKeptDecimals);
    QString figures = QString(kKeptFiguresBeforePoint, QLatin1Char('9'));
    for (qsizetype at = figures.size() - 3; at > 0; at -= 3)
        figures.insert(at, QLatin1Char(','));
    return kept == 0 ? figures : figures + QLatin1Char('.') + QString(kept, QLatin1Char('9'));
}

bool FitsAmountColumns(double value) { return std::isfinite(value) && std::fabs(value) < zoledb::kKeptSumLimit; }

bool LineAmountFits(double quantity, double price) { return FitsAmountColumns(quantity * price); }
