#pragma once
// Finishing the open bill at the till: the check that it is paid, then the save, which
// stores every row of the sale in one transaction and only after the commit opens the
// drawer, prints, shows the change and starts the next bill. A save that is refused or
// fails leaves the bill on the screen as it was, with its lines and payments, so the
// cashier can correct it and pay again. The till session's finish-sale operation hands
// over to this class; tests drive it without a window.

#include <QDate>
#include <QString>

#include "pos/core/sale_amounts.h"
#include "pos/core/sale_rows.h"

class CPosSale;
class CSaleSaveHost;
class CTillOutput;
class CTillServices;
struct CPosPaymentState;

class CSaleSaver {
public:
    CSaleSaver(CPosSale& sale, CPosPaymentState& payment, CSaleSaveHost& host, CTillOutput& output,
               CTillServices& services);
    CSaleSaver(const CSaleSaver&) = delete;
    CSaleSaver& operator=(const CSaleSaver&) = delete;

    // Shows what was paid and what remains; refuses a bill that is not fully paid or has
    // a line without a price; otherwise hands the bill to SaveSale. True when it did.
    bool FinishSale();
    // What refuses a bill whatever its payment, asked before a payment is taken, so that no
    // bill is refused once the cash is in the drawer: the till has an open shift, the bill a
    // customer and a line, and a tax invoice of the default customer a customer's name.
    // Shows why it refused.
    bool MayTakePayment();
    // The checks before saving, then the sale stored whole and the next bill started.
    // True when the sale was stored.
    bool SaveSale();

    // Asked before each write of a save (see CSaleRows); tests fail a save midway with it.
    void SetWriteCheck(CSaleRows::WriteCheck check) { m_writeCheck = std::move(check); }

private:
    // Once a work day, when the first sale paid in full is about to be stored.
    void warnIfLastBillIsOfAnotherDay();
    void reopenPayment(const CSaleAmounts& amounts);
    QString paymentSummary(const CSaleAmounts& amounts) const;
    bool hasLineWithoutPrice() const;
    bool passesChecksBeforeSaving();
    void takePaymentFiguresFromBill();
    // Stores every row of the sale under a new bill number in one transaction; false, with
    // the reason shown, when nothing was stored.
    bool storeSale(CSaleRecord& record, double* pointBase1, double* pointBase2);
    void readCustomerAndServerTime(CSaleRecord& record) const;
    void runDevicesAndStartNextBill(const CSaleAmounts& amounts);

    CPosSale& m_sale;
    CPosPaymentState& m_payment;
    CSaleSaveHost& m_host;
    CTillOutput& m_output;
    CTillServices& m_services;
    CSaleRows::WriteCheck m_writeCheck;
    QDate m_lastBillDayChecked;  // the work day whose last-bill date was checked
};
