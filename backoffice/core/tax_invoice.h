#pragma once
// The full tax invoice: a till bill (KXArInvoice of PosStatus 1, or 3 at a till that
// issues full tax invoices) given a customer's name and address and a tax-invoice
// number. Saving turns the bill and its lines into PosStatus 2 and writes the bill's one
// output-tax row (SaveFrom -1, Source -1): the row the till wrote is updated, else one
// is inserted. Cancelling cancels the whole bill with its output-tax row.
//
// The writes run on the data source inside the caller's transaction (the form's record
// work, which adds the user log); each answers false at the first write that fails.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "backoffice/core/goods_return_note.h"

class CZDataSource;

// The bill as the form shows it.
struct CTaxInvoiceBill {
    QString DocNo;
    QDate DocDate;
    QDate TaxDate;  // of its output-tax row; invalid when the bill has none yet
    QString ArCode;
    QString ArName;
    QString ArAddress;
    QString TaxNo;
    QString SaleCode;
    int PosStatus = 0;
    int IsCancel = 0;
    int IsConfirm = 0;
    int IsPostGL = 0;
    double SumOfItemAmount = 0;
    double DiscountAmount = 0;
    double BeforeTaxAmount = 0;
    double TaxAmount = 0;
    double TotalAmount = 0;
    double ExceptTaxAmount = 0;
    double ZeroTaxAmount = 0;
    double NetDebtAmount = 0;
};

// Whether an uncancelled bill of that number exists (of any PosStatus).
bool UncancelledBillExists(CZDataSource& db, const QString& docNo);
// Reads the bill of that number with PosStatus above 0, cancelled or not; false when
// there is none. Amounts are read to amountPoint decimals.
bool ReadTaxInvoiceBill(CZDataSource& db, const QString& docNo, int amountPoint, CTaxInvoiceBill* bill);

// One line of the bill as the form's grid shows it.
struct CTaxInvoiceLine {
    QString ItemCode;
    QString ItemName;
    QString Qty;
    QString Unit;  // the unit code, " / " and the unit's name
    QString Price;
    QString DiscountWord;
    QString Amount;
};
// Every line of the bill, cancelled ones included, in line order.
QList<CTaxInvoiceLine> ReadTaxInvoiceLines(CZDataSource& db, const QString& docNo, int qtyPoint, int amountPoint);

// What the user gave for the invoice.
struct CTaxInvoiceEntry {
    bool isNew = true;    // a bill just chosen, not a saved tax invoice shown again
    QString DocNo;        // the bill number typed
    QString LoadedDocNo;  // the bill whose figures the form shows
    QString TaxNo;
    QDate TaxDate;
    QString ArCode;
    QString ArName;
    QString ArAddress;
};

enum class TaxInvoiceRefusal {
    None,
    Cancelled,          // the bill is cancelled
    NoBillNo,           // no bill number
    TaxNoUsed,          // the tax number belongs to another bill already
    NoTaxNo,            // no tax number (or longer than the column holds)
    NoTaxDate,          // no tax date
    NoCustomerName,     // no name, or the general customer's
    NoCustomerAddress,  // no address
    BillNotShown,       // the number typed is not the bill the form shows
    BillNotFound,       // no bill of that number (it went since it was chosen)
    BillStatus,         // a bill neither of PosStatus 1 nor 3 chosen as a new invoice
    AlreadyFullTax,     // a new invoice for a bill that is one already
    PostedFullTax,      // a PosStatus 3 bill already posted bill by bill
};
// The first refusal of the entry, in the order the user is told; None when it may be
// saved. Reads the bill and the stored tax numbers.
TaxInvoiceRefusal CheckTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry);
// The text key of a refusal's message.
const char* TaxInvoiceRefusalKey(TaxInvoiceRefusal refusal);

// What the output-tax row is stamped with.
struct CTaxInvoiceStamp {
    QString userCode;
    double taxRate = 0;
    QString insteadText;  // the text the row's ShortTaxDesc starts with, before the bill number
    QDateTime now;
    // The till's point settings, by which the bill's returns took its points back.
    CGoodsReturnSettings points;
};

// Writes the invoice: the bill and its lines to PosStatus 2 with the tax number and the
// customer, and the bill's output-tax row with the bill's before-tax, tax, exempt and
// zero-rated figures. The bill is written only when it is still as CheckTaxInvoice
// found it. False, with the failed write and the database's message, at the first write
// that fails.
bool WriteTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry, const CTaxInvoiceStamp& stamp,
                     QString* failedWrite, QString* error);
// The same in a transaction of its own; the number of lines is no concern here.
bool SaveTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry, const CTaxInvoiceStamp& stamp,
                    QString* error = nullptr);

enum class TaxInvoiceCancelRefusal {
    None,
    NotSaved,   // the form shows no saved tax invoice
    Cancelled,  // cancelled already
    NoDocNo,    // no bill number, or longer than 20 characters
    NoTaxNo,    // no tax number, or longer than 20 characters
    NoTaxDate,
    Posted,    // the bill is posted to the ledger
    Returned,  // a live goods return stands against the bill (sale_returns.h)
};
// The first refusal of cancelling the stored tax invoice docNo; reads its state.
TaxInvoiceCancelRefusal CheckTaxInvoiceCancel(CZDataSource& db, bool isNew, const QString& docNo, const QString& taxNo,
                                              const QDate& taxDate);
const char* TaxInvoiceCancelRefusalKey(TaxInvoiceCancelRefusal refusal);

// Cancels the tax invoice docNo: its output-tax rows, the bill, and what the bill takes
// with it (sale_bill_cancel_rows.h). Only a bill still uncancelled, not posted and without
// a live goods return (looked at again under the bill's lock) is cancelled. itemCount: the distinct items queued for the stock processor.
bool WriteTaxInvoiceCancel(CZDataSource& db, const QString& docNo, int* itemCount, QString* failedWrite,
                           QString* error);

class CZRowset;
// A variable of the printed tax invoice, the bill's row standing in bill: the sale's
// variables (bill_print_variables.h), also under the other names layouts give them
// ("CUSTOMERNAME", "ARNAEM", "CUSTOMERADDRESS", "SUMOFITEMAMOUNT_WORD_ENG"). Always true.
bool GetTaxInvoiceFormVariable(const CZRowset& bill, QString& name);
