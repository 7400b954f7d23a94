#pragma once
// A bill that was saved, read back to be shown on the sale screen: its header, its lines
// as the grid shows them, and its card and coupon payments as the payment lists hold
// them. The screen's record commands stand on a KXArInvoice row; the rest is read by the
// bill number with every value bound. A shown bill is not entered again: the till
// refuses its commands until the next bill starts.

#include <QList>
#include <QString>

#include "pos/core/payment_records.h"
#include "pos/core/pos_bill.h"

class CZRowset;

struct CSavedBill {
    QString DocNo;
    QString ArCode;
    QString SaleCode;
    QString BillTime;         // as read
    QString DocDate;          // as the date field shows it
    CPosBillTotals Totals;    // TotalAmount, ExceptTaxAmount, ZeroTaxAmount, NetDebtAmount
    bool PaidInCash = false;  // SumCashAmount is an amount other than 0
    int IsConfirm = 0;
    int IsCancel = 0;
    QList<CPosBillLine> Lines;
    CCardPaymentList Cards;
    CCouponPaymentList Coupons;
};

// The header row the rowset stands on, with its lines, cards and coupons; false (and
// nothing read) when the rowset is not open or stands on no row. A query of the lines,
// cards or coupons that fails leaves that list empty.
bool ReadSavedBill(const CZRowset& header, CSavedBill* bill);

// The lines of the bill in the order they were entered. The code column shows the item
// code when the till's ShowBarCode is 1, else the barcode, each falling back to the
// other when empty; the mark is "P" for a promotion line; the tax column V, N or Z.
QList<CPosBillLine> LoadSavedBillLines(const QString& docNo);
// The card payments stored for the bill; the amount without charge is the stored amount
// less its charge.
CCardPaymentList LoadCardPayments(const QString& docNo);
// The coupon payments stored for the bill, each with row order -1 (no grid row).
CCouponPaymentList LoadCouponPayments(const QString& docNo);

// The text key of the note after the grand total's caption: "PAY_CASH" for a bill paid
// in cash, otherwise "CREDITCARD".
const char* SavedBillPaymentNoteKey(const CSavedBill& bill);
