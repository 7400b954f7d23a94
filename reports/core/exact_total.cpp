#include "reports/core/exact_total.h"

#include <cmath>

namespace {

qint64 scaleOf(int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

}  // namespace

ExactTotal::ExactTotal(int decimals) : m_decimals(qBound(0, decimals, 6)), m_scale(scaleOf(m_decimals)) {}

qint64 ExactTotal::UnitsOf(double value, int decimals)
{
    // A stored 1.005 is a double a hair below it; settling the scaled value to six places
    // first rounds the amount as written, not its binary neighbour.
    const double scale = static_cast<double>(scaleOf(qBound(0, decimals, 6)));
    const double units = std::round(value * scale * 1e6) / 1e6;
    // 2^63 itself is beyond a qint64; below it every rounded double converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(units) || std::fabs(units) >= kLimit)
        return kNoUnits;
    return std::llround(units);
}

void ExactTotal::Add(double value) { AddUnits(UnitsOf(value, m_decimals)); }

void ExactTotal::Reset()
{
    m_units = 0;
    m_overflowed = false;
}

double ExactTotal::Value() const
{
    // Whole part and remainder apart: the division of a large total stays exact in cents.
    const qint64 whole = m_units / m_scale;
    const qint64 rest = m_units % m_scale;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(m_scale);
}
