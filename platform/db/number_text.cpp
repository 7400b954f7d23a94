#include "platform/db/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zoledb {

namespace {

constexpr int kMaxDecimals = 15;

int clampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals); }

}  // namespace

double roundHalfAway(double amount, int decimals)
{
    constexpr int kSignificantDigits = 15;  // what a double holds exactly in decimal
    if (!std::isfinite(amount))
        return amount;
    // A whole amount (most prices and quantities) is already rounded: no text is needed.
    constexpr double kExactWhole = 1e15;
    if (decimals >= 0 && std::fabs(amount) < kExactWhole && std::trunc(amount) == amount)
        return amount == 0.0 ? 0.0 : amount;
    // "d.dddddddddddddde±x": the amount as the decimal number it was meant to be.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, std::fabs(amount));
    char digits[kSignificantDigits];
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);

    // The digits kept are those down to 10^-decimals; the first one dropped decides.
    const int kept = exponent + 1 + decimals;
    if (kept >= kSignificantDigits)
        return amount;
    if (kept < 0)
        return 0.0;
    long long units = 0;
    for (int i = 0; i < kept; ++i)
        units = units * 10 + (digits[i] - '0');
    if (digits[kept] >= '5')
        ++units;
    if (units == 0)
        return 0.0;
    // Back through text, so the result is the double nearest to units × 10^-decimals.
    std::snprintf(text, sizeof text, "%llde%d", units, -decimals);
    const double rounded = std::strtod(text, nullptr);
    return amount < 0 ? -rounded : rounded;
}

QString fixedText(double value, int decimals)
{
    const int places = clampDecimals(decimals);
    // to_chars ignores the process locale, which QCoreApplication takes from the user.
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, roundHalfAway(value, places), std::chars_format::fixed, places);
    return QString::fromLatin1(text, int(result.ptr - text));
}

}  // namespace zoledb
