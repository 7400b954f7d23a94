/*
 * Builds the statements behind the point movement report, and describes its page and its dialog.
 * BuildPointMovement turns the typed ranges into one union of bill rows and redemption rows,
 * sorted so that a member's rows stand together, and into a grouped sum of what came before the
 * from date. LoadPointBroughtForward runs that sum, and its result has to be in the shared
 * CPointBroughtForward record before the walk opens its first member. The SQL columns, the
 * balances and the walk all rely on the order of PointAccumulation.
 */
#include "reports/cashier/core/point_movement_report.h"

#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/core/point_movement_walk.h"
#include "reports/core/exact_total.h"
#include "reports/core/group_key_order.h"
#include "reports/core/name_lookups.h"

namespace {

// The members' saved, not cancelled front-store bills.
QString billsFrom()
{
    // Used for the movements and for the brought-forward credits, so both count the same bills.
    // The text already has a WHERE, so what follows must continue with AND. It has no placeholder
    // and adds nothing to the bound values.
    return QStringLiteral(" FROM KXARInvoice, KXAr WHERE (KXARInvoice.ArCode = KXAr.Code) AND ") +
           QLatin1String(kMemberCondition) +
           QStringLiteral(
               " AND (KXARInvoice.ArCode IS NOT NULL) AND (KXARInvoice.IsCancel = 0)"
               " AND (KXARInvoice.POSStatus > 0) ");
}

// A bill credits each accumulation with its counter.
const QString kPurchases = QStringLiteral(
    "SELECT 1 AS TYPE, -1 AS REWARDTYPE, -1 AS PROMOTYPE, KXARInvoice.ArCode AS ARCODE,"
    " KXARInvoice.DocDate AS DOCDATE, KXARInvoice.DocNo AS DOCNO, KXARInvoice.SumMarkCount1 AS SUMMARKCOUNT1,"
    " KXARInvoice.SumMarkCount2 AS SUMMARKCOUNT2, KXARInvoice.SumMarkValue1 AS SUMMARKVALUE1,"
    " KXARInvoice.SumMarkValue2 AS SUMMARKVALUE2");
// A redemption line carries its quantity in every counter; its types choose the one it takes.
const QString kRedemptions = QStringLiteral(
    "SELECT 2 AS TYPE, RewardType AS REWARDTYPE, PromoType AS PROMOTYPE, ArCode AS ARCODE, DocDate AS DOCDATE,"
    " DocNo AS DOCNO, MarkUse AS SUMMARKCOUNT1, MarkUse AS SUMMARKCOUNT2, MarkUse AS SUMMARKVALUE1,"
    " MarkUse AS SUMMARKVALUE2 FROM KXMmbRewardSub");
// Before the from date: what the bills credited and, negative, what the lines took, in the
// order of the accumulations; a type that reads as nothing counts as 0.
const QString kCreditsBefore = QStringLiteral(
    "SELECT KXARInvoice.ArCode AS ARCODE, KXARInvoice.SumMarkCount1 AS C1, KXARInvoice.SumMarkCount2 AS C2,"
    " KXARInvoice.SumMarkValue1 AS C3, KXARInvoice.SumMarkValue2 AS C4");
// The <> tests need COALESCE: NULL <> 1 is unknown in SQL and would fall to ELSE 0, losing the
// debit. A line with RewardType 1, PromoType NULL and MarkUse 50 gives -50, 0, 0, 0. The cases
// exclude each other and must choose as RedemptionAccumulation does, or the opening balances would
// disagree with the movements.
const QString kDebitsBefore = QStringLiteral(
    "SELECT ArCode, CASE WHEN RewardType = 1 AND COALESCE(PromoType, 0) <> 1 THEN -MarkUse ELSE 0 END,"
    " CASE WHEN RewardType = 1 AND PromoType = 1 THEN -MarkUse ELSE 0 END,"
    " CASE WHEN COALESCE(RewardType, 0) <> 1 AND COALESCE(PromoType, 0) <> 1 THEN -MarkUse ELSE 0 END,"
    " CASE WHEN COALESCE(RewardType, 0) <> 1 AND PromoType = 1 THEN -MarkUse ELSE 0 END"
    " FROM KXMmbRewardSub WHERE (DocDate < ?) ");

// The dialog asks for members' codes; the printed condition names the customers' codes.
ReportRange memberRange(const char* column)
{
    return {RangeKind::Code, column,          "POINTMOVE_FROM_AR",           "POINTMOVE_TO_AR",
            "%s %s",         "%s %s  %s  %s", "POINTMOVE_FROM_MEMBER_LABEL", "POINTMOVE_TO_MEMBER_LABEL"};
}

ReportRange dateRange(const char* column)
{
    return {RangeKind::Date, column, "POINTMOVE_FROM_DATE", "POINTMOVE_TO_DATE", "%s %s", "%s %s  %s  %s"};
}

// One part of the movements: its select with the ranges on its own columns.
BuiltReportRanges movementPart(const QString& select, RangeJoin join, const char* codeColumn, const char* dateColumn,
                               const QList<RangeTexts>& texts, const RangeContext& context)
{
    return BuildReportRanges({select, {memberRange(codeColumn), dateRange(dateColumn)}, QString(), {}, join}, texts,
                             context);
}

// The member range alone, as conditions appended to a statement that has a WHERE clause.
BuiltReportRanges memberPiece(const char* codeColumn, const QList<RangeTexts>& texts, const RangeContext& context)
{
    // The texts are matched to ranges by position, so the list is cut down to the member entry to
    // fit the single range given here.
    return BuildReportRanges({QString(), {memberRange(codeColumn)}, QString(), {}, RangeJoin::ParenthesizedAnd},
                             texts.mid(kPointMoveRangeMember, 1), context);
}

// Sums credits and negated debits per member in one pass. The column names come from the first
// select of the union, so the debits must list their values in the same order as C1 to C4.
CReportStatement broughtForwardStatement(const QList<RangeTexts>& texts, const RangeContext& context)
{
    const QString from = texts.value(kPointMoveRangeDate).from;
    // Without a from date nothing counts as earlier. The empty statement makes the load return no
    // balances and the walk start each member at zero without a brought-forward row.
    if (XIsStringEmpty(from))
        return {};
    const QVariant fromDate = dates::fromDisplay(from, context.yearType);
    const BuiltReportRanges credits = memberPiece("KXARInvoice.ArCode", texts, context);
    const BuiltReportRanges debits = memberPiece("ArCode", texts, context);
    CReportStatement statement;
    statement.sql = QStringLiteral("SELECT ARCODE, SUM(C1), SUM(C2), SUM(C3), SUM(C4) FROM (") + kCreditsBefore +
                    billsFrom() + QStringLiteral("AND (KXARInvoice.DocDate < ?) ") + credits.statement.sql +
                    QStringLiteral(" UNION ALL ") + kDebitsBefore + debits.statement.sql +
                    QStringLiteral(") BEFOREFROM GROUP BY ARCODE");
    // Placeholders are bound by position, so the values follow the text: the date and member
    // values of the credits, then those of the debits. The from date appears twice because each
    // half has its own placeholder.
    statement.values << fromDate << credits.statement.values << fromDate << debits.statement.values;
    return statement;
}

}  // namespace

// A redemption of types 1 and 0 takes normal points, 1 and 1 special points, 0 and 1 special
// value, 2 and 5 normal value. Purchase rows carry -1 for both types and would come out as normal
// value, so the row's TYPE must be checked first.
PointAccumulation RedemptionAccumulation(int rewardType, int promoType)
{
    const bool special = promoType == 1;
    if (rewardType == 1)
        return special ? kPointsSpecial : kPointsNormal;
    return special ? kValueSpecial : kValueNormal;
}

BuiltPointMovement BuildPointMovement(const QList<RangeTexts>& texts, const RangeContext& context)
{
    // The bills' select has a WHERE to continue, while the redemptions' select has none, hence the
    // two different joins.
    const BuiltReportRanges purchases = movementPart(kPurchases + billsFrom(), RangeJoin::ParenthesizedAnd,
                                                     "KXARInvoice.ArCode", "KXARInvoice.DocDate", texts, context);
    const BuiltReportRanges redemptions =
        movementPart(kRedemptions, RangeJoin::ParenthesizedWhere, "ArCode", "DocDate", texts, context);
    BuiltPointMovement built;
    // The walk opens a new member whenever the code changes, so ARCODE has to lead the order. TYPE
    // stands before DOCNO so that bills of one date and time credit the balance before redemptions
    // debit it.
    built.statement.sql = QStringLiteral("SELECT * FROM (") + purchases.statement.sql + QStringLiteral(" UNION ALL ") +
                          redemptions.statement.sql + QStringLiteral(") MOVES ORDER BY ") +
                          GroupKeyOrder(QStringLiteral("ARCODE"), context.engine) +
                          QStringLiteral(", DOCDATE, TYPE, DOCNO");
    built.statement.values = purchases.statement.values + redemptions.statement.values;
    built.broughtForward = broughtForwardStatement(texts, context);
    // Both parts are built from the same texts, so the printed conditions are taken from one of
    // them and do not appear twice.
    built.lines = purchases.lines;
    return built;
}

QHash<QString, PointBalances> LoadPointBroughtForward(CZDataSource& db, const CReportStatement& statement)
{
    QHash<QString, PointBalances> balances;
    if (statement.isEmpty())
        return balances;
    CZRowset rowset(&db);
    if (!rowset.OpenForward(statement.sql, statement.values))
        return balances;
    for (bool more = !rowset.IsEOF(); more; more = rowset.FetchRow()) {
        // GetFieldValue counts columns from 1 and value() from 0, so field 1 is the code and
        // value(1) the first sum. Codes that the database groups apart but that fold alike share
        // one entry, which is why the sums below are added, not assigned.
        PointBalances& member = balances[FoldedCode(rowset.GetFieldValue(1))];
        for (int i = 0; i < kAccumulationCount; ++i)
            member[size_t(i)] += ExactTotal::UnitsOf(rowset.value(i + 1).toDouble(), kPointMovementDecimals);
    }
    return balances;
}

ReportRangeQuery PointMovementRangeQuery()
{
    ReportRangeQuery query;
    // The order must match PointMovementRange, because the builders pick the typed texts by those
    // positions.
    query.ranges = {memberRange("ArCode"), dateRange("DocDate")};
    return query;
}

ReportViewFrame PointMovementViewFrame(std::shared_ptr<const CPointBroughtForward> broughtForward)
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("_REPORTMEMBER");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("POINTMOVE_REPORT")};
    frame.bands = {{{{QStringLiteral("POINTMOVE_AR_CODE"), 300}, {QStringLiteral("POINTMOVE_AR_NAME"), 1000}}, 0},
                   {{{QString(), 700},
                     {QStringLiteral("POINTMOVE_POINTS_NORMAL"), 450, 1},
                     {QStringLiteral("POINTMOVE_POINTS_SPECIAL"), 450, 1},
                     {QStringLiteral("POINTMOVE_VALUE_NORMAL"), 450, 1},
                     {QStringLiteral("POINTMOVE_VALUE_SPECIAL"), 450, 1}},
                    5}};
    // The three leading columns add up to 700, the width of the blank caption above them, and each
    // received, used and balance triple to 450. Widths in both bands must change together to keep
    // the captions over their columns.
    FrameBand movements{{{QStringLiteral("POINTMOVE_DOCDATE"), 180},
                         {QStringLiteral("POINTMOVE_DOCNO"), 220},
                         {QStringLiteral("POINTMOVE_KIND"), 300}},
                        5};
    for (int i = 0; i < kAccumulationCount; ++i)
        movements.columns << FrameColumn{QStringLiteral("POINTMOVE_RECEIVED"), 150, 2}
                          << FrameColumn{QStringLiteral("POINTMOVE_USED"), 150, 2}
                          << FrameColumn{QStringLiteral("POINTMOVE_BALANCE"), 150, 2};
    frame.bands << movements;
    // No page summaries: the walk closes members only.
    frame.rows.style = ReportStyle::Newer;
    // The lambda keeps a share of the record, not a copy of its balances, so a walk sees what was
    // filled in after this frame was built.
    frame.makeWalk = [broughtForward](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int) {
        return std::make_unique<CPointMovementWalk>(sink, names, std::move(text), broughtForward);
    };
    frame.preloadedNames = {ArNameLookup()};
    frame.asksOnFirstShow = true;
    return frame;
}

ReportDialogFrame PointMovementDialogFrame()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("POINTMOVE_REPORT")};
    frame.query = PointMovementRangeQuery();
    frame.pictureFile = QLatin1String(kPointMovementPictureFile);
    return frame;
}
