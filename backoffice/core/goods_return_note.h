#pragma once
// A goods return (credit note) as the back office keeps it while it is edited: the note's
// header, its lines (what the form's grid shows and hides), its refund and the settings
// its figures depend on. The goods-return form holds one CGoodsReturnNote and shows it;
// every rule that reads or writes it lives in the goods_return_* files beside this one.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/core/bill_discount_share.h"

// Where the returned sale came from.
enum GoodsReturnSource { kReturnSourceNone = -1, kReturnSourceBill = 0, kReturnSourceTaxInvoice = 1 };
// How the credit is paid back.
enum RefundType { kRefundNotChosen = -1, kRefundCoupon = 0, kRefundCash = 1 };
// The tax class of a line (ExceptTax); other values count in no tax total.
enum ReturnLineTax { kLineTaxable = 0, kLineExempt = 1, kLineZeroRated = 2 };

// One line of the note. The first eight are the grid's visible columns; the rest are the
// values a line carries unseen, named after the columns they come from and go to.
struct CGoodsReturnLine {
    // Shown.
    QString ItemCode;  // "." for a free-text line
    QString ItemName;  // as a user of the language sees it (ShownName)
    QString UnitName;
    QString SaleDiscountWord;    // the sale line's DiscountWord
    double Price = 0;            // unit price of the sale
    double Qty = 0;              // quantity taken back
    QString ReturnDiscountWord;  // the item's return charge, as a discount word
    double Amount = 0;           // credited for the line

    // Carried.
    QString RowOrder;
    int ItemType = 0;  // 1 a service or text line (no unit, shelf, warehouse), 2 a set
    QString MyDescription;
    QString ProjectCode;
    QString AllocateCode;
    double OppositeQty = 0;
    QString OppositeUnit;
    int ExceptTax = kLineTaxable;
    QString BarCode, CategoryCode, GroupCode, BrandCode, TypeCode, FormatCode;
    QString WHCode;     // return warehouse
    QString ShelfCode;  // return shelf
    double NetAmount = 0;
    double HomeAmount = 0;
    double BillQty = 0;  // quantity the sale line has left to return beside the other notes
    // The sale line's Amount less what the other notes credited for it (-1 unread), and in
    // how many lines they did.
    double LeftToCredit = -1;
    int OthersParts = 0;
    double SoldQty = 0;  // quantity sold on the sale line (its Qty): the unit discount's divisor
    double SoldAmount = -1;  // what the sale line stored as its amount (its Amount); -1 unread
    QString PosDocNo;    // the sale's DocNo
    QString DepartCode;
    QString CurrencyCode;
    double ExchangeRate = 1;
    double SaleDiscountAmount = 0;  // the sale line's discount
    QString UnitCode;
    double ReturnDiscountAmount = 0;  // return charge per unit
    QString ReturnRemark1;            // the item's return remark
    QString ReturnCode;               // reason of the return (TRMReturnDesc)
    double OldAmount = 0;             // (price - sale discount) x qty, or the sale line's Amount
    qint64 behindindex = 0;
    QString pricestatus;    // "1": a promotion-price line (second point counters)
    int RefLineNumber = 0;  // LineNumber of the sale line
};

// What the sale's other live notes gave back: their goods by tax class before the discount,
// the discount, and the figures they are stored with. A note's figures are those of all the
// sale's returns with it less these, so that the notes of a sale add up to the sale's own.
struct CEarlierReturns {
    CTaxClassAmounts goods;
    double discount = 0;
    double beforeTax = 0;
    double tax = 0;
    double exempt = 0;
    double zeroRated = 0;
    double credit = 0;    // what they credited
    double saleNet = -1;  // what the sale came to (its NetDebtAmount); -1 unknown
    CTaxClassAmounts saleGoods;  // the sale's goods by tax class, before its discount
    // The quantity the sale has left to return beside them, by the tax class of its lines.
    CTaxClassAmounts returnable;
};

// The note. Amounts are named after the KXCreditNote columns they are saved to.
struct CGoodsReturnNote {
    QString DocNo;
    QString FormerDocNo;  // the number it is stored under; empty for a new note
    QString TaxNo;
    QDate DocDate;
    QDate TaxDate;

    int SourceKind = kReturnSourceNone;
    QString SourceNo;      // the returned sale's number as typed (DocNo, or TaxNo for kind 1)
    QString SourceBillNo;  // the returned sale's DocNo

    int TaxType = 0;
    QString CustomerCode, CustomerName, CustomerAddress;
    QString DepartCode, DepartName;
    QString SaleCode, CurrencyCode, AllocateCode, ProjectCode, BillGroup, MyDescription;

    double SumOldAmount = 0;     // balance of the returned sale before this note
    double SumTrueAmount = 0;    // its balance after this note
    double SumofDiffAmount = 0;  // the credit: line amounts less the discount
    double DiscountAmount = 0;
    double SumofBeforeTax = 0;
    double SumOfTaxAmount = 0;
    double SumOfTotalTax = 0;   // taxable lines
    double SumOfZeroTax = 0;    // zero-rated lines, net of their share of the discount
    double SumOfExceptTax = 0;  // exempt lines, net of their share of the discount
    double NetDebtAmount = 0;
    double TaxRate = 0;
    double ExchangeRate = 1;
    double SaleDiscount = 0;  // the returned sale's bill discount
    double MaxDiscount = -1;  // the sale's discount not yet used by earlier notes; -1 no limit
    // Whether the user typed the discount; until then it follows the offer (goods_return_share.h).
    bool DiscountTyped = false;
    CEarlierReturns Earlier;  // the sale's other live notes

    // Refund.
    int RefundType = kRefundNotChosen;
    QString CouponCode;
    QString FormerCouponCode;  // the coupon code the note is stored with
    QString CouponNo;
    QString CouponType;
    QDate CouponExpireDate;
    double CouponAmount = 0;

    // As loaded.
    int IsPostGL = 0;
    int IsConfirm = 0;
    int IsCancel = 0;
    int IsCompleteSave = 1;

    // Item codes of the note's lines as loaded (a cancel queues them).
    QStringList ItemCodes;

    std::vector<CGoodsReturnLine> Lines;

    bool isNew() const { return FormerDocNo.isEmpty(); }
};

// What the goods return reads of the company, the till and the user.
struct CGoodsReturnSettings {
    // Company.
    double DefaultTaxRate = 7.0;
    int DiscountMethod = 0;  // 0: a sale line's discount is for the whole line, else per unit
    int QtyPoint = 2;
    int PricePoint = 2;
    int AmountPoint = 2;
    int YearType = 1;
    int ArNameSetting = 0;  // which name column of customers and items is shown (NameColumn)
    int ItemNameSetting = 0;
    // Till.
    int CnPayType = 0;     // 0 a return coupon is required, 1 cash, 2 the user chooses
    int CnCouponDate = 0;  // days a return coupon stays valid
    int MemberMode = 0;    // 1: member points are kept
    int MARKCON = 0;       // 0 points taken back line by line, 1 once from the totals
    int MarkType = 0;      // 0 points, 1 amounts, 2 both
    double ValuePerMark1 = 0;
    double ValuePerMark2 = 0;
    QString DefaultRetWH;
    QString DefaultRetSH;
    // User.
    QString UserCode;
    int LogBookUse = 0;  // non-zero: a save outside a form writes its user-log row
};

// The settings of the program's company, till and user (App()).
CGoodsReturnSettings CurrentGoodsReturnSettings();
