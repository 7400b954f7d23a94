#pragma once
// Numbers the user types (quantities, prices, amounts, report ranges, numbers written in a
// printed form's formula) are read by one strict rule, unlike settings and stored texts,
// which read the way the C library does: an optional sign, the figures 0-9 with "," between
// thousands wherever the user puts them, and at most one "." with figures after it.
// Anything else ("abc", "nan", "inf", "1e5", "0x10", "12abc", Thai figures) is no number,
// and a number outside what the amount columns hold (NUMERIC(18,4): fourteen figures
// before the point) is refused, so neither can reach a bill, a report's statement or the
// database. A field that keeps a number of decimals refuses more (trailing zeros aside)
// rather than rounding what was typed. The messages that say why are
// framework/core/typed_number.h; screens read their edits and cells through
// framework/forms/typed_field.h.

#include <QString>

#include "platform/core/number_text.h"

struct TypedNumber {
    enum Status { Ok, Empty, NotANumber, TooLarge, TooManyDecimals };
    Status status = Empty;
    double value = 0;  // 0 unless Ok
    int decimals = kFreeDecimals;  // the decimals the field keeps
    bool ok() const { return status == Ok; }
    // Neither a number nor empty.
    bool refused() const { return status != Ok && status != Empty; }
};

// The number typed, in a field that keeps the decimals (kFreeDecimals: any).
TypedNumber ReadTypedNumber(const QString& text, int decimals = kFreeDecimals);

// True when value is finite and the amount columns can hold it.
bool FitsAmountColumns(double value);
// True when the amount of a line of quantity at price (their product) fits the amount
// columns: each may fit while the line does not.
bool LineAmountFits(double quantity, double price);
