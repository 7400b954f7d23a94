#pragma once
// What finishing and saving a sale ask of the till and its devices. The till session
// implements it (till_session.h) with its view, printer, drawer and money-sound thread;
// tests record the calls. The status line and the customer display go through CTillOutput, the member
// check through CTillServices, messages and questions through the message service.

#include <QString>

// The cashier's open shift on this till.
struct CSaleShift {
    QString ShiftCode;      // shift code of the cashier's open shift ("0" when none)
    QString OpenShiftCode;  // shift code of the shift row whose DocNo is WorkNo
    QString WorkNo;         // document number of the open shift (the settings store's WorkNo)
};

class CSaleSaveHost {
public:
    virtual ~CSaleSaveHost() = default;

    // The till.
    virtual bool IsBillOpen() const = 0;  // a new bill is being entered
    virtual void ResetCommandLine() = 0;  // empty the command line and focus it
    // The large amount display, which then shows what the bill leaves to pay.
    virtual void ShowTotalDisplay(double amount) = 0;
    virtual void ShowBillNo(const QString& billNo) = 0;
    virtual CSaleShift Shift() const = 0;
    // The promotion pass; false while a free-goods reward still waits for its goods.
    virtual bool ProcessPromotions() = 0;
    // The next bill number of the till, shown for a new bill; empty when none can be had
    // (the numbering has said why). Saving does not use it: it takes the number inside
    // its own transaction.
    virtual QString NextBillNo() = 0;

    // After the sale is stored.
    virtual void OpenCashDrawer() = 0;
    virtual void PrintReceipt() = 0;
    virtual void PrintDocument() = 0;  // the sale as a printed document
    virtual void CheckTillLimit() = 0;
    // The change dialog, which also speaks the amounts.
    virtual void ShowChange(double received, double change) = 0;
    // Clears the till and starts the next bill. Called once the sale is stored: the
    // bill counts as unchanged, so nothing of it is to be confirmed any more.
    virtual void OnRecNew() = 0;
};
