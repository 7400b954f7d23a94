#pragma once
// The money in the till of a shift (TRMCashierShift.CashInTill), which the till's sales and
// the back office's hand-ins add to where it is stored, so that neither loses the other's
// change: the one statement that moves it, kept within what the column holds on either
// engine, and the room it has left.

#include <QString>

class CZDataSource;

enum class ShiftCashMove { Moved, NoShift, Closed, TooLarge, Failed };

// Adds amount to the shift's cash in the till. openOnly: only while the shift is open. A
// sum beyond what the column holds is not written (TooLarge); a statement that failed
// leaves the reason in the data source's lastError.
ShiftCashMove MoveShiftCashInTill(CZDataSource& db, const QString& workNo, double amount, bool openOnly);

// The cash a bill keeps in the till: the cash received less the change it gives back, the
// change being what cash and the other payments bring beyond the amount due.
double CashKept(double cash, double otherPayments, double amountDue);

// The largest amount of the decimals that may still be added to the shift's cash in the
// till, which is kept below zoledb::kKeptSumLimit; that limit when there is no such shift.
double ShiftCashRoom(CZDataSource& db, const QString& workNo, int decimals);
