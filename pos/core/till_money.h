#pragma once
// The money in the till of the open shift: whether it has been handed in before the shift
// may close, and the warning when it reaches the till's cash limit after a sale.

#include <QString>

class CZDataSource;

// True when the till has no open shift (an empty workNo), when the shift row holds no
// money in the till (cash, coupons, cards and card service all at most 0 at
// amountDecimals) or when a cash-in of the shift's takings (TRMCashierInc) is stored.
// False for a shift number without a row and without a cash-in.
bool IsTillMoneyHandedIn(CZDataSource& db, const QString& workNo, int amountDecimals);
// The same for the till's open shift (TillOpenShift).
bool IsTillMoneyHandedIn();

// The till's cash limit: the settings-store value "CashInTillLimit", an amount; empty,
// unreadable or 0 at the company's decimals turns the check off.
double TillCashLimit();

// After a sale: with the limit on and a shift number, tells the cashier (text of
// "MESS_CASHINTILL_LENG") when the shift's CashInTill is not below the limit.
void CheckTillLimit(const QString& workNo);
