#pragma once
// What the goods-return form's dialogs edit, and the figures they work out: the details of
// one returned line, the note's document details with their recomputed tax split, and the
// refund with its coupon. The dialogs work on copies; the form takes them back on OK.

#include <QDate>
#include <QString>

// Figures typed into the goods-return screens are read to 5 decimals, unrounded.
inline constexpr int kReturnTypedDecimals = 5;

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

// What the refund dialog edits (RefundType as in goods_return_note.h).
struct CReturnRefund {
    QDate CouponExpireDate;
    QString CouponNo;
    double CouponAmount = 0;
    int RefundType = -1;
    QString CouponType;
    QString CouponCode;
    QDate NoteDate;
    QString PosDocNo;     // the returned sale's DocNo, whichever number it was typed with
    QString NoteDocNo;    // the number the note is stored under, empty for a new note
    double DiscountLimit = 0;
    double NetAmount = 0;
};
// The till's refund rule (the POS settings' CnPayType).
enum ReturnPayRule { kPayRuleCoupon = 0, kPayRuleCash = 1, kPayRuleChoose = 2 };
