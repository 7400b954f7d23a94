#pragma once
// Whether a sale can be stored as it stands: every number of its rows must be finite and
// fit the amount columns, on every engine alike (SQLite would store an infinite amount
// that PostgreSQL refuses, and both would then add it to the shift's cash).

class CPosBill;
struct CPosPaymentState;

bool SaleFitsAmountColumns(const CPosBill& bill, const CPosPaymentState& payment);
