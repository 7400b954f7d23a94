#pragma once
// Closing the cashier's shift at the till, without a window: the close-shift dialog shows
// the open shift and its totals, and hands in the remark once the cashier's password
// passed.
//
// A shift's bills are those that carry its document number (KXArInvoice.WorkNo). Bills
// stored before bills carried it count when their cashier, shift code, machine and date
// equal the shift row's. Bills of a full-tax-invoice till (PosStatus 3) count as the
// till's own bills (PosStatus 1) do; bills turned into a full tax invoice afterwards
// (PosStatus 2) count in the sums but not in the quantity or the cash-only bills; a voided
// bill counts only in the range of bill numbers.

#include <QDate>
#include <QString>

class CZDataSource;
class CZRowset;

// What a close writes into the shift row.
struct CShiftTotals {
    double CashAmount = 0;
    double CreditAmount = 0;
    double ChangeAmount = 0;
    double CashInCase = 0;  // the starting change and the cash received, less the change given and the cash handed in
    double ChqAmount = 0;
    double DraftAmount = 0;  // never taken at the till
    double SumOfQty = 0;
    double DisAmount = 0;
    double SumOfItemAmount = 0;
    double SumOfTaxAmount = 0;
    double ZeroTaxAmount = 0;
    double ExceptTaxAmount = 0;
    double NetAmount = 0;
    int SaleCount = 0;
    int CashPayCount = 0;  // bills paid in cash alone
    int DisCount = 0;      // bills with a discount
    int OtherPayCount = 0;
    QString TaxInvStart;  // lowest and highest bill number
    QString TaxInvStop;
};

// The open shift row (TRMCashierShift, ShiftStatus 0) the close works on.
struct CClosingShift {
    bool Loaded = false;  // false: no open shift of that cashier and number
    QString DocNo;
    QDate DocDate;
    QString CashierCode;
    QString ShiftCode;
    QString MachineNo;
    QString MachineCode;
    QString MyDescription;
    double BeginAmount = 0;
};

// The open shift of the cashier with the document number.
CClosingShift LoadShift(CZDataSource& db, const QString& cashierCode, const QString& docNo);
// The till's open shift (TillOpenShift): the one the settings store records, when it is an
// open shift of this company on this machine.
CClosingShift LoadTillShift();
// The shift of a TRMCashierShift row, whatever its status.
CClosingShift ShiftFromRow(const CZRowset& row, int amountDecimals);

// The totals of the shift's bills, amounts at amountDecimals and the quantity at
// qtyDecimals. A statement that fails leaves its totals at 0; empty sums read as 0.
CShiftTotals ComputeTotals(CZDataSource& db, const CClosingShift& shift, int amountDecimals, int qtyDecimals);

// Writes the totals, the remark and ShiftStatus 1 into the shift row while it is still
// open; false unless exactly that one row changed. Inside the caller's transaction.
bool WriteShiftTotals(CZDataSource& db, const CClosingShift& shift, const QString& remark, const CShiftTotals& totals);

enum class ShiftCloseResult {
    Closed,   // the row holds the totals and ShiftStatus 1
    NotOpen,  // the shift was closed already, here or on another till
    Failed,   // the database refused; nothing changed
};

struct CShiftClose {
    ShiftCloseResult Result = ShiftCloseResult::Failed;
    CShiftTotals Totals;  // what was written
    QString Error;        // the database's, when Failed
};

// Closes the shift in one transaction: the row is locked, the totals read under the lock
// and written with the remark and ShiftStatus 1 while the row is still open.
CShiftClose CloseShiftRow(CZDataSource& db, const CClosingShift& shift, const QString& remark, int amountDecimals,
                          int qtyDecimals);

// Closes the till's shift on the company database and, once stored, records on the till
// that no shift is open. Tells the cashier when the shift was closed already, when the
// database refused (with its error) and when the till's state could not be written.
ShiftCloseResult SaveShiftClose(const CClosingShift& shift, const QString& remark);

// The receipt printer's port as the close checks it: the till's PrnPort upper-cased and
// cut before its first ':'; empty unless it names a serial line of the till (COM1 to COM3).
QString SerialPrinterPort(const QString& prnPort);
