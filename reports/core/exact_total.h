#pragma once
// A report's running sum kept in whole units of its decimals (satang for two), so a long
// report adds its lines without the drift of accumulated doubles. A sum past what the
// units can hold (about 9.2e16 at two decimals) is not wrapped round: the total says it
// overflowed, and the report shows so instead of a figure.

#include <QtGlobal>
#include <limits>

class ExactTotal {
public:
    explicit ExactTotal(int decimals = 2);

    // What UnitsOf gives for a value that is not finite or that no qint64 holds in units.
    static constexpr qint64 kNoUnits = std::numeric_limits<qint64>::min();

    // A value rounded to whole units of the decimals; kNoUnits when it has none.
    static qint64 UnitsOf(double value, int decimals);

    // Adds the value rounded to the total's decimals.
    void Add(double value);
    // Adds the units; kNoUnits, or a sum past what a qint64 holds, overflows the total.
    void AddUnits(qint64 units)
    {
        if (units == kNoUnits || __builtin_add_overflow(m_units, units, &m_units))
            m_overflowed = true;
    }
    void Reset();

    // True once a sum could not be kept: Units and Value then mean nothing.
    bool Overflowed() const { return m_overflowed; }
    // The units, kNoUnits once overflowed.
    qint64 Units() const { return m_overflowed ? kNoUnits : m_units; }
    // The sum as a number for FormatAmount.
    double Value() const;

private:
    int m_decimals;
    qint64 m_scale;
    qint64 m_units = 0;
    bool m_overflowed = false;
};
