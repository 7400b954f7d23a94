#pragma once
// A till that saves sales for benchmarks: the quiet till as the host of the save, with the
// sale, its payment and the saver wired to it. The till keeps the number of the bill
// stored last and its last status line, which says why a save was refused.

#include <QDate>
#include <QString>

#include "bench/support/quiet_till.h"
#include "framework/core/app_context.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/sale_saver.h"

class QuietSaveTill : public QuietTill, public CSaleSaveHost {
public:
    // shift: the document number of the cashier's open shift the bills are saved in.
    QuietSaveTill(const QString& shift, bool membersPass) : QuietTill(membersPass), m_Shift(shift) {}

    bool IsBillOpen() const override { return true; }
    void ResetCommandLine() override {}
    void ShowTotalDisplay(double) override {}
    void ShowBillNo(const QString& number) override { storedBill = number; }
    CSaleShift Shift() const override { return {QStringLiteral("01"), QStringLiteral("01"), m_Shift}; }
    bool ProcessPromotions() override { return true; }
    QString NextBillNo() override { return {}; }
    void OpenCashDrawer() override {}
    void PrintReceipt() override {}
    void PrintDocument() override {}
    void CheckTillLimit() override {}
    void ShowChange(double, double) override {}
    void OnRecNew() override {}
    void ShowStatus(const QString& text) override { status = text; }

    QString storedBill;
    QString status;

private:
    QString m_Shift;
};

// A till of one machine on the company of the program's context: its settings, its sale
// entered by item code on the working day, and its save.
class QuietSaleTill {
public:
    // Sets the context's till as a cash till of the machine (cashier K01, warehouse WH1,
    // walk-in customer CASH, bills numbered by machine and day) working on the day.
    QuietSaleTill(CAppContext& app, const QString& machine, const QString& shift, const QDate& workDay,
                  bool membersPass = false);

    // An empty bill for the customer, its promotions counted as worked out.
    void StartBill(const QString& customer);
    // The bill's total taken in cash.
    void PayTotalInCash();
    // Finishes the entered bill: the number stored, empty when nothing was (the status
    // line then says why).
    QString Finish();

    QuietSaveTill till;
    CPosSale sale{till, till};
    CPosPaymentState payment;
    CSaleSaver saver{sale, payment, till, till, till};
};
