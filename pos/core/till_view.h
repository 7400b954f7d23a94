#pragma once
// What the till session shows: the sale screen implements it with its controls, tests
// record the calls. The session decides everything; the view only shows what it is told
// and hands keys and typed text back to the session. The bill's lines reach the view
// through the bill's own signals (CPosBill), the status line also through CTillOutput.

#include <QString>
#include <QStringList>

struct CPosBillTotals;

class CTillView {
public:
    virtual ~CTillView() = default;

    // A new bill starts: empty what showed the last one (the customer's details, the total
    // boxes, the command line, the salesperson, the status line, the bill number and the
    // customer code) and put back the grand total's caption.
    virtual void ClearBill() = 0;
    // The totals by tax kind and the grand total in their boxes.
    virtual void ShowTotals(const CPosBillTotals& totals) = 0;
    // The amount of the large display.
    virtual void ShowTotalDisplay(double amount) = 0;
    virtual void ShowBillNo(const QString& billNo) = 0;
    // The one-line status and error text.
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ShowWorkDate(const QString& text) = 0;
    virtual void ShowClock(const QString& text) = 0;
    virtual void ShowCashier(const QString& code) = 0;
    // The code of the bill's customer.
    virtual void ShowCustomer(const QString& code) = 0;
    // The customer's details, one line each (name, address lines, telephone, fax).
    virtual void ShowCustomerInfo(const QStringList& lines) = 0;
    // The bill's salesperson as the display names it.
    virtual void ShowSalesperson(const QString& text) = 0;
    // The entry mode: CPosSale::kEntryBarcode or kEntryItemCode.
    virtual void ShowEntryMode(int mode) = 0;
    // The picture of the cashier or of the item last found; an empty path shows none.
    virtual void ShowPicture(const QString& path) = 0;
    // Empty the command line and give it the focus.
    virtual void ResetCommandLine() = 0;
    // Open a form of the program by its command id (through the main window).
    virtual void OpenForm(int commandId) = 0;
    // The bill line under the cursor (from 0); -1 when none is.
    virtual int CursorLine() const = 0;
};
