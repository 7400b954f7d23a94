/*
 * Turns stored invoice rows back into the structures that the sale screen and payment lists use.
 * ReadSavedBill copies the header from a rowset the caller has already positioned, then uses the
 * bill number it has just read as the key for three independent queries: lines, cards and coupons.
 * Rows are mapped one at a time, and the texts for items, units and card types come from lookups
 * by code, not from the stored rows. Nothing is written here, and a failed detail query looks the
 * same to the caller as a bill without such rows.
 */
#include "pos/core/saved_bill.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/zoledb.h"
#include "pos/core/bill_amounts.h"

namespace {

// An amount as it is stored (NULL reads as 0).
double storedAmount(const CZRowset& row, const char* column)
{
    return row.value(QString::fromLatin1(column)).toDouble();
}

QString text(const CZRowset& row, const char* column) { return row.GetFieldValue(QString::fromLatin1(column)); }

// Builds one grid line from one KXArInvoiceSub row. The names and the unit text are looked up by
// code at reading time, so they show what the lookups give now, while quantity, price and amount
// are the stored figures and are not calculated again.
CPosBillLine lineOf(const CZRowset& row)
{
    const CCompanyConfig& company = App().companyConfig;
    CPosBillLine line;
    const QString itemCode = text(row, "ItemCode");
    const QString barCode = text(row, "BarCode");
    // With ItemCode "A1" and BarCode "885", setting 1 shows "A1" and any other value shows "885";
    // a row with an empty BarCode shows "A1" either way.
    const bool byItemCode = App().posConfig.ShowBarCode == 1;
    line.Code = byItemCode ? itemCode : barCode;
    if (line.Code.isEmpty())
        line.Code = byItemCode ? barCode : itemCode;
    line.Name = GetItemName(itemCode);
    line.SecondName = GetFieldByKey(QStringLiteral("KXItem"), QStringLiteral("Code"), QStringLiteral("Name2"), itemCode);
    // Each figure carries its own decimals: quantity and price those they are written with, the
    // total the company's AmountPoint.
    line.Quantity = CBillNumber(storedAmount(row, "Qty"), QuantityWriteDecimals());
    line.Price = CBillNumber(storedAmount(row, "Price"), PriceWriteDecimals());
    line.Total = CBillNumber(storedAmount(row, "Amount"), company.AmountPoint);
    line.Unit = GetFieldByKey(QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"),
                              text(row, "UnitCode"));
    line.Mark = row.GetFieldValueInt(QStringLiteral("PromoStatus")) == 1 ? QStringLiteral("P") : QString();
    // TaxKindOf takes text, so the column is read as an int first and handed over as plain digits.
    line.TaxKind = TaxKindOf(QString::number(row.GetFieldValueInt(QStringLiteral("ExceptTax"))));
    line.P = text(row, "PriceStatus");
    line.DISCOUNTM = text(row, "DiscountWord");
    // Kept beside Code, which may hold the barcode and so cannot stand for the item code.
    line.ItemCode = itemCode;
    return line;
}

}  // namespace

QList<CPosBillLine> LoadSavedBillLines(const QString& docNo)
{
    QList<CPosBillLine> lines;
    CZRowset rows(&App().MainDataSource);
    // RowOrder settles the order of rows that share a LineNumber.
    if (!rows.Open(QStringLiteral("SELECT * FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber, RowOrder"),
                   {docNo}))
        return lines;
    for (; !rows.IsEOF(); rows.FetchRow())
        lines << lineOf(rows);
    return lines;
}

CCardPaymentList LoadCardPayments(const QString& docNo)
{
    CCardPaymentList cards;
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(QStringLiteral("SELECT * FROM KXCreditCard WHERE PosDocNo = ? ORDER BY RowOrder"), {docNo}))
        return cards;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString cardType = text(rows, "CreditType");
        const double amount = storedAmount(rows, "Amount");
        const double charge = storedAmount(rows, "ChargeAmount");
        // The arguments go by position: the charge, then the amount without it, then the full
        // amount. A stored Amount of 103 with a ChargeAmount of 3 gives 3, 100 and 103.
        cards << CCardPayment(cardType,
                              GetFieldByKey(QStringLiteral("TRMCREDITTYPE"), QStringLiteral("Code"),
                                            QStringLiteral("CHARGEWORD"), cardType),
                              charge, text(rows, "CreditCardNo"), text(rows, "ConfirmNo"), amount - charge, amount,
                              text(rows, "BankCode"), text(rows, "BankBranchCode"), text(rows, "DueDate"));
    }
    return cards;
}

// Coupon rows are found by DocNo, whereas the card rows above carry the bill number in PosDocNo;
// both take the same bill number.
CCouponPaymentList LoadCouponPayments(const QString& docNo)
{
    CCouponPaymentList coupons;
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(QStringLiteral("SELECT * FROM KXCouponReceive WHERE DocNo = ? ORDER BY LineNumber, RowOrder"),
                   {docNo}))
        return coupons;
    for (; !rows.IsEOF(); rows.FetchRow())
        coupons << CCouponPayment(text(rows, "CouponType"), text(rows, "CouponCode"), text(rows, "CouponNo"),
                                  text(rows, "ToCouponNo"), text(rows, "Book"),
                                  rows.GetFieldValueInt(QStringLiteral("CouponCount")),
                                  storedAmount(rows, "PERCENTDISC"), storedAmount(rows, "CouponVal"), -1);
    return coupons;
}

bool ReadSavedBill(const CZRowset& header, CSavedBill* bill)
{
    // Tested before the first assignment, so a false result leaves the caller's bill untouched.
    if (!header.IsOpen() || header.IsEOF())
        return false;
    bill->DocNo = text(header, "DocNo");
    bill->ArCode = text(header, "ArCode");
    bill->SaleCode = text(header, "SaleCode");
    bill->BillTime = text(header, "BillTime");
    bill->DocDate = text(header, "DocDate");
    bill->Totals.Taxable = storedAmount(header, "TotalAmount");
    bill->Totals.Exempt = storedAmount(header, "ExceptTaxAmount");
    bill->Totals.ZeroRated = storedAmount(header, "ZeroTaxAmount");
    bill->Totals.Grand = storedAmount(header, "NetDebtAmount");
    // Any cash part counts: a bill with 100 in cash and 400 by card is marked as paid in cash.
    bill->PaidInCash = storedAmount(header, "SumCashAmount") != 0.0;
    bill->IsConfirm = header.GetFieldValueInt(QStringLiteral("IsConfirm"));
    bill->IsCancel = header.GetFieldValueInt(QStringLiteral("IsCancel"));
    // The three loads use bill->DocNo, so they must come after it is set from the header.
    bill->Lines = LoadSavedBillLines(bill->DocNo);
    bill->Cards = LoadCardPayments(bill->DocNo);
    bill->Coupons = LoadCouponPayments(bill->DocNo);
    return true;
}

// Chooses between two keys by the cash flag alone, so a bill settled wholly by coupons also gets
// "CREDITCARD".
const char* SavedBillPaymentNoteKey(const CSavedBill& bill) { return bill.PaidInCash ? "PAY_CASH" : "CREDITCARD"; }
