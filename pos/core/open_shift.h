#pragma once
// Opening a cashier's shift on this machine, without a window: the open-shift dialog
// hands in what was typed and puts the focus where a check says.
//
// A cashier opens each shift code once per date on a machine, and has at most one shift
// open on a machine: with one still open (a till that was not closed) the cashier
// continues it, and closes it before opening another. The shift row goes into
// TRMCashierShift with ShiftStatus 0 and the till records the open shift in its settings
// (shift_state.h). Opening also clears out old held bills when the till's AutoClear is on
// and names the earlier days whose sales of this machine have not reached the general
// ledger.

#include <QDate>
#include <QList>
#include <QString>

class CZDataSource;

// What the cashier typed into the open-shift dialog.
struct OpenShiftEntry {
    QString docNo;        // the shift's document number
    QString docDate;      // "dd/mm/yyyy" in the company's year type
    QString shiftCode;    // TRmShift.Code
    QString beginAmount;  // the starting change, thousands commas allowed
    QString cashierCode;  // KXSale.Code
    QString password;     // the cashier's sale password
    QString remark;
};

// A cashier the dialog offers (KXSale), shown as "code / name" (the code alone when the
// cashier has no name).
struct ShiftCashier {
    QString code;
    QString name;
    QString text() const;
};
// Every cashier, by code.
QList<ShiftCashier> ShiftCashiers();
// The code of the cashier the typed text names, letter case and blanks at both ends
// aside: their code, their "code / name" as shown, or else their name. The typed text as
// it stands when it names none (the checks then refuse it).
QString FindShiftCashier(const QList<ShiftCashier>& cashiers, const QString& typed);

// The entry a refused check points at; the dialog focuses it.
enum class OpenShiftField { None, DocNo, DocDate, Shift, BeginAmount, Cashier, Password };

struct OpenShiftCheck {
    bool passed = false;
    OpenShiftField focus = OpenShiftField::None;  // None: the focus stays where it is
    // Passed: the cashier's shift still open on this machine, which the cashier chose to
    // continue (ContinueShift) rather than open the entry's.
    QString continueDocNo;
};

// Checks the entry in the dialog's order and shows the message of the first refusal:
// document number, date, shift, the one-shift-per-day rule, starting change (not below
// 0, not empty), cashier, password, and the cashier's sale password. Last, when the
// cashier has a shift still open on this machine, asks "MSG_SHIFT_STILL_OPEN" whether to
// continue it; No refuses with "MSG_CLOSE_OPEN_SHIFT_FIRST".
OpenShiftCheck ValidateOpenShiftEntry(const OpenShiftEntry& entry);

// The document number of the cashier's shift open on the machine; empty when none.
QString OpenShiftOfCashier(const QString& cashierCode, const QString& machineNo);

// Records the cashier's open shift on the till again, as when it was opened. False, with
// "MSG_TILL_STATE_NOT_SAVED" shown, when the till's state could not be written.
bool ContinueShift(const QString& cashierCode, const QString& docNo);

// True when this cashier already opened (or opened and closed) this shift code on this
// machine on the date.
bool ShiftExists(const QDate& date, const QString& cashierCode, const QString& machineNo, const QString& shiftCode);

// Stores the shift of a checked entry and records it on the till, then clears old held
// bills and, with the till's first shift of the day, names the days not yet posted.
// False, with the database's error shown, when the shift row could not be stored: then
// nothing else has changed.
bool OpenShift(const OpenShiftEntry& entry);

// With the till's AutoClear on: deletes every till's held bills dated yesterday or
// earlier (all or none) and tells the cashier how many went, and whose.
void DeleteOldHeldBills();
// The days before today on which the machine kept or invoiced bills and which have no
// day voucher in the ledger, oldest first.
QList<QDate> UnpostedSaleDays(CZDataSource& db, const QString& machineNo, const QDate& today, int yearType);
// Names the days of this machine's sales that are not yet posted to the ledger: up to
// seven, else their count and the latest seven.
void CheckGlPosting();

// The document number offered for a new shift on the date: "SH", the shown year's last
// two digits and the month, "-" and a 4-digit run within the month ("SH6701-0005").
QString NextShiftDocNo(const QDate& date);
// The same on the given company database, whose dates show in yearType.
QString NextShiftDocNo(CZDataSource& db, const QDate& date, int yearType);
