#pragma once
// A cashier's takings handed in to the back office (TRMCashierInc), without a window: the
// till the cash-in form runs on, the checks of a save, and the writes. Every write of a
// cash-in also moves its shift's money in the till (TRMCashierShift.CashInTill) by the
// cash handed in, always relatively (CashInTill = CashInTill + amount), so a sale saved at
// the till at the same moment keeps its own change. The writes run inside the caller's
// transaction: the cash-in and the shift's correction are stored together or not at all.

#include <QDate>
#include <QString>

class CZDataSource;
class CZRowset;

// The till in the settings store (kRegSettingsKey) and its open shift (TillOpenShift: an
// open shift of this company on this machine; a hand-in is never booked to another's).
struct CIncomeTill {
    QString CashierCode;  // the open shift's cashier
    QString MachineCode;
    QString MachineNo;
    QString WorkNo;       // the open shift's DocNo; empty when none is open
    QString Department;   // written into a new cash-in
    QString ShiftCode;    // of the shift row WorkNo
    QString BeginAmount;  // the shift's starting change, as stored
};
CIncomeTill LoadIncomeTill();

struct CCashierIncome {
    QString DocNo;
    QDate DocDate;
    QString ShiftCode;
    QString CashierCode;
    QString MyDescription;
    QString MachineNo;
    QString MachineCode;
    double BeginAmount = 0;
    double CashAmount = 0;
    double CreditAmount = 0;
    double CouponAmount = 0;
    QString WorkNo;
    QString DeptCode;
};
CCashierIncome ReadCashierIncome(const CZRowset& row, int amountDecimals);

// The first check a cash-in fails, in the form's order; None when it may be saved.
enum class IncomeRefusal { None, DocNo, DocDate, WorkNo, CashAmount };
IncomeRefusal CheckCashierIncome(const CCashierIncome& income);
// The message key of a refusal ("" for None).
QString IncomeRefusalKey(IncomeRefusal refusal);

// The largest cash the hand-in may carry: what its shift's money in the till has room for,
// with the cash the stored hand-in of that number (storedDocNo, when it is on the same
// shift) gives back first.
double LargestCashHandIn(CZDataSource& db, const CCashierIncome& income, const QString& storedDocNo, int amountDecimals);

// Moves the money in the till of shift workNo by amount, relatively. False when the
// statement failed, the sum would not fit the column, or the shift is closed: its close
// counted the hand-ins it had, so a closed shift's hand-ins are neither added, changed nor
// deleted.
bool AdjustShiftCashInTill(CZDataSource& db, const QString& workNo, double amount);

// Stores a new cash-in (storedDocNo empty) or the stored one of that number, and corrects
// the shift's money in the till: a new one raises it by its cash; a stored one first takes
// back the cash it holds in the database, then adds the new cash. False, having stopped at
// the first failure, when a write failed, the stored cash-in is not there any more, or
// either shift is closed.
bool SaveCashierIncome(CZDataSource& db, const CCashierIncome& income, const QString& storedDocNo, int amountDecimals);
// Deletes the stored cash-in of that number and lowers its shift's money in the till by
// the cash it held. False when a write failed, there was no such cash-in or its shift is
// closed.
bool DeleteCashierIncome(CZDataSource& db, const QString& storedDocNo, int amountDecimals);
