#pragma once
// The cash handed in reports: every cash-in of sales income (TRMCashierInc) under a bold
// header of its cashier, shift or department, each group closed by a subtotal that counts
// its hand-ins and adds up their cash, card and coupon amounts. The three differ only in
// what one member table holds: the key column and its names, the header band, the order.

#include <QList>
#include <QString>
#include <optional>

#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class IncomeKey { Cashier, Shift, Department };

// The ranges, in the order the statement takes them.
enum IncomeRange { kIncomeRangeDate = 0, kIncomeRangeCashier, kIncomeRangeDept, kIncomeRangeDocNo, kIncomeRangeShift };

// The bands' row levels.
enum IncomeLevel { kIncomeGroupLevel = 0, kIncomeDetailLevel = 1 };

// The detail columns every member shows in the same place.
enum IncomeColumn { kIncomeColDate = 0, kIncomeColDocNo = 1, kIncomeColWorkNo = 2 };

struct IncomeReport {
    IncomeKey key;
    int command;
    QString itemKey;    // the menu text after the family's "42200"
    QString layoutKey;  // the user's saved layout
    QString pictureFile;
    QString groupColumn;
    QString nameTable;  // the key's names (Code, Name)
    QString codeCaptionKey;
    QString nameCaptionKey;
    bool showsShift;  // the detail band repeats the shift (not when it is the group)
};

// The member table, in the menu's order.
const QList<IncomeReport>& IncomeReports();
const IncomeReport& IncomeReportOf(IncomeKey key);

// The statement of the member's ranges: the hand-ins, every typed value bound, ordered by
// the key with empty keys first, then by cashier, date and number.
ReportRangeQuery IncomeRangeQuery(IncomeKey key, DbEngine engine);
// The parameter dialog's ranges, edits, order of rows and example picture.
ReportDialogFrame IncomeDialogFrame(IncomeKey key, DbEngine engine);
// The view's page, bands and grouped rows (newer style, no grand total).
ReportViewFrame IncomeViewFrame(IncomeKey key);

// A hand-in number on a detail row opens the cash-in form on it, a shift document number
// the shift form on that shift; an empty cell, a header or a subtotal opens nothing.
std::optional<ReportDrillDown> IncomeDrillDown(int column, int level, const QString& text);
