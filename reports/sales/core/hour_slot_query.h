#pragma once
// What the dialogs of the sales-by-hour reports ask for and what they build from it: the
// check of the entries, the one aggregate that gives the bills and amount of every slot of
// every group (a cashier on a date, or in a month of any year), and the condition lines.
// Every typed value is bound.

#include <QString>
#include <QStringList>

#include "platform/report/report_statement.h"
#include "reports/core/report_ranges.h"

enum class HourSlotGrouping { ByDay, ByMonth };

struct HourSlotEntries {
    QString cashierFrom;
    QString cashierTo;
    QString dateFrom;  // by day, as the edits show them
    QString dateTo;
    int monthFrom = 0;  // by month: 1 to 12, 0 none chosen
    int monthTo = 0;
    QString startTime;  // "HH:MM"
    QString endTime;
};

// The field a refused entry sends the focus to.
enum class HourSlotField { None, StartTime, EndTime, MonthFrom };

struct HourSlotCheck {
    HourSlotField field = HourSlotField::None;  // None: accepted
    QString messageKey;
};

// The cashier and date (by day) ranges, joined in parentheses to a statement with a WHERE
// clause; the entries give their texts in this order.
ReportRangeQuery HourSlotRanges(HourSlotGrouping grouping);
QList<RangeTexts> HourSlotRangeTexts(const HourSlotEntries& entries);

// Start and end times are required, and by month a first month; an end hour before the
// start hour is refused, since the windows before and after would overlap.
HourSlotCheck CheckHourSlotEntries(HourSlotGrouping grouping, const HourSlotEntries& entries);

// The name of a month 1 to 12; empty for any other number.
QString MonthName(int month, const ReportKeyText& text);

struct BuiltHourSlotQuery {
    // Per cashier, date (or month) and slot in the report's order: CASHIERCODE, DOCDATE or
    // BILLMONTH, SLOT, CROW (bills) and AMOUNT.
    CReportStatement statement;
    QStringList lines;
    int startHour = 0;
    int endHour = 0;
};

BuiltHourSlotQuery BuildHourSlotQuery(HourSlotGrouping grouping, const HourSlotEntries& entries,
                                      const RangeContext& context);
