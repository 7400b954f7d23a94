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

// The first figure no longer kept to the satang on both engines, and so the one limit of
// every figure the program takes or works out: it carries figures as doubles, which keep
// 15 significant figures, 13 before the point and 2 after (99,999,999,999,999.99 has 16
// and comes back as 100,000,000,000,000 or ...999.98). Typed figures are refused at it
// (FitsAmountColumns, platform/core/typed_number.h), and so is a sum where it is made: a
// line, a bill's total, a voucher line, a formula, and a sum made where it is stored (the
// shift's cash in the till, FitsAmountColumnSql).
constexpr double kKeptSumLimit = detail::powerOfTen(13);

// A condition of a statement that adds to a stored figure where it is stored ("SET x = x +
// ?"): true when expression, the figure after the change, fits the column (or lies below
// the limit given). Without it SQLite stores any sum and PostgreSQL refuses the row with its
// own message.
inline QString FitsAmountColumnSql(const QString& expression, double limit = kAmountColumnsLimit)
{
    return QStringLiteral("ABS(%1) < %2").arg(expression, QString::number(limit, 'f', 0));
}

}  // namespace zoledb
