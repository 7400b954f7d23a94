#pragma once
// Amounts in the payment dialogs' fields, at the company's amount decimals. What the
// fields hold is read by the one rule for typed numbers (ReadTypedField, TypedFieldValue).

#include <QString>

#include "framework/forms/typed_field.h"

int AmountDecimals();
// The amount as the fields show it.
QString AmountText(double amount);
