#pragma once
// One cashier shift as the back office shows it: a closed shift with the totals its close
// stored; an open one is shown with its totals worked out afresh from the bills saved so
// far by the close's own ComputeTotals (close_shift.h), so the record form and the close
// never disagree.

#include <QString>

#include "pos/core/close_shift.h"

class CZRowset;

struct CShiftRecord {
    CClosingShift Shift;  // the row's keys, starting change and remark
    bool Closed = false;  // ShiftStatus 1
    QString CashierName;  // KXSale.Name of the cashier
    CShiftTotals Totals;  // as stored: all 0 while the shift is open
};

// The totals a closed shift's row holds.
CShiftTotals StoredShiftTotals(const CZRowset& row, int amountDecimals, int qtyDecimals);

// The shift of a TRMCashierShift row with what the row stores.
CShiftRecord ReadShiftRecord(const CZRowset& row, int amountDecimals, int qtyDecimals);
