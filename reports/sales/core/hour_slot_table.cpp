#include "reports/sales/core/hour_slot_table.h"

#include <QRegularExpression>

namespace {

constexpr int kHoursOfDay = 24;

QString slotBound(int hour, int minute) { return QString::asprintf("%02d:%02d", hour, minute); }

// The last minute a slot ending at the hour holds, as printed: 24:00 is the day's 23:59.
QString lastMinute(int hour) { return hour < kHoursOfDay ? slotBound(hour, 0) : QStringLiteral("23:59"); }

int numberedSlotCount(int startHour, int endHour) { return endHour > startHour ? endHour - startHour : 0; }

}  // namespace

int HourOfTime(const QString& time)
{
    // As typed or as the field shows it: "8", "8:00", "08:30"; 24:00 ends the day.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,2})(?::([0-9]{2}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return -1;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    if (minute > 59 || hour > 24 || (hour == 24 && minute != 0))
        return -1;
    return hour;
}

QList<HourSlot> HourSlots(int startHour, int endHour, const ReportKeyText& text)
{
    // Each range names the first and last minute its bills may have (HourSlotOf): the day
    // starts at 00:00 and ends at 23:59; an end at 24:00 leaves nothing after it.
    QList<HourSlot> table;
    table << HourSlot{text(QStringLiteral("HOUR_SLOT_BEFORE")), QStringLiteral("00:00 - ") + lastMinute(startHour)};
    for (int k = 1; k <= numberedSlotCount(startHour, endHour); ++k) {
        table << HourSlot{text(QStringLiteral("HOUR_SLOT_NUMBER")).arg(k),
                          slotBound(startHour + k - 1, 1) + QStringLiteral(" - ") + lastMinute(startHour + k)};
    }
    table << HourSlot{text(QStringLiteral("HOUR_SLOT_AFTER")),
                      endHour < kHoursOfDay ? slotBound(endHour, 1) + QStringLiteral(" - 23:59") : QString()};
    return table;
}

int HourSlotOf(const QString& billTime, int startHour, int endHour)
{
    const QString minute = billTime.left(5);
    const int numbered = numberedSlotCount(startHour, endHour);
    for (int k = 0; k <= numbered; ++k) {
        if (minute <= slotBound(startHour + k, 0))
            return k;
    }
    return numbered + 1;
}

HourSlotExpression HourSlotSql(int startHour, int endHour)
{
    // The same windows as HourSlotOf: the first bound the minute does not pass names the slot.
    HourSlotExpression expression;
    expression.sql = QStringLiteral("CASE");
    const int numbered = numberedSlotCount(startHour, endHour);
    for (int k = 0; k <= numbered; ++k) {
        expression.sql += QStringLiteral(" WHEN COALESCE(SUBSTR(BillTime, 1, 5), '') <= ? THEN %1").arg(k);
        expression.values << slotBound(startHour + k, 0);
    }
    expression.sql += QStringLiteral(" ELSE %1 END").arg(numbered + 1);
    return expression;
}
