#pragma once
// The till's shift state. It lives in the settings store (key kRegSettingsKey), so it
// outlives the program: WorkStatus "0" with the cashier's code (CashierCode) and the
// shift's document number (WorkNo) while a shift is open on this machine, "1" with both
// empty when none is. Every value is written through to the file at once.

#include <QString>

// True when the store says a shift is open on this machine: WorkStatus reads as the
// number 0. A till that never recorded a shift (no WorkStatus at all) has none open, so
// its first sale starts by opening one.
bool IsShiftOpenOnTill();

// The cashier code and the document number of the open shift, as recorded.
QString TillShiftCashier();
QString TillShiftDocNo();

// Records an opened shift: CashierCode, WorkStatus "0" and WorkNo, in this order. The
// cashier becomes the application's current cashier (ShiftCashier). False when the
// store could not be written.
bool RecordOpenedShift(const QString& cashierCode, const QString& docNo);

// Records that no shift is open: CashierCode and WorkNo empty, WorkStatus "1" and
// MachineLock "0", in this order; the application's current cashier is emptied. False
// when the store could not be written.
bool RecordClosedShift();

// MachineLock "1": the sale screen was closed by its window while a shift may be open.
// False when the store could not be written.
bool RecordMachineLocked();
