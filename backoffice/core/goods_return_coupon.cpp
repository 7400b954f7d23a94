/*
 * Keeps the coupon a goods return is refunded with in step with its note, and works out the refund
 * to pay. LoadReturnCoupon remembers the stored code in FormerCouponCode; WriteReturnCoupon and
 * CheckSpentCoupon later compare it with CouponCode to tell a kept coupon from a replaced one. The
 * update, delete and void statements also ask for the return coupon type, so coupons of another
 * type under the same code stay untouched. Nothing here opens a transaction.
 */
#include "backoffice/core/goods_return_coupon.h"

#include "backoffice/core/goods_return_rows.h"
#include "framework/core/app_context.h"
#include "framework/core/text_or_null.h"
#include "platform/core/running_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"

namespace {

// The coupon type of a return coupon; only such rows are the note's to replace or remove.
constexpr int kReturnCouponType = 0;
// Shapes of the running coupon code and number.
const char* const kCouponCodeFormat = "RC####";
const char* const kCouponNoFormat = "######";
// The book of a return coupon: it comes alone, not from a printed book.
const char* const kCouponBook = "00";

// An empty code or a coupon that is already gone counts as success; only a failed statement gives
// false.
bool removeCoupon(CZDataSource& db, const QString& code)
{
    return code.isEmpty() || db.Execute(QStringLiteral("DELETE FROM KXCoupon WHERE Code = ? AND CouponType = ?"),
                                        {code, kReturnCouponType}) >= 0;
}

}  // namespace

bool LoadReturnCoupon(CZDataSource& db, CGoodsReturnNote& note)
{
    // Taken before the early returns, so that a later save knows the old code even if the user
    // switches the note to cash or picks another coupon.
    note.FormerCouponCode = note.CouponCode;
    if (note.CouponCode.isEmpty()) {
        note.RefundType = kRefundCash;
        note.CouponNo.clear();
        note.CouponType.clear();
        note.CouponExpireDate = {};
        return true;
    }
    note.RefundType = kRefundCoupon;
    CZRowset coupon(&db);
    if (!coupon.Open(QStringLiteral("SELECT ExpireDate, StartNo, CouponVal, CouponType FROM KXCoupon WHERE Code = ?"),
                     {note.CouponCode}))
        return false;
    // A missing coupon row is not an error: the note stays a coupon refund and keeps the coupon
    // fields it came with.
    if (coupon.IsEOF())
        return true;
    note.CouponExpireDate = coupon.dateValue(QStringLiteral("ExpireDate"));
    note.CouponNo = coupon.GetFieldValue(QStringLiteral("StartNo"));
    note.CouponAmount = coupon.GetFieldValueDouble(QStringLiteral("CouponVal"), 5);
    note.CouponType = coupon.GetFieldValue(QStringLiteral("CouponType"));
    return true;
}

bool WriteReturnCoupon(CZDataSource& db, const CGoodsReturnNote& note, int operation)
{
    switch (operation) {
    case kCouponWrite: {
        // The note's own coupon keeps its state: a bill may have spent it.
        if (!note.CouponCode.isEmpty() && note.CouponCode.compare(note.FormerCouponCode, Qt::CaseInsensitive) == 0) {
            // CouponStatus is left out of the SET list on purpose of the rule above; a delete and
            // insert would put it back to 0.
            const int updated = db.Execute(
                QStringLiteral("UPDATE KXCoupon SET Name = ?, StartNo = ?, BeginDate = ?, ExpireDate = ?, CouponVal = ?"
                               " WHERE Code = ? AND CouponType = ?"),
                {AppText("RETURN_COUPON_NAME"), TextOrNull(note.CouponNo), note.DocDate, note.CouponExpireDate,
                 note.CouponAmount, note.FormerCouponCode, kReturnCouponType});
            // A negative count is a failed statement and ends the save. Zero means the row is not
            // there, and the code below inserts it anew.
            if (updated != 0)
                return updated > 0;
        }
        // Reached when the code changed, the note turned to cash or the old row is missing. Going
        // from RC0001 to RC0002 removes the first and inserts the second; going to cash removes
        // the first and stops at the empty code.
        if (!removeCoupon(db, note.FormerCouponCode))
            return false;
        if (note.CouponCode.isEmpty())
            return true;
        // Must come before the insert: a code that belongs to another coupon makes the save fail
        // instead of taking that coupon over.
        if (ReturnCouponCodeTaken(db, note.CouponCode, note.FormerCouponCode))
            return false;
        if (!removeCoupon(db, note.CouponCode))
            return false;
        // A new coupon starts with status 0. An empty CouponType converts to 0, which is the
        // return coupon type.
        return db.Execute(QStringLiteral("INSERT INTO KXCoupon (Code, Name, CouponType, StartBook, StopBook, StartNo,"
                                         " StopNo, BeginDate, ExpireDate, CouponVal, CouponStatus)"
                                         " VALUES (?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, 0)"),
                          {note.CouponCode, AppText("RETURN_COUPON_NAME"), note.CouponType.toInt(),
                           QLatin1String(kCouponBook), QLatin1String(kCouponBook), TextOrNull(note.CouponNo),
                           note.DocDate, note.CouponExpireDate, note.CouponAmount}) == 1;
    }
    case kCouponDelete:
        // Delete and void go by FormerCouponCode alone, so the cancel code can pass a note with
        // just that field filled.
        return removeCoupon(db, note.FormerCouponCode);
    case kCouponVoid:
        // Voiding keeps the row and changes only its status; a coupon row that is no longer there
        // does not stop the cancel.
        return note.FormerCouponCode.isEmpty() ||
               db.Execute(QStringLiteral("UPDATE KXCoupon SET CouponStatus = ? WHERE Code = ? AND CouponType = ?"),
                          {kCouponStatusVoid, note.FormerCouponCode, kReturnCouponType}) >= 0;
    default:
        return false;
    }
}

bool ReadCouponSpender(CZDataSource& db, const QString& code, QString* bill)
{
    // Cleared first, so true with an empty bill means unspent, while false means the question
    // could not be answered.
    bill->clear();
    if (code.isEmpty())
        return true;
    CZRowset row(&db);
    // Only bills that are not cancelled count, so cancelling the bill frees the coupon again. The
    // order makes the bill named the lowest number when there are several.
    if (!row.Open(QStringLiteral("SELECT r.DocNo FROM KXCouponReceive r JOIN KXArInvoice b ON b.DocNo = r.DocNo"
                                 " WHERE r.CouponCode = ? AND r.CouponType = ? AND b.IsCancel = 0 ORDER BY r.DocNo"),
                  {code, kReturnCouponType}))
        return false;
    if (!row.IsEOF())
        *bill = row.GetFieldValue(1);
    return true;
}

CGoodsReturnCheck CheckSpentCoupon(CZDataSource& db, const CGoodsReturnNote& note, bool removing)
{
    QString bill;
    // Asks about the stored coupon, not the one now on the form. A failed read refuses the change
    // rather than passing for unspent.
    if (!ReadCouponSpender(db, note.FormerCouponCode, &bill))
        return {kReturnUnreadable, {}};
    if (bill.isEmpty())
        return {};
    // A spent coupon may be neither removed nor replaced by another code; the refusal carries the
    // bill that took it.
    if (removing || note.CouponCode.compare(note.FormerCouponCode, Qt::CaseInsensitive) != 0)
        return {kReturnCouponSpent, bill};
    const double value = FirstNumber(
        db, QStringLiteral("SELECT CouponVal FROM KXCoupon WHERE Code = ? AND CouponType = ?"),
        {note.FormerCouponCode, kReturnCouponType});
    // With the code kept, the value must stay too. Half a hundredth absorbs rounding: 100.00
    // against 100.004 passes, 100.01 is refused.
    if (qAbs(value - note.CouponAmount) >= 0.005)
        return {kReturnCouponSpent, bill};
    return {};
}

bool ReturnCouponCodeTaken(CZDataSource& db, const QString& code, const QString& formerCouponCode)
{
    // The note's own code is not taken, whatever its letter case, so saving it again is allowed.
    // The count below covers coupons of every type.
    if (code.isEmpty() || code.compare(formerCouponCode, Qt::CaseInsensitive) == 0)
        return false;
    return FirstNumber(db, QStringLiteral("SELECT COUNT(*) FROM KXCoupon WHERE Code = ?"), {code}) > 0;
}

// With couponDays 0 the coupon expires on the note's own date.
QDate ReturnCouponExpiry(const QDate& noteDate, int couponDays) { return noteDate.addDays(couponDays); }

QString NextReturnCouponCode(CZDataSource& db, const QDate& noteDate, int yearType)
{
    return NextRunningNumber(db, QStringLiteral("KXCoupon"), QStringLiteral("Code"), QLatin1String(kCouponCodeFormat),
                             noteDate, yearType);
}

QString NextReturnCouponNo(CZDataSource& db, const QDate& noteDate, int yearType)
{
    // Runs on StartNo, where WriteReturnCoupon stores CouponNo, so it counts apart from the code.
    return NextRunningNumber(db, QStringLiteral("KXCoupon"), QStringLiteral("StartNo"), QLatin1String(kCouponNoFormat),
                             noteDate, yearType);
}

// Works out the refund from the note's net and a discount held to the limit, then compares it with
// what is open on the sale. With net 500, discount 30 and limit 50 the refund is 470; if only 460
// is open, the whole limit is taken off and it becomes 450.
double RefundPayAmount(CZDataSource& db, const QString& saleDocNo, const QString& noteDocNo, double netAmount,
                       double discount, double discountLimit, int amountPoint)
{
    // A limit of 0 or less caps nothing.
    if (discountLimit > 0 && discount > discountLimit)
        discount = discountLimit;
    // A discount at its limit is not taken off here: net 500 with discount 80 and limit 50 is
    // capped to 50 and returns 500. Both at 0 also end here, without reading the sale.
    if (qAbs(discount - discountLimit) < 0.0001)
        return XRound(netAmount, amountPoint);
    const double pay = XRound(netAmount - discount, amountPoint);
    // What is still open on the sale: its net less the net of its other live notes.
    const double open =
        FirstNumber(db, QStringLiteral("SELECT COALESCE(SUM(NetDebtAmount), 0) FROM KXArInvoice WHERE DocNo = ?"),
                    {saleDocNo}) -
        FirstNumber(db,
                    QStringLiteral("SELECT COALESCE(SUM(n.NetDebtAmount - n.DiscountAmount), 0) FROM KXInvCreditNote l"
                                   " JOIN KXCreditNote n ON n.DocNo = l.CreditNoteNo WHERE l.InvoiceNo = ?"
                                   " AND n.IsCancel = 0 AND l.CreditNoteNo <> COALESCE(?, '')"),
                    {saleDocNo, TextOrNull(noteDocNo)});
    // When nothing is open, or the sum is negative, the comparison is skipped and pay stands.
    if (open > 0 && pay > open)
        return XRound(netAmount - discountLimit, amountPoint);
    return pay;
}
