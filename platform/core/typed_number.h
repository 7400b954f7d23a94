#pragma once
// Numbers the user types (quantities, prices, amounts, discount steps, report ranges, numbers
// written in a printed form's formula) are read by one strict rule, unlike settings and
// stored texts, which read the way the C library does: an optional sign, the figures 0-9
// with "," only between groups of three figures before the point ("1,000.50", not "1,5"),
// and at most one "." with figures after it. Anything else ("abc", "nan", "inf", "1e5",
// "0x10", "12abc", Thai figures, "1,,0") is no number, and a number at or past the limit
// every figure is kept to the satang below (zoledb::kKeptSumLimit,
// platform/db/amount_columns.h) is refused, so neither can reach a bill, a report's
// statement or the database. A field that keeps a number of decimals refuses more
// (trailing zeros aside) rather than rounding what was typed; a field of amounts that are
// never below zero (money received, a float) refuses a negative one. The messages that say
// why are framework/core/typed_number.h; screens read their edits and cells through
// framework/forms/typed_field.h.

#include <QString>

#include "platform/core/number_text.h"

struct TypedNumber {
    enum Status { Ok, Empty, NotANumber, TooLarge, TooManyDecimals, Negative };
    Status status = Empty;
    double value = 0;  // 0 unless Ok
    int decimals = kFreeDecimals;  // the decimals the field keeps
    bool ok() const { return status == Ok; }
    // Neither a number nor empty.
    bool refused() const { return status != Ok && status != Empty; }
};

enum class TypedSign { Any, NotNegative };

// The number typed, in a field that keeps the decimals (kFreeDecimals: any).
TypedNumber ReadTypedNumber(const QString& text, int decimals = kFreeDecimals, TypedSign sign = TypedSign::Any);

// The largest figure a field keeping the decimals takes, as the user would type it
// ("9,999,999,999,999.99"): the kept limit less one unit of those decimals, named to the
// satang at most.
QString LargestTypedFigure(int decimals);

// True when value is finite and below zoledb::kKeptSumLimit, so that the amount columns of
// both engines keep it to the satang: what every typed figure and every sum worked out
// before it is stored (a line, a bill's total, a voucher line, a formula) is held to.
bool FitsAmountColumns(double value);
// True when the amount of a line of quantity at price (their product) is within the same
// limit: each may be while the line is not.
bool LineAmountFits(double quantity, double price);
