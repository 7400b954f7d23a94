#pragma once
// What the goods-return form's dialogs edit, and the figures they work out: the details of
// one returned line, the note's document details with their recomputed tax split, and the
// refund with its coupon. The dialogs work on copies; the form takes them back on OK.

#include <QDate>
#include <QString>

class CZDataSource;

// One returned line's details the grid keeps in hidden columns.
struct CReturnLineDetail {
    QString AllocateCode;
    double ReturnableQty = 0;
    QString Description;
    double HomeAmount = 0;
    double NetAmount = 0;
    QString ProjectCode;
    double OppositeQty = 0;
    QString PosDocNo;
    QString OppositeUnit;
    QString ShelfCode;
    QString WHCode;
    QString ReturnCode;
};

// The note's header values the document-details dialog shows.
struct CReturnDocDetail {
    QString MyDescription;
    QString AllocateCode;
    QString CurrencyCode;
    double ExchangeRate = 1;
    QString ProjectCode;
    double SumofBeforeTax = 0;
    QString BillGroup;
    double DiscountAmount = 0;
    double SumOfExceptTax = 0;
    double NetDebtAmount = 0;
    double SumOldAmount = 0;
    QString SaleCode;
    double SumofDiffAmount = 0;
    double SumOfTaxAmount = 0;
    double SumTrueAmount = 0;
    double SumOfTotalTax = 0;
    double TaxRate = 0;
    double SumOfZeroTax = 0;
    double DiscountLimit = 0;  // the largest discount accepted
};

// The tax split of the document details from the typed total of the taxable lines, the
// discount and the tax rate. The amount before tax is taken out at the rate the details
// held before the typed one, as the note's rate was when its figures were made.
void RecomputeReturnDocDetail(CReturnDocDetail& detail, double totalTax, double discount, double taxRate,
                              int amountDecimals);

// The refund of a note: cash, or a return coupon.
enum ReturnRefundType { kRefundNotChosen = -1, kRefundCoupon = 0, kRefundCash = 1 };
struct CReturnRefund {
    QString CouponExpireDate;
    QString CouponNo;
    double CouponAmount = 0;
    int RefundType = kRefundNotChosen;
    QString CouponType;
    QString CouponCode;
    QDate NoteDate;
    QString PosDocNo;
    double DiscountLimit = 0;
    double NetAmount = 0;
};
// The till's refund rule (the POS settings' CnPayType).
enum ReturnPayRule { kPayRuleCoupon = 0, kPayRuleCash = 1, kPayRuleChoose = 2 };

// A return coupon is valid for the till's number of days from the note's date.
QDate ReturnCouponExpiry(const QDate& noteDate, int validDays);
// What the returned sale still owes: its net amount less the net amounts of its notes
// after their discounts.
double ReturnSaleOpenAmount(CZDataSource& source, const QString& saleNo);
// The refund for a discount typed in the refund dialog: the credit less the discount, but
// the credit less the limit when that would refund more than the sale still owes.
double ReturnRefundAmount(double netAmount, double discount, double limit, double openAmount, int amountDecimals);
