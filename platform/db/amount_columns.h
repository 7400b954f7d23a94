#pragma once
// What a column of money, prices, costs and quantities holds (AMOUNT in the company
// schema): NUMERIC(precision, scale) on PostgreSQL. SQLite would take any figure, so this is
// the one limit of every figure stored on either engine, typed or worked out.

#include <QString>

namespace zoledb {

constexpr int kAmountPrecision = 18;
constexpr int kAmountScale = 4;

namespace detail {
constexpr double powerOfTen(int exponent) { return exponent <= 0 ? 1.0 : 10.0 * powerOfTen(exponent - 1); }
}  // namespace detail

// The first figure too large in size: ten to the number of figures before the point.
constexpr double kAmountColumnsLimit = detail::powerOfTen(kAmountPrecision - kAmountScale);

// A condition of a statement that adds to a stored figure where it is stored ("SET x = x +
// ?"): true when expression, the figure after the change, fits the column. Without it SQLite
// stores any sum and PostgreSQL refuses the row with its own message.
inline QString FitsAmountColumnSql(const QString& expression)
{
    return QStringLiteral("ABS(%1) < %2").arg(expression, QString::number(kAmountColumnsLimit, 'f', 0));
}

}  // namespace zoledb
