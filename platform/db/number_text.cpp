#include "platform/db/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace zoledb {

namespace {

constexpr int kMaxDecimals = 15;

int clampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals); }

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Most amounts lie far from a rounding tie once scaled to their decimals: there, taking
// the value at 15 significant digits first cannot change which way it rounds, and the
// rounded units come from one multiplication. Near a tie, for large values and for many
// decimals this answers false and the text path decides.
bool unitsFarFromTie(double magnitude, int decimals, long long* units)
{
    constexpr double kLargestScaled = 1e12;
    if (decimals < 0 || decimals >= int(std::size(kPowersOfTen)))
        return false;
    const double scaled = magnitude * kPowersOfTen[decimals];
    if (!(scaled < kLargestScaled))
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // The 15-digit value lies within 5e-15 of the magnitude (relative); the product
    // within one rounding more. A margin twice that keeps the answer the text path's.
    const double margin = scaled * 1e-14 + 1e-12;
    if (std::fabs(fraction - 0.5) <= margin)
        return false;
    *units = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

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
    if (long long units = 0; unitsFarFromTie(std::fabs(amount), decimals, &units)) {
        if (units == 0)
            return 0.0;
        // Both exact in a double, so the quotient is the double nearest to units × 10^-decimals.
        const double rounded = double(units) / kPowersOfTen[decimals];
        return amount < 0 ? -rounded : rounded;
    }
    // "d.dddddddddddddde±x": the amount as the decimal number it was meant to be.
    // to_chars writes the digits printf's "%.*e" writes, without its locale and its
    // arbitrary-precision arithmetic.
    char text[40];
    const char* end =
        std::to_chars(text, text + sizeof text, std::fabs(amount), std::chars_format::scientific, kSignificantDigits - 1)
            .ptr;
    char digits[kSignificantDigits];
    digits[0] = text[0];
    std::memcpy(digits + 1, text + 2, kSignificantDigits - 1);
    int exponent = 0;
    const char* mark = std::find(static_cast<const char*>(text), end, 'e') + 1;
    std::from_chars(*mark == '+' ? mark + 1 : mark, end, exponent);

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
    char* back = std::to_chars(text, text + sizeof text, units).ptr;
    *back++ = 'e';
    end = std::to_chars(back, text + sizeof text, -decimals).ptr;
    double rounded = 0;
    std::from_chars(text, end, rounded);
    return amount < 0 ? -rounded : rounded;
}

FixedText::FixedText(double value, int decimals)
{
    const int places = clampDecimals(decimals);
    // Amounts far from a tie are written from their units; no double is printed.
    if (long long units = 0; std::isfinite(value) && unitsFarFromTie(std::fabs(value), places, &units)) {
        m_end = kRoom;
        m_begin = kRoom;
        bool nonZero = units != 0;
        for (int written = 0; written <= places || units != 0; ++written) {
            if (written == places && places > 0)
                m_text[--m_begin] = u'.';
            m_text[--m_begin] = char16_t(u'0' + units % 10);
            units /= 10;
        }
        if (value < 0 && nonZero)
            m_text[--m_begin] = u'-';
        return;
    }
    // to_chars ignores the process locale, which QCoreApplication takes from the user.
    char text[kRoom];
    const auto result =
        std::to_chars(text, text + sizeof text, roundHalfAway(value, places), std::chars_format::fixed, places);
    m_end = int(std::copy(text, result.ptr, m_text) - m_text);
}

QString fixedText(double value, int decimals) { return FixedText(value, decimals).view().toString(); }

}  // namespace zoledb
