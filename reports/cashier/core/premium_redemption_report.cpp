/*
 * Describes the premium redemption report as plain data: its statement and ranges, its page with
 * the member grouping, and its dialog. The statement splits each line's quantity into a points and
 * a value column, and the page picks up its fields by the names that statement gives them, so the
 * two must change together.
 */
#include "reports/cashier/core/premium_redemption_report.h"

#include "reports/core/group_key_order.h"
#include "reports/core/name_lookups.h"

ReportRangeQuery PremiumRedemptionRangeQuery(DbEngine engine)
{
    // A CASE without ELSE yields NULL, so a line of RewardType 1 with MarkUse 30 has 30 as points
    // and NULL as value, and one of RewardType 2 has NULL in both.
    ReportRangeQuery query;
    // A reward type that reads as nothing counts as value, as a line typed without one.
    query.baseSelect = QStringLiteral(
        "SELECT ArCode, DocNo, DocDate, Description,"
        " CASE WHEN RewardType = 1 THEN MarkUse END AS POINTSUSED,"
        " CASE WHEN COALESCE(RewardType, 0) = 0 THEN MarkUse END AS VALUEUSED FROM KXMmbRewardSub");
    // The order must match PremiumRedemptionRange.
    query.ranges = {
        {RangeKind::Code, "ArCode", "FROM_MEMBER", "TO_MEMBER"},
        {RangeKind::Code, "DocNo", "FROM_DOCNO", "TO_DOCNO"},
        {RangeKind::Date, "DocDate", "FROM_DATE", "STOPDATE", "%s   %s"},
    };
    // The base select has no WHERE of its own, so the ranges have to bring it.
    query.join = RangeJoin::Where;
    // The lines of one redemption in the order the document keeps them: without LineNumber
    // the database's plan would pick their order, and it may change from run to run.
    query.tail = QStringLiteral(" ORDER BY ") + GroupKeyOrder(QStringLiteral("ArCode"), engine) +
                 QStringLiteral(", DocNo, DocDate, LineNumber");
    return query;
}

ReportViewFrame PremiumRedemptionViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QLatin1String(kMemberReportKey);
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REDEMPTION_REPORT")};
    frame.orientation = 1;
    frame.bands = {{{{QStringLiteral("MEMBERCODE"), 300}, {QStringLiteral("MEMBERNAME"), 600}}, 0},
                   {{{QString(), 30},
                     {QStringLiteral("DOCNO"), 250},
                     {QStringLiteral("DOCDATE"), 250},
                     {QStringLiteral("REMARK"), 700},
                     {QStringLiteral("REDEMPTION_POINTS_USED"), 300, 2},
                     {QStringLiteral("REDEMPTION_VALUE_USED"), 300, 2}},
                    0}};
    frame.userDefineTable = QStringLiteral("KXMmbRewardSub");
    frame.loadsUserLayout = false;
    frame.asksOnFirstShow = true;

    GroupedReport& rows = frame.rows;
    // Grouping follows changes of ArCode, which is why the statement sorts by it first.
    rows.groups = {GroupLevel{QStringLiteral("ArCode"), true, ArNameLookup()}};
    // Column 0 is a narrow blank indent under the member header and receives no field, so the
    // numbering starts at 1.
    rows.details = {
        {QStringLiteral("DocNo"), kRedemptionColDocNo},
        {QStringLiteral("DocDate"), kRedemptionColDate},
        {QStringLiteral("Description"), kRedemptionColDescription},
        {QStringLiteral("POINTSUSED"), kRedemptionColPoints, true, true},
        {QStringLiteral("VALUEUSED"), kRedemptionColValue, true, true},
    };
    rows.textColumn = kRedemptionColDescription;
    return frame;
}

ReportDialogFrame PremiumRedemptionDialogFrame(DbEngine engine)
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REDEMPTION_REPORT")};
    frame.baseTable = QStringLiteral("KXMmbRewardSub");
    frame.query = PremiumRedemptionRangeQuery(engine);
    frame.pictureFile = QLatin1String(kPremiumRedemptionPictureFile);
    return frame;
}
