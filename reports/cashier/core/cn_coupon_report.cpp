/*
 * Prepares the return coupon report in three parts: the status list, the statement with its
 * printed lines, and the view frame. The position chosen in the list is turned into a stored
 * status, which BuildCnCouponQuery adds behind the conditions of the ranges. The view frame names
 * the columns and makes the walk that later fills them from the statement's rows.
 */
#include "reports/cashier/core/cn_coupon_report.h"

#include "reports/cashier/core/cn_coupon_report_walk.h"

namespace {

// The list's text keys, in its order.
const char* const kChoiceKeys[kCouponChoiceCount] = {"CNCOUPON_USED", "CNCOUPON_UNUSED", "CNCOUPON_CANCELLED",
                                                     "CNCOUPON_ALL"};

ReportRange couponRange(RangeKind kind, const char* column, const char* fromKey, const char* toKey)
{
    return {kind,
            QLatin1String(column),
            QLatin1String(fromKey),
            QLatin1String(toKey),
            QStringLiteral("%s   %s"),
            QStringLiteral("%s   %s  %s  %s")};
}

}  // namespace

QStringList CnCouponStatusChoices(const ReportKeyText& text)
{
    QStringList choices;
    for (const char* key : kChoiceKeys)
        choices << text(QLatin1String(key));
    return choices;
}

// Entry 0 (used) gives the stored code 1, entry 1 (unused) gives 0, and entry 2 (cancelled) gives
// 2.
int CnCouponStatusOfChoice(int choice)
{
    // The list shows "used" before "not yet used"; the stored codes run the other way.
    switch (choice) {
    case kCouponChoiceUsed:
        return kCouponUsed;
    case kCouponChoiceUnused:
        return kCouponUnused;
    case kCouponChoiceCancelled:
        return kCouponCancelled;
    default:
        // Callers must test for status >= 0, not for a nonzero status, since 0 is the real code of
        // an unused coupon.
        return -1;
    }
}

ReportRangeQuery CnCouponRangeQuery()
{
    // The base select holds two placeholders, both for the coupon type: first the one inside the
    // joined subselect, then the one in the outer WHERE. The subselect gives at most one row per
    // coupon code, so the join never repeats a coupon, and the LEFT JOIN keeps coupons without
    // receipts, with USEDVAL null.
    ReportRangeQuery query;
    // The value used sums every receipt of the coupon, read with the coupons.
    query.baseSelect = QStringLiteral(
        "SELECT KXCOUPON.CODE, KXCOUPON.STARTNO, KXCOUPON.NAME, KXCOUPON.COUPONVAL, KXCOUPON.BEGINDATE,"
        " KXCOUPON.EXPIREDATE, KXCOUPON.COUPONSTATUS, USED.USEDVAL FROM KXCOUPON LEFT JOIN"
        " (SELECT COUPONCODE, SUM(COUPONVAL) AS USEDVAL FROM KXCOUPONRECEIVE WHERE COUPONTYPE = ?"
        " GROUP BY COUPONCODE) USED ON USED.COUPONCODE = KXCOUPON.CODE WHERE KXCOUPON.COUPONTYPE = ? ");
    query.ranges = {
        couponRange(RangeKind::Code, "KXCOUPON.CODE", "CNCOUPON_FROM_CODE", "CNCOUPON_TO_CODE"),
        couponRange(RangeKind::Code, "KXCOUPON.STARTNO", "CNCOUPON_FROM_NO", "CNCOUPON_TO_NO"),
        couponRange(RangeKind::Date, "KXCOUPON.BEGINDATE", "CNCOUPON_FROM_BEGIN", "CNCOUPON_TO_BEGIN"),
        couponRange(RangeKind::Date, "KXCOUPON.EXPIREDATE", "CNCOUPON_FROM_EXPIRE", "CNCOUPON_TO_EXPIRE"),
    };
    query.tail = QStringLiteral("ORDER BY KXCOUPON.CODE ");
    // The base select already has its WHERE, so the ranges have to continue it with AND.
    query.join = RangeJoin::ParenthesizedAnd;
    return query;
}

BuiltReportRanges BuildCnCouponQuery(const QList<RangeTexts>& texts, int statusChoice, const RangeContext& context)
{
    ReportRangeQuery query = CnCouponRangeQuery();
    const int status = CnCouponStatusOfChoice(statusChoice);
    // The condition goes in front of ORDER BY and behind the ranges, so its value has to be bound
    // last.
    if (status >= 0)
        query.tail = QStringLiteral("AND (KXCOUPON.COUPONSTATUS = ?) ") + query.tail;
    BuiltReportRanges built = BuildReportRanges(query, texts, context);
    // Values are bound by position. With "used" chosen the order is 0, 0, the values of the
    // ranges, 1.
    built.statement.values.prepend(kReturnCouponType);
    built.statement.values.prepend(kReturnCouponType);
    if (status >= 0)
        built.statement.values << status;
    // Without a text source the key itself is shown.
    const auto text = [&context](const QString& key) { return context.text ? context.text(key) : key; };
    // "Show all" still prints its text here although it adds no condition; a choice outside the
    // list leaves the line with its caption only.
    const QString choice = statusChoice >= 0 && statusChoice < kCouponChoiceCount
                               ? text(QLatin1String(kChoiceKeys[statusChoice]))
                               : QString();
    built.lines << text(QStringLiteral("CNCOUPON_STATUS")) + QStringLiteral("   ") + choice;
    return built;
}

ReportViewFrame CnCouponViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("RepCNCouponNew");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("CNCOUPON_TITLE")};
    // The columns stand in the order of CnCouponColumn, because the walk addresses its cells by
    // those numbers.
    frame.bands = {{{{QStringLiteral("CNCOUPON_CODE"), 300},
                     {QStringLiteral("CNCOUPON_NUMBER"), 300},
                     {QStringLiteral("CNCOUPON_NAME"), 500},
                     {QStringLiteral("CNCOUPON_BEGIN"), 300},
                     {QStringLiteral("CNCOUPON_EXPIRE"), 300},
                     {QStringLiteral("CNCOUPON_VALUE"), 250, 2},
                     {QStringLiteral("CNCOUPON_USED_VALUE"), 250, 2},
                     {QStringLiteral("CNCOUPON_REMAINING"), 250, 2},
                     {QStringLiteral("CNCOUPON_STATUS_CAPTION"), 250}},
                    0}};
    frame.userDefineTable = QStringLiteral("KXCOUPON");
    frame.asksOnFirstShow = true;
    frame.rows.style = ReportStyle::Newer;  // no page summary of its own
    frame.makeWalk = [](CReportRowSink& sink, CNameLookups&, ReportKeyText text, int decimals) {
        return std::make_unique<CCnCouponWalk>(sink, std::move(text), decimals);
    };
    return frame;
}
