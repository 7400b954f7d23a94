#pragma once
// The refund of a goods return: cash, or a return coupon (a KXCoupon row the till takes
// as payment later). The coupon row is written with the note's save, removed with its
// delete and voided with its cancel, in the same transaction.

#include <QDate>
#include <QString>

#include "backoffice/core/goods_return_note.h"

class CZDataSource;

enum ReturnCouponWrite { kCouponWrite = 0, kCouponDelete = 1, kCouponVoid = 2 };
// The coupon status of a voided coupon.
constexpr int kCouponStatusVoid = 2;

// The refund of a loaded note: no coupon code gives cash; a code gives a coupon with the
// row's expiry, number, value and type. FormerCouponCode takes the code.
bool LoadReturnCoupon(CZDataSource& db, CGoodsReturnNote& note);

// kCouponWrite: the note's former coupon row (FormerCouponCode, return type only) goes
// and the row of CouponCode is written anew (when there is one); kCouponDelete removes
// the row of CouponCode, kCouponVoid gives it status 2. Nothing without a coupon code.
// Runs inside the caller's transaction. False when a statement failed.
bool WriteReturnCoupon(CZDataSource& db, const CGoodsReturnNote& note, int operation);

// True when code belongs to a coupon other than the note's own former one.
bool ReturnCouponCodeTaken(CZDataSource& db, const QString& code, const QString& formerCouponCode);

// The last day a coupon of a note dated noteDate is valid.
QDate ReturnCouponExpiry(const QDate& noteDate, int couponDays);

// The next free coupon code and coupon number (running numbers on KXCoupon).
QString NextReturnCouponCode(CZDataSource& db, const QDate& noteDate, int yearType);
QString NextReturnCouponNo(CZDataSource& db, const QDate& noteDate, int yearType);

// The refund dialog's pay amount for a discount typed there: netAmount less the
// discount, but not above what is still open on the returned sale (its net less the net
// of its notes); then netAmount less discountLimit. discountLimit is the note's
// discount when the dialog opened.
double RefundPayAmount(CZDataSource& db, const QString& posDocNo, double netAmount, double discount,
                       double discountLimit, int amountPoint);
