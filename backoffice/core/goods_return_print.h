#pragma once
// A stored goods return on a printed-form layout: its lines fill the detail table
// "MAIN_DETAIL", and the variables the common resolver does not know (the customer, the
// coupon's amount in words, the references) come from the note, the coupon being printed
// and the form's own references. The return coupon prints from a layout of its own.

#include <QString>

class CKXTableItem;
class CZRowset;

// The one table a note fills, and the coupon's layout in the form folder.
inline constexpr char kReturnDetailTable[] = "MAIN_DETAIL";
inline constexpr char kReturnCouponLayout[] = "คูปองจากการรับคืน.kfm";

// What the form knows besides the printed row.
struct CReturnPrintRefs {
    QString PosRefNo;  // the note's number " / " the returned sale's number
    QString RefTaxNo;  // the returned sale's number as typed
    QString SaleCode;  // the note's salesperson
};

// KXCreditNote has no RowOrder: the printed notes are numbered by their place in the
// order of DocNo, which finds each again while the job prints.
// Opens rows on the till's notes from..to, each with that number as its RowOrder.
bool OpenReturnPrintRange(CZRowset& rows, const QString& from, const QString& to);
// Opens rows on the note of that number among the notes from..to; false when there is none.
bool OpenReturnPrintNote(CZRowset& rows, int rowOrder, const QString& from, const QString& to);

// The note's lines of the till, cancelled ones included, as the pages count them.
int ReturnPrintDetailCount(const QString& docNo);
// Fills the table named tableName with the note's lines not cancelled when it is
// "MAIN_DETAIL" (a "." line prints its description as the item's name and no code); any
// other table is left untouched. Always 1.
int FillReturnPrintTable(const QString& docNo, CKXTableItem& table, const QString& tableName);
// Replaces name by its value for the printed row (a KXCreditNote row, or the KXCoupon row
// of a coupon); a name of no rule gives the row's column of that name. Always true.
bool GetReturnFormVariable(const CZRowset& row, const CReturnPrintRefs& refs, QString& name);
// "NOTE / SALE", the coupon's reference to the note and the sale it returns.
QString ReturnPosRefNo(const QString& docNo, const QString& saleNo);
