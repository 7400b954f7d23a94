#pragma once
// What the program says about a number the user typed (the reader is
// platform/core/typed_number.h), and the till's command line taking one.

#include <QString>

#include "platform/core/discount_word.h"
#include "platform/core/typed_number.h"

// Why the typed text was refused, in the user's language; empty when it was not.
QString TypedNumberMessage(const QString& text, const TypedNumber& number);
// The same, naming the field it was typed in.
QString FieldNumberMessage(const QString& field, const QString& text, const TypedNumber& number);
// Why a figure that fits no stored sum was refused: the field, what it holds and the
// largest figure it takes now (a sum where it is stored, such as a shift's cash, has room
// for less than the column holds).
QString FieldTooLargeMessage(const QString& field, const QString& text, const QString& largest);
// Why a line whose amount would not fit was refused: the quantity or price typed in the
// field (the till's command line when field is empty) makes it too large.
QString LineAmountMessage(const QString& field, const QString& text);

// Why a typed discount word was refused (ReadTypedDiscountWord), naming the field and the
// amount it was to be taken from; empty when it was not.
QString DiscountWordMessage(const QString& field, double amount, const TypedDiscountWord& word);

// Reads a number typed at the till, where it keeps the decimals (and takes no negative one
// with TypedSign::NotNegative). A refused one is said in a message box, with a beep, and the
// answer is false; an empty text reads as 0.
bool TakeTypedNumber(const QString& text, int decimals, double* value, TypedSign sign = TypedSign::Any);
