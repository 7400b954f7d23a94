#pragma once
// A report's running sum kept in whole units of its decimals (satang for two), so a long
// report adds its lines without the drift of accumulated doubles.

#include <QtGlobal>

class ExactTotal {
public:
    explicit ExactTotal(int decimals = 2);

    // A value rounded to whole units of the decimals.
    static qint64 UnitsOf(double value, int decimals);

    // Adds the value rounded to the total's decimals.
    void Add(double value);
    void AddUnits(qint64 units) { m_units += units; }
    void Reset() { m_units = 0; }

    qint64 Units() const { return m_units; }
    // The sum as a number for FormatAmount.
    double Value() const;

private:
    int m_decimals;
    qint64 m_scale;
    qint64 m_units = 0;
};
