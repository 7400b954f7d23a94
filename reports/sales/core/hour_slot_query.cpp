/*
 * Turns the dialog entries of the hourly sales reports into one SQL aggregate with its bound
 * values and printed condition lines. The entries are checked first, since the builder takes their
 * times as readable. It then joins the cashier and date ranges, a month condition if there is one,
 * and the slot expression. An inner select gives each kept bill its period and slot, and the outer
 * one counts and sums them. Values are gathered apart from the text, so their order must follow
 * the question marks.
 */
#include "reports/sales/core/hour_slot_query.h"

#include "platform/core/xhelpers.h"
#include "reports/core/group_key_order.h"
#include "reports/sales/core/hour_slot_table.h"

namespace {

// Heads the WHERE clause, so the range and month conditions can follow with AND. A bill with NULL
// in either column is left out too, as the comparison is then not true.
constexpr char kHourSlotKeptBills[] = "(ISCANCEL = 0) AND (POSSTATUS > 0)";

// Without a text function the key itself is printed in place of its text.
QString hourSlotKeyText(const RangeContext& context, const char* key)
{
    return context.text ? context.text(QLatin1String(key)) : QLatin1String(key);
}

}  // namespace

// The cashier range stands first in both groupings and the date range joins it only by day;
// HourSlotRangeTexts has to keep the same order.
ReportRangeQuery HourSlotRanges(HourSlotGrouping grouping)
{
    ReportRangeQuery query;
    query.join = RangeJoin::ParenthesizedAnd;
    const QString oneBound = QStringLiteral("%s %s");
    const QString twoBounds = QStringLiteral("%s %s  %s %s");
    query.ranges = {{RangeKind::Cashier, "KXARINVOICE.CASHIERCODE", "HOUR_SLOT_FROM_CASHIER", "HOUR_SLOT_TO_CASHIER",
                     oneBound, twoBounds}};
    if (grouping == HourSlotGrouping::ByDay)
        query.ranges << ReportRange{
            RangeKind::Date, "KXARINVOICE.DOCDATE", "HOUR_SLOT_FROM_DATE", "HOUR_SLOT_TO_DATE", oneBound, twoBounds};
    return query;
}

QList<RangeTexts> HourSlotRangeTexts(const HourSlotEntries& entries)
{
    return {{entries.cashierFrom, entries.cashierTo}, {entries.dateFrom, entries.dateTo}};
}

// Returns the first refusal it meets: missing entries, then unreadable times, and the comparison
// last, when both hours are known to be valid.
HourSlotCheck CheckHourSlotEntries(HourSlotGrouping grouping, const HourSlotEntries& entries)
{
    if (XIsStringEmpty(entries.startTime))
        return {HourSlotField::StartTime, QStringLiteral("HOUR_SLOT_NO_START_TIME")};
    if (XIsStringEmpty(entries.endTime))
        return {HourSlotField::EndTime, QStringLiteral("HOUR_SLOT_NO_END_TIME")};
    if (grouping == HourSlotGrouping::ByMonth && entries.monthFrom == 0)
        return {HourSlotField::MonthFrom, QStringLiteral("HOUR_SLOT_NO_MONTH")};
    if (HourOfTime(entries.startTime) < 0)
        return {HourSlotField::StartTime, QStringLiteral("HOUR_SLOT_BAD_TIME")};
    if (HourOfTime(entries.endTime) < 0)
        return {HourSlotField::EndTime, QStringLiteral("HOUR_SLOT_BAD_TIME")};
    // Only hours are compared and equal ones pass: 08:15 to 08:45 gives 8 and 8, which leaves no
    // numbered slot, just the ones before and after.
    if (HourOfTime(entries.endTime) < HourOfTime(entries.startTime))
        return {HourSlotField::EndTime, QStringLiteral("HOUR_SLOT_END_BEFORE_START")};
    return {};
}

QString MonthName(int month, const ReportKeyText& text)
{
    if (month < 1 || month > 12)
        return QString();
    return text(QStringLiteral("HOUR_SLOT_MONTH_%1").arg(month));
}

BuiltHourSlotQuery BuildHourSlotQuery(HourSlotGrouping grouping, const HourSlotEntries& entries,
                                      const RangeContext& context)
{
    const bool byDay = grouping == HourSlotGrouping::ByDay;
    const BuiltReportRanges ranges = BuildReportRanges(HourSlotRanges(grouping), HourSlotRangeTexts(entries), context);
    BuiltHourSlotQuery built;
    built.lines = ranges.lines;
    QString pieces = ranges.statement.sql;
    QVariantList values = ranges.statement.values;
    // A month stands for that month of every year.
    if (!byDay && entries.monthFrom != 0) {
        if (entries.monthTo != 0) {
            pieces += QStringLiteral(" AND (MONTH(KXARINVOICE.DOCDATE) BETWEEN ? AND ?) ");
            // Added after the range values because the month condition follows the range
            // conditions in the text.
            values << entries.monthFrom << entries.monthTo;
            built.lines << QStringLiteral("%1 %2  %3 %4")
                               .arg(hourSlotKeyText(context, "HOUR_SLOT_FROM_MONTH"),
                                    MonthName(entries.monthFrom, context.text),
                                    hourSlotKeyText(context, "HOUR_SLOT_TO_MONTH"),
                                    MonthName(entries.monthTo, context.text));
        } else {
            pieces += QStringLiteral(" AND (MONTH(KXARINVOICE.DOCDATE) = ?) ");
            values << entries.monthFrom;
            built.lines << QStringLiteral("%1 %2").arg(hourSlotKeyText(context, "HOUR_SLOT_FROM_MONTH"),
                                                       MonthName(entries.monthFrom, context.text));
        }
    }
    built.lines << hourSlotKeyText(context, "HOUR_SLOT_TIME_LINE").arg(entries.startTime, entries.endTime);
    // HourOfTime gives -1 for an unreadable time, so the entries must have passed
    // CheckHourSlotEntries. 08:30 and 17:45 become 8 and 17, which makes nine numbered slots
    // between the two outer ones.
    built.startHour = HourOfTime(entries.startTime);
    built.endHour = HourOfTime(entries.endTime);

    // One aggregate for the whole run: each bill's slot worked out once, then the bills
    // counted and summed per cashier, period and slot. The cashier column stays as it is so
    // that its codes group and sort without regard to case.
    const QString period = byDay ? QStringLiteral("DOCDATE") : QStringLiteral("MONTH(DOCDATE) AS BILLMONTH");
    // The outer select reads the inner one's columns, so by month it must use the alias and not
    // the MONTH call.
    const QString periodKey = byDay ? QStringLiteral("DOCDATE") : QStringLiteral("BILLMONTH");
    const QString cashierOrder = GroupKeyOrder(QStringLiteral("CASHIERCODE"), context.engine);
    // Both orders keep the rows of one cashier and period together, which the walk needs: it
    // closes a group as soon as either changes.
    const QString order = byDay ? QStringLiteral(" ORDER BY DOCDATE, ") + cashierOrder
                                : QStringLiteral(" ORDER BY ") + cashierOrder + QStringLiteral(", BILLMONTH");
    const HourSlotExpression slot = HourSlotSql(built.startHour, built.endHour);
    built.statement.sql =
        QStringLiteral("SELECT CASHIERCODE, ") + periodKey +
        QStringLiteral(", SLOT, COUNT(*) AS CROW, SUM(NETDEBTAMOUNT) AS AMOUNT FROM (SELECT CASHIERCODE, ") + period +
        QStringLiteral(", ") + slot.sql + QStringLiteral(" AS SLOT, NETDEBTAMOUNT FROM KXARINVOICE WHERE ") +
        QLatin1String(kHourSlotKeptBills) + u' ' + pieces + QStringLiteral(") BILLS GROUP BY CASHIERCODE, ") +
        periodKey + QStringLiteral(", SLOT") + order + QStringLiteral(", SLOT");
    // The slot bounds come first because the CASE stands in the inner select, ahead of the WHERE
    // clause. Hours 8 to 10 bind 08:00, 09:00 and 10:00, then the range and month values.
    built.statement.values = slot.values + values;
    return built;
}
