#pragma once
// The refund of a goods return: cash, or a return coupon (a KXCoupon row the till takes
// as payment later). The coupon row is written with the note's save, removed with its
// delete and voided with its cancel, in the same transaction.

#include <QDate>
#include <QString>

#include "backoffice/core/goods_return_note.h"
#include "backoffice/core/goods_return_save.h"

class CZDataSource;

enum ReturnCouponWrite { kCouponWrite = 0, kCouponDelete = 1, kCouponVoid = 2 };
// The coupon status of a voided coupon.
constexpr int kCouponStatusVoid = 2;

// The refund of a loaded note: no coupon code gives cash; a code gives a coupon with the
// row's expiry, number, value and type. FormerCouponCode takes the code.
bool LoadReturnCoupon(CZDataSource& db, CGoodsReturnNote& note);

// kCouponWrite: the row of CouponCode is written (when there is one): the note's own
// former row is updated in place, keeping its state (a spent coupon stays spent), another
// former row (FormerCouponCode, return type only) goes and the new one is added unused; kCouponDelete removes
// the row of CouponCode, kCouponVoid gives it status 2. Nothing without a coupon code.
// Runs inside the caller's transaction. False when a statement failed.
bool WriteReturnCoupon(CZDataSource& db, const CGoodsReturnNote& note, int operation);

// The live bill that took the return coupon code as payment, empty when none has; false
// when the read failed. A spent coupon's note stands: it is neither cancelled nor deleted,
// and a save again keeps the coupon as it is.
bool ReadCouponSpender(CZDataSource& db, const QString& code, QString* bill);

// Whether the note may change or remove the coupon it is stored with (FormerCouponCode):
// kReturnCouponSpent naming the bill that spent it when that coupon was spent and the note
// is removed (removing true) or would refund otherwise (another code or value);
// kReturnUnreadable when that could not be read.
CGoodsReturnCheck CheckSpentCoupon(CZDataSource& db, const CGoodsReturnNote& note, bool removing);

// True when code belongs to a coupon other than the note's own former one.
bool ReturnCouponCodeTaken(CZDataSource& db, const QString& code, const QString& formerCouponCode);

// The last day a coupon of a note dated noteDate is valid.
QDate ReturnCouponExpiry(const QDate& noteDate, int couponDays);

// The next free coupon code and coupon number (running numbers on KXCoupon).
QString NextReturnCouponCode(CZDataSource& db, const QDate& noteDate, int yearType);
QString NextReturnCouponNo(CZDataSource& db, const QDate& noteDate, int yearType);

// The refund dialog's pay amount for a discount typed there: netAmount less the
// discount, but not above what is still open on the returned sale saleDocNo (its net less
// the net of its other live notes, by their link to it whatever number they were typed
// with; the note stored as noteDocNo does not count); then netAmount less discountLimit.
// discountLimit is the note's discount when the dialog opened.
double RefundPayAmount(CZDataSource& db, const QString& saleDocNo, const QString& noteDocNo, double netAmount,
                       double discount, double discountLimit, int amountPoint);
