#pragma once
// Amounts in the payment dialogs' fields, at the company's amount decimals.

#include <QString>

class CKMergeEdit;

int AmountDecimals();
// The amount a field holds, read as a typed number (0 when it holds none or no number).
double FieldAmount(const CKMergeEdit* field);
// True when a field the user types in holds no number or a number that reads and can be
// stored; else says why, puts the cursor in the field and answers false.
bool CheckTypedAmount(CKMergeEdit* field);
// The amount as the fields show it.
QString AmountText(double amount);
