#pragma once
// Small helpers every form uses: settings values, emptiness of a typed text, rounding
// of amounts and dates prepared for a statement.

#include <QDate>
#include <QString>

// The stored text of a settings value; empty when it is missing.
QString XGetRegistryKey(const QString& valueName, const QString& keyPath);
// Stores the text and syncs the store; false when it could not be written.
bool XSetRegistryKey(const QString& valueName, const QString& keyPath, const QString& value);

// True for an empty text or one of blanks only.
bool XIsStringEmpty(const QString& text);

// Rounds half away from zero at the given decimals (negative: to tens, hundreds, ...).
// The amount is first taken at 15 significant digits, so a value such as 2.675, stored
// in binary as 2.67499999..., rounds as written: 2.68.
double XRound(double amount, int decimals);

// Modes of XPrepareDate.
constexpr int kPrepareDatePlain = 0;    // 'YYYY-MM-DD' for the caller to put between quotes
constexpr int kPrepareDateLiteral = 1;  // the complete literal, quotes included

// The date for a statement in the mode; empty for an invalid date.
QString XPrepareDate(const QDate& date, int mode);
// The same from a display text in the company's year type; empty when the text is
// empty or not a date.
QString XPrepareDate(const QString& displayText, int mode, int yearType);
