#pragma once
// Held bills: a bill the cashier parks to serve the next customer, kept in TRMHoldingBill
// (one row) and TRMHoldingBillSUB (its lines) under a held-bill number until it is
// recalled and sold, or the back office cancels it. The back office reads the same rows.
//
// A held-bill number is the machine number, the work date as "yymmdd" of the shown year,
// "-" and a running number of four digits per machine and day: "01240305-0001". The run
// goes on from the highest number stored with exactly that prefix and length.
//
// Holding is one transaction under the machine's numbering lock (bill_numbers.h), so two
// tills of one machine number never take the same number: the number, the header
// (updated in place for a bill recalled from a held bill, which keeps its number), the
// removal of the held lines it replaces and the lines. A failure leaves the held-bill
// tables as they were. Recalling reads the header and its lines in one read transaction,
// so they agree even while another till holds or sells the bill.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "pos/core/payment_state.h"
#include "pos/core/pos_bill.h"

struct CTillContext;

// The prefix of the held-bill numbers of a machine on a work date ("dd/mm/yyyy" with
// the year as shown); blanks around the machine number are dropped.
QString HeldBillPrefix(const QString& machineNo, const QString& workDateText);

// A line that is held: it has an item code and is not voided.
bool IsHeldLine(const CPosBillLine& line);

// What a held bill is written from: the open bill and what the till knows of it.
struct CHeldBillSource {
    const CPosBill& Bill;
    const CPosPaymentState& Payment;  // the bill discount
    QDate WorkDate;
    QString ShiftCode;
    QString BillTime;  // the clock text
    QDateTime Now;
};

struct HeldBillResult {
    QString number;       // the held bill's number; empty when nothing was stored
    QString message;      // why not
    bool failed = false;  // the database failed (message is its error), not the numbering
};

// Asked before each write of a hold with its name ("TRMHoldingBill", "TRMHoldingBillSUB
// delete", "TRMHoldingBillSUB"); a write it refuses fails as a failed statement would.
// Tests fail a hold midway with it.
using HeldBillWriteCheck = std::function<bool(const QString& write)>;

// Stores the bill as held: under its own held-bill number when it was recalled from one
// (CPosBill::HeldBillRecalled), whose lines it replaces, else under the next number of
// the machine and work date. Every line of IsHeldLine is written, in bill order.
HeldBillResult StoreHeldBill(const CTillContext& till, const CHeldBillSource& source,
                             const HeldBillWriteCheck& check = {});

// A held bill as recalling puts it back on the till.
struct CHeldBill {
    QString DocNo;
    QDate DocDate;
    QString ArCode;
    QString SaleCode;
    QString DiscountWord;
    double DiscountAmount = 0;
    double AfterDiscount = 0;
    // TotalAmount, ExceptTaxAmount, ZeroTaxAmount and NetDebtAmount as held.
    CPosBillTotals Totals;
    // In LineNumber order, as they were held: no price is looked up again.
    QList<CPosBillLine> Lines;
};

// Reads held bill docNo. False, with why, when it is no longer held or cannot be read.
bool ReadHeldBill(const CTillContext& till, const QString& docNo, CHeldBill* held, QString* why);

// Puts a held bill's lines and totals on an empty bill, marked as recalled so that its
// save deletes the held copy.
void PutHeldBillOnBill(const CHeldBill& held, CPosBill& bill);
