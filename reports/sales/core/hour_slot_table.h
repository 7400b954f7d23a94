#pragma once
// The hourly slots of the sales-by-hour reports. A bill belongs to the slot of its minute,
// the first five characters of its time ("HH:MM"): before the first hour up to S:00, slot
// k after S+k-1:00 up to S+k:00, after the last hour past E:00. So every bill, one sold
// at 09:00:30 or at 00:00:30 included, falls in exactly one slot. Only the hours of the
// start and end times count: 08:30 to 17:45 gives the slots of 08:00 to 17:00.

#include <QList>
#include <QString>
#include <QVariantList>

#include "reports/core/report_key_text.h"

// The hour of a time typed as "H", "H:MM" or "HH:MM" ("8:30" and "08:30" give 8; "24:00"
// gives 24); -1 when the text is no time of day.
int HourOfTime(const QString& time);

struct HourSlot {
    QString label;      // "before the first slot", "slot k", "after the last slot"
    QString timeRange;  // as printed: "00:00 - 08:00", "08:01 - 09:00", "17:01 - 23:59"; "" for none
};

// The slots from start hour S to end hour E: before, 1 to E-S (none when E is not above
// S), after.
QList<HourSlot> HourSlots(int startHour, int endHour, const ReportKeyText& text);

// The slot a bill time falls in: 0 before, k for slot k, the last index after. A time that
// is empty (NULL alike) falls before the first slot.
int HourSlotOf(const QString& billTime, int startHour, int endHour);

// The same as an SQL expression over KXARInvoice.BillTime, with its bound values.
struct HourSlotExpression {
    QString sql;
    QVariantList values;
};
HourSlotExpression HourSlotSql(int startHour, int endHour);
