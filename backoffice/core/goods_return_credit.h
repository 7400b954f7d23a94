#pragma once
// The returned sale and the credit of a goods return: the sale's header and returnable
// lines read into the note, a line's credited amount, the quantity and discount edits,
// and the note's totals.

#include <QString>

#include "backoffice/core/goods_return_note.h"
#include "backoffice/core/goods_return_save.h"

class CZDataSource;

// What the other live notes of note.SourceBillNo gave back (Earlier), by their link to the
// sale whatever number they were typed with, the sale's goods by class and what it has left
// to return of each, and the discount still open: SaleDiscount less theirs, never below 0
// (MaxDiscount). False when the read failed.
bool ReadEarlierReturns(CZDataSource& db, CGoodsReturnNote& note);

// Reads the sale named by number (a bill's DocNo for kind 0, a full tax invoice's TaxNo
// for kind 1) that is neither voided nor returned in full into the note's header:
// customer (name and address only where the note has none), tax, department, the sale's
// amounts, its other returns (ReadEarlierReturns), the discount still open (MaxDiscount)
// and the note's discount, the offer for its goods (OfferedDiscount). SourceKind and SourceNo are set. False, with the note unchanged in
// its lines, when there is no such sale or the read failed.
bool LoadSourceBill(CZDataSource& db, int kind, const QString& number, CGoodsReturnNote& note,
                    const CGoodsReturnSettings& settings);

// The lines of note.SourceBillNo that may still be returned (items not barred from
// return, a returnable quantity left: what was sold less what the live return lines of
// other notes took back, sale_returns.h), each at its returnable quantity and credited as
// ReturnLineAmount gives it, with the sale's values and the settings' return warehouse
// and shelf. With rows they replace the note's lines and the totals follow them
// (RecalcTotals); without, the note stays as it was. The number of lines read, -1 when
// the read failed.
int LoadSourceLines(CZDataSource& db, CGoodsReturnNote& note, const CGoodsReturnSettings& settings);

// Return charge per unit: what the item's return-charge word takes off the unit price,
// never below 0 nor above the price.
double ReturnChargePerUnit(const QString& returnChargeWord, double unitPrice);

// The line's unit price after the sale discount: the sale line's stored amount over the
// quantity sold, when read; else per unit with DiscountMethod set, or the line's discount
// spread over the quantity sold.
double NetUnitPrice(const CGoodsReturnLine& line, const CGoodsReturnSettings& settings);

// Credited for qty of the line: qty x (net unit price - return charge), rounded to the
// amount decimals; 0 for a quantity of 0. The part that takes the last of an uncharged sale
// line takes what the line has left beside the other notes (LeftToCredit) where that
// differs from it by no more than the parts' rounding, so that they add up to the line.
double ReturnLineAmount(const CGoodsReturnLine& line, double qty, const CGoodsReturnSettings& settings);

// A quantity typed for a line. Between 0 and the returnable quantity it is taken, with the
// line's Amount and OldAmount and the note's totals following; otherwise the line keeps
// the quantity and amount it had, nothing changes and the answer is false (the form says
// "จำนวนรับคืนไม่ถูกต้อง": key MSG_RETURN_QTY_WRONG).
bool SetReturnQty(CGoodsReturnNote& note, size_t lineIndex, double qty, const CGoodsReturnSettings& settings);

// Takes the line out of the note (the user keeps it out of the return); the totals follow.
// False when there is no such line.
bool RemoveReturnLine(CGoodsReturnNote& note, size_t lineIndex, const CGoodsReturnSettings& settings);

// Whether the line takes anything back: a quantity above 0 at the quantity decimals.
bool TakesSomethingBack(const CGoodsReturnLine& line, const CGoodsReturnSettings& settings);
// Leaves out the lines that take nothing back, so that they are neither stored nor
// printed; the totals follow.
void DropUnreturnedLines(CGoodsReturnNote& note, const CGoodsReturnSettings& settings);

// Whether the note's lines take no more of each sale line than is left to return, read
// now (the lines of the note's own stored version do not count against it): kReturnQtyOver
// with the first line's item code that takes too much, kReturnUnreadable when the sale's
// returns could not be read.
CGoodsReturnCheck CheckReturnableQty(CZDataSource& db, const CGoodsReturnNote& note);

// A discount typed for the note: above MaxDiscount (when it is not -1) it becomes
// MaxDiscount and the answer is false (the form shows WARING_CNENTERDISCOUNT_AMT with the
// limit). The totals follow in both cases.
bool SetReturnDiscount(CGoodsReturnNote& note, double discount, const CGoodsReturnSettings& settings);

// The note's totals from its lines and DiscountAmount, at the company's default tax rate:
// the credit, the three tax-class totals, before-tax and tax amounts, the net and the
// sale's balance after the note. The four figures stand on the note's own goods
// (ReturnFigures, goods_return_share.h); until the user types a discount (DiscountTyped)
// it follows the goods, as the offer. CouponAmount follows the credit.
void RecalcTotals(CGoodsReturnNote& note, const CGoodsReturnSettings& settings);

// What the note's lines credit before its discount: the value of the goods taken back.
double ReturnedGoodsValue(const CGoodsReturnNote& note, const CGoodsReturnSettings& settings);

// Whether the note's discount and credit may be saved: kReturnDiscountOver above the open
// discount (MaxDiscount, when not -1), kReturnCreditOutOfRange for a credit below 0 or above
// ReturnedGoodsValue, kReturnCreditOverSale when with the sale's other notes (Earlier) it
// credits more than the sale came to; the refusal's ItemCode carries the limit as text;
// kReturnDiscountUnplaced, with the least and the most it may be, when it cannot be placed
// among its goods' classes (PlaceReturnDiscount);
// kReturnFiguresUnsound, with the column, when its figures do not stand on its goods
// (UnsoundReturnFigure), as its voucher would not balance.
CGoodsReturnCheck CheckReturnCredit(const CGoodsReturnNote& note, const CGoodsReturnSettings& settings);
