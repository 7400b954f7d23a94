#pragma once
// Numbers the user types (quantities, prices, amounts received, the shift's begin amount)
// are read by one strict rule, unlike settings and stored texts, which read the way the
// C library does: an optional sign, the figures 0-9 with "," between thousands wherever
// the user puts them, and at most one "." with figures after it. Anything else ("abc",
// "nan", "inf", "1e5", "0x10", "12abc") is no number, and a number outside what the
// amount columns hold (NUMERIC(18,4): fourteen figures before the point) is refused, so
// neither can reach a bill or the database.

#include <QString>

struct TypedNumber {
    enum Status { Ok, Empty, NotANumber, TooLarge };
    Status status = Empty;
    double value = 0;  // 0 unless Ok
    bool ok() const { return status == Ok; }
};

TypedNumber ReadTypedNumber(const QString& text);

// True when value is finite and the amount columns can hold it.
bool FitsAmountColumns(double value);

// Why the typed text was refused, in the user's language; empty when it was not.
QString TypedNumberMessage(const QString& text, const TypedNumber& number);

// Reads a number typed at the till. A refused one is said in a message box, with a beep,
// and the answer is false; an empty text reads as 0.
bool TakeTypedNumber(const QString& text, double* value);
