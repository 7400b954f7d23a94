#pragma once
// The till's shift state. It lives in the settings store (key kRegSettingsKey), so it
// outlives the program: WorkStatus "0" with the cashier's code (CashierCode) and the
// shift's document number (WorkNo) while a shift is open on this machine, "1" with both
// empty when none is. Every value is written through to the file at once.

#include <QString>

class CZDataSource;

// True when the store says a shift is open on this machine: WorkStatus reads as the
// number 0. A till that never recorded a shift (no WorkStatus at all) has none open, so
// its first sale starts by opening one.
bool IsShiftOpenOnTill();

// The cashier code and the document number of the open shift, as recorded.
QString TillShiftCashier();
QString TillShiftDocNo();

// A shift of the company on this till (TRMCashierShift, ShiftStatus 0).
struct CTillShift {
    QString docNo;  // empty: none
    QString cashierCode;
    QString shiftCode;
    bool isOpen() const { return !docNo.isEmpty(); }
};

// The shift the till sells in, hands cash in to, holds bills under and closes: the one the
// store records as open, when the company logged on holds it as an open shift of this
// machine (MachineNo) and of the recorded cashier. The store belongs to the workstation,
// which may serve several companies: a recorded shift that is closed in this company, or
// another machine's or cashier's here, is none of this till's, and nothing is written
// into it. None (empty docNo) otherwise.
CTillShift TillOpenShift(CZDataSource& db);

// The company's open shift of this machine the till offers to go on with when the store
// records none of its own: the latest, whoever's it is. None when the machine has none.
CTillShift LatestOpenShiftOfMachine(CZDataSource& db);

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
