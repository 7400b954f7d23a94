#pragma once
// Bill numbers of the till. A number is the machine number, the working date (the shown
// year's last two digits, month and day) or the number book, a "-" and a running part
// counted on from the highest number already stored in KXArInvoice:
//
//   RunningFormat 0  T2670116-0043   4 digits; the run carries on across days
//   RunningFormat 2  T2670116-0001   4 digits; the run starts again each day
//   RunningFormat 1  T2000000-00017  5 digits within the book (RunningValue, "000000"
//                                    when empty)
//
// Formats 0 and 2 keep a 3-digit run ("T2670116-124") when the highest stored number has
// one. After 9999, format 0 goes on from the day's highest number below 9000; the 3-digit
// run goes on at 001 after 999.
//
// Nothing is reserved: a number is worked out from what the table holds at that moment,
// so the number shown for a new bill is taken again when the bill is saved. Only the bills
// this machine stored count (the machine T1 does not count on from T19's, nor reads them),
// and a number already stored, by any machine, is never formed again: the next free one is taken, and when the day's
// or the book's running part is used up no number is formed and the sale is refused.

#include <QString>
#include <functional>

class CPosConfig;
class CZDataSource;

struct BillNumbering {
    QString machineNo;      // blanks at both ends are dropped
    int runningFormat = 0;  // 0, 1 or 2 as above; any other value numbers per day
    QString runningValue;   // the number book, used as stored
};
// "yymmdd" of a shown date "dd/mm/yyyy": the last two digits of the year as shown, the
// month and the day. Bill numbers and the voucher of a day's till sales are made with it.
QString ShownDateCode(const QString& shownDate);

// The till's numbering from the POS settings record.
BillNumbering TillBillNumbering(const CPosConfig& config);

struct BillNumberResult {
    QString number;       // empty when no number could be had
    QString message;      // why not, to show to the cashier
    bool failed = false;  // the database failed: message is its error
    bool conflicted = false;  // others kept the save from its rows after every try: message says so
};

// The next bill number. workDateText is the screen's working date, "dd/mm/yyyy" with the
// year as shown.
BillNumberResult NextBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText);

// The name of the lock under which the machine's numbers are taken (CZTransaction::Lock):
// its bill numbers, and the numbers of the bills it holds.
QString BillNumberLockName(const BillNumbering& numbering);

// Saves a bill under a number taken inside the save's own transaction, under the lock of
// the machine's numbering: tills saving at the same time on one numbering take their
// numbers one after the other, and none is refused for a number another took. writeRows
// gets the number and writes every row of the bill on db; the transaction is then
// committed. The result holds the number stored, or no number and the reason (a used-up
// range or the database's error); a failed save leaves nothing behind.
using BillRowsWriter = std::function<bool(const QString& number)>;
BillNumberResult SaveUnderNewBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText,
                                    const BillRowsWriter& writeRows);
