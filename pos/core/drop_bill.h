#pragma once
// A bill with lines that are not voided is the cashier's work: a new bill or closing the
// till does not throw it away without asking.

class CPosBill;

// True when the bill holds no live line, or when the cashier answers Yes to
// "MSG_DROP_BILL".
bool ConfirmDroppingBill(const CPosBill& bill);
