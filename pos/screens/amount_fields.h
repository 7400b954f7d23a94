#pragma once
// Amounts in the payment dialogs' fields, at the company's amount decimals.

#include <QString>

class CKMergeEdit;

int AmountDecimals();
// The amount a field holds (0 when it holds none).
double FieldAmount(const CKMergeEdit* field);
// The amount as the fields show it.
QString AmountText(double amount);
