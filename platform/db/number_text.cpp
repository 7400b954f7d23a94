#include "platform/db/number_text.h"

#include <cfloat>
#include <cmath>
#include <charconv>

namespace zoledb {

namespace {

constexpr int kMaxDecimals = 15;

int clampDecimals(int decimals) { return decimals < 0 ? 0 : (decimals > kMaxDecimals ? kMaxDecimals : decimals); }

}  // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, clampDecimals(decimals));
    const double scaled = value * scale;
    // A few units in the last place of the scaled value cover the error of the
    // multiplication and of the decimal value's binary form.
    const double nudge = std::fabs(scaled) * 4 * DBL_EPSILON;
    const double rounded = std::round(scaled + std::copysign(nudge, scaled)) / scale;
    return rounded == 0.0 ? 0.0 : rounded;
}

QString fixedText(double value, int decimals)
{
    const int places = clampDecimals(decimals);
    // to_chars ignores the process locale, which QCoreApplication takes from the user.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, roundHalfAway(value, places), std::chars_format::fixed, places);
    return QString::fromLatin1(text, int(result.ptr - text));
}

}  // namespace zoledb
