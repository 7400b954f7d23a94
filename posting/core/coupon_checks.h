#pragma once
// The coupon dialog's look-ups in the coupon master (KXCoupon) and in the coupons already
// taken in payment (KXCouponReceive), callable without the dialog. Coupon numbers and
// books are texts and compare as texts. A query that cannot be opened finds nothing.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class CZDataSource;
class CZRowset;

// Coupon types (COUPONTYPE of both tables).
enum CouponType { kReturnCoupon = 0, kGeneralCoupon = 1, kOtherCoupon = 2 };

// One coupon row as the checks see it.
struct CouponEntry {
    int type = kReturnCoupon;
    QString code;
    QString number;
    QString toNumber;  // last number of a run; may be empty
    QString book;

    // A row without code, number and book is not a coupon: every check passes it over.
    bool IsBlank() const { return code.isEmpty() && number.isEmpty() && book.isEmpty(); }
};

// While typing, on the given date (today).
// A return coupon of the code whose first number is number, valid on the date: its value.
std::optional<double> FindReturnCoupon(CZDataSource* source, const QString& code, const QString& number,
                                       const QDate& date);
bool IsReturnCouponReceived(CZDataSource* source, const QString& code, const QString& number);
// A general or other coupon of the code whose number range holds number (and toNumber,
// when given) and whose book range holds book, valid on the date: its value.
std::optional<double> FindCouponInRange(CZDataSource* source, const CouponEntry& entry, const QDate& date);
// A stored receipt of the code and book whose run holds number (and toNumber, when given).
bool IsCouponRangeReceived(CZDataSource* source, const CouponEntry& entry);

// The coupon list the cashier picks from (F4 in the code): the master's coupons valid on
// the date and not withdrawn, of the type when one is given, by code; each row has Code,
// Name, CouponType, CouponVal, StartBook, StopBook, StartNo, StopNo.
bool OpenCouponsToPick(CZRowset& rows, const QDate& date, std::optional<int> type = std::nullopt);

// At Save, on the bill's date.
// The master holds a coupon of the entry's type matching its filled code, number and book,
// not yet used and valid on the date.
bool IsValidInMaster(CZDataSource* source, const CouponEntry& entry, const QDate& billDate);
// A return or general coupon is already taken: a stored receipt of the type with the
// entry's code and book whose run meets the entry's number or run. False for other
// coupons and for a general coupon given by its code alone.
bool IsAlreadyReceived(CZDataSource* source, const CouponEntry& entry);
// The first row whose coupon (code, number, to-number and book, letter case aside) is
// also on another row; -1 when none is. Return coupons always count; general and other
// coupons when they carry a number (without one they are plain vouchers of a kind).
int FindDuplicateCoupon(const QList<CouponEntry>& entries);
