#include "reports/sales/core/hour_slot_table.h"

#include <QRegularExpression>

namespace {

QString slotBound(int hour, int minute) { return QString::asprintf("%02d:%02d", hour, minute); }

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
    QList<HourSlot> table;
    table << HourSlot{text(QStringLiteral("HOUR_SLOT_BEFORE")), QStringLiteral("00:01 - ") + slotBound(startHour, 0)};
    for (int k = 1; k <= numberedSlotCount(startHour, endHour); ++k) {
        table << HourSlot{text(QStringLiteral("HOUR_SLOT_NUMBER")).arg(k),
                          slotBound(startHour + k - 1, 1) + QStringLiteral(" - ") + slotBound(startHour + k, 0)};
    }
    table << HourSlot{text(QStringLiteral("HOUR_SLOT_AFTER")), slotBound(endHour, 1) + QStringLiteral(" - 00:00")};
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
