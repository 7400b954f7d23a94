/*
 * Answers coupon questions by building a SELECT with bound values and looking at no more than its
 * first row. HasRow turns that into a yes or no, CouponValue into the face value, and the public
 * look-ups differ mainly in the conditions they hand over. OpenCouponsToPick instead leaves the
 * opened rows in the caller's rowset to be read there. The duplicate search runs no query and
 * compares the dialog's rows in memory. Nothing is kept between calls, so no order of calls is
 * needed.
 */
#include "posting/core/coupon_checks.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include "platform/db/bound_condition.h"
#include "platform/db/zoledb.h"

namespace {

// Face values are read to the full precision the columns hold.
constexpr int kValueDecimals = 6;

// A text to bind: an absent text compares as the empty text, never as NULL.
QVariant Bound(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The values are matched to the question marks by position, so a condition added to a statement
// needs its values inserted at the same place in the list.
bool HasRow(CZDataSource* source, const QString& sql, const QVariantList& values)
{
    if (!source)
        return false;
    CZRowset rows(source);
    return rows.Open(sql, values) && !rows.IsEOF();
}

// An empty optional means no coupon was found, while a coupon worth 0 still gives a value. Callers
// must therefore test the optional, not the number.
std::optional<double> CouponValue(CZDataSource* source, const QString& sql, const QVariantList& values)
{
    if (!source)
        return std::nullopt;
    CZRowset rows(source);
    if (!rows.Open(sql, values) || rows.IsEOF())
        return std::nullopt;
    return rows.GetFieldValueDouble(QStringLiteral("CouponVal"), kValueDecimals);
}

// Kept apart by a character no typed code holds, so "A" + "12" never meets "A1" + "2".
QString DuplicateKey(const CouponEntry& entry)
{
    const QChar separator(0x1f);
    // The type is not part of the key: a return coupon and a general coupon with the same four
    // texts count as the same coupon. Case folding makes "ab1" and "AB1" equal too.
    return QStringList{entry.code, entry.number, entry.toNumber, entry.book}.join(separator).toCaseFolded();
}

bool TakesPartInDuplicates(const CouponEntry& entry)
{
    if (entry.IsBlank())
        return false;
    return entry.type == kReturnCoupon || !entry.number.isEmpty();
}

}  // namespace

std::optional<double> FindReturnCoupon(CZDataSource* source, const QString& code, const QString& number,
                                       const QDate& date)
{
    // BETWEEN includes both ends, so the coupon counts on its first and its last day. A row with a
    // NULL date does not match here, although IsValidInMaster accepts one.
    return CouponValue(source,
                       QStringLiteral("SELECT * FROM KXCoupon WHERE CouponType = 0 AND Code = ? AND StartNo = ?"
                                      " AND (? BETWEEN BeginDate AND ExpireDate)"),
                       {Bound(code), Bound(number), date});
}

bool IsReturnCouponReceived(CZDataSource* source, const QString& code, const QString& number)
{
    return HasRow(source,
                  QStringLiteral("SELECT * FROM KXCouponReceive WHERE CouponType = 0 AND CouponCode = ?"
                                 " AND CouponNo = ?"),
                  {Bound(code), Bound(number)});
}

bool OpenCouponsToPick(CZRowset& rows, const QDate& date, std::optional<int> type)
{
    // A comparison with NULL is not true in SQL, so without the IS NULL part coupons that have no
    // status would drop out of the list.
    QString sql = QStringLiteral("SELECT Code, Name, CouponType, CouponVal, StartBook, StopBook, StartNo, StopNo"
                                 " FROM KXCoupon WHERE (? BETWEEN BeginDate AND ExpireDate)"
                                 " AND (CouponStatus < 1 OR CouponStatus IS NULL)");
    QVariantList values{date};
    // Type 0 is the return coupon, so the test is whether a type was given, not whether it is
    // other than 0.
    if (type) {
        sql += QStringLiteral(" AND CouponType = ?");
        values << *type;
    }
    return rows.Open(sql + QStringLiteral(" ORDER BY Code"), values);
}

std::optional<double> FindCouponInRange(CZDataSource* source, const CouponEntry& entry, const QDate& date)
{
    // Needs the number three times. The equalities matter when one end is NULL: with StartNo "100"
    // and no StopNo, BETWEEN is not true for "100", but the match on StartNo is. The comparison is
    // by text, so "5" lies between "10" and "60".
    const QString inRange = QStringLiteral(" AND ((? BETWEEN StartNo AND StopNo) OR (? = StartNo) OR (? = StopNo))");
    QString sql = QStringLiteral("SELECT * FROM KXCoupon WHERE CouponType <> 0 AND Code = ?") + inRange;
    QVariantList values{Bound(entry.code), Bound(entry.number), Bound(entry.number), Bound(entry.number)};
    // Both ends are tested against the same master row: a run "105" to "110" fits a coupon "100"
    // to "199", but not one that stops at "107".
    if (!entry.toNumber.isEmpty()) {
        sql += inRange;
        values << entry.toNumber << entry.toNumber << entry.toNumber;
    }
    sql += QStringLiteral(" AND (? BETWEEN StartBook AND StopBook) AND (? BETWEEN BeginDate AND ExpireDate)");
    values << Bound(entry.book) << date;
    return CouponValue(source, sql, values);
}

bool IsCouponRangeReceived(CZDataSource* source, const CouponEntry& entry)
{
    // Type <> 0 takes general and other coupons together, whereas IsAlreadyReceived looks for the
    // entry's exact type.
    QString sql = QStringLiteral(
        "SELECT * FROM KXCouponReceive WHERE CouponType <> 0 AND Book = ? AND CouponCode = ?"
        " AND (? BETWEEN CouponNo AND ToCouponNo)");
    QVariantList values{Bound(entry.book), Bound(entry.code), Bound(entry.number)};
    if (!entry.toNumber.isEmpty()) {
        sql += QStringLiteral(" AND (? BETWEEN CouponNo AND ToCouponNo)");
        values << entry.toNumber;
    }
    return HasRow(source, sql, values);
}

bool IsValidInMaster(CZDataSource* source, const CouponEntry& entry, const QDate& billDate)
{
    CBoundCondition where;
    // A field left empty adds no condition and so accepts any value in that column, while
    // FindCouponInRange would compare it as an empty text.
    if (!entry.code.isEmpty())
        where.Add(QStringLiteral("Code = ?"), {entry.code});
    // A missing StopNo means no upper limit: "250" passes a coupon that starts at "100" and has no
    // StopNo. A missing StartNo does not pass.
    if (!entry.number.isEmpty())
        where.Add(QStringLiteral("StartNo <= ? AND (? <= StopNo OR StopNo IS NULL)"), {entry.number, entry.number});
    if (!entry.book.isEmpty())
        where.Add(QStringLiteral("StartBook <= ? AND (? <= StopBook OR StopBook IS NULL)"), {entry.book, entry.book});
    where.Add(QStringLiteral("CouponType = ?"), {entry.type});
    where.Add(QStringLiteral("(CouponStatus < 1 OR CouponStatus IS NULL)"), {});
    // An unreadable bill date is bound as NULL: only coupons without dates pass then.
    where.Add(QStringLiteral("(BeginDate <= ? OR BeginDate IS NULL) AND (ExpireDate >= ? OR ExpireDate IS NULL)"),
              {billDate, billDate});
    return HasRow(source, QStringLiteral("SELECT * FROM KXCoupon") + where.Where(), where.Values());
}

bool IsAlreadyReceived(CZDataSource* source, const CouponEntry& entry)
{
    if (entry.type != kReturnCoupon && entry.type != kGeneralCoupon)
        return false;
    if (entry.type == kGeneralCoupon && entry.number.isEmpty() && entry.toNumber.isEmpty() && entry.book.isEmpty())
        return false;
    CBoundCondition where;
    if (!entry.code.isEmpty())
        where.Add(QStringLiteral("CouponCode = ?"), {entry.code});
    if (!entry.number.isEmpty()) {
        // For a single number, the equalities find receipts with only one end filled: a receipt
        // with CouponNo "105" and no ToCouponNo fails the range part but matches "105" directly.
        if (entry.toNumber.isEmpty())
            where.Add(QStringLiteral("((CouponNo = ? OR ToCouponNo = ?) OR (CouponNo <= ? AND ToCouponNo >= ?))"),
                      {entry.number, entry.number, entry.number, entry.number});
        else
            where.Add(QStringLiteral("(CouponNo BETWEEN ? AND ? OR ToCouponNo BETWEEN ? AND ?)"),
                      {entry.number, entry.toNumber, entry.number, entry.toNumber});
    }
    if (!entry.book.isEmpty())
        where.Add(QStringLiteral("Book = ?"), {entry.book});
    where.Add(QStringLiteral("CouponType = ?"), {entry.type});
    return HasRow(source, QStringLiteral("SELECT * FROM KXCouponReceive") + where.Where(), where.Values());
}

int FindDuplicateCoupon(const QList<CouponEntry>& entries)
{
    // All rows are counted before one is chosen, so that the earliest row of a pair is reported:
    // for coupons A, B, B the answer is row 1, not row 2 where the repeat shows up.
    QHash<QString, int> seen;  // key -> how many rows carry it
    for (const CouponEntry& entry : entries)
        if (TakesPartInDuplicates(entry))
            ++seen[DuplicateKey(entry)];
    // The filter is asked again because a row left out of the count, such as a general coupon
    // without a number, can share its key with return coupons that were counted.
    for (int row = 0; row < entries.size(); ++row)
        if (TakesPartInDuplicates(entries[row]) && seen.value(DuplicateKey(entries[row])) > 1)
            return row;
    return -1;
}
