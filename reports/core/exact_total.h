#pragma once
// A report's running sum kept in whole units of its decimals (satang for two), so a long
// report adds its lines without the drift of accumulated doubles.

#include <QtGlobal>

class ExactTotal {
public:
    explicit ExactTotal(int decimals = 2);

    // Adds the value rounded to the total's decimals.
    void Add(double value);
    void Add(const ExactTotal& other);
    void Reset() { m_units = 0; }

    qint64 Units() const { return m_units; }
    // The sum as a number for FormatAmount.
    double Value() const;
    int Decimals() const { return m_decimals; }

private:
    int m_decimals;
    qint64 m_scale;
    qint64 m_units = 0;
};
