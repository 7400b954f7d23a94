#pragma once
// The cashier shift reports: the closed shifts by their money, their sales or their work
// counts, and the shifts still open with what their bills have taken so far. One row per
// shift in date and document-number order, no groups; each page closes with its totals
// and the report with its grand total, the count texts in the cashier-name column. The
// four share one dialog and one list of ranges.

#include <optional>

#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class ShiftCloseKind { Money, Sales, Work };

// The columns every shift row starts with.
enum ShiftReportColumn {
    kShiftColDate = 0,
    kShiftColDocNo = 1,
    kShiftColShift = 2,
    kShiftColMachine = 3,
    kShiftColCashier = 4,
    kShiftColCashierName = 5,
    kShiftColFirstAmount = 6,
};

// The statement over the closed shifts, every typed value bound.
ReportRangeQuery ShiftCloseRangeQuery();
// The dialog of a closed-shift report.
ReportDialogFrame ShiftCloseDialogFrame(ShiftCloseKind kind);
// The view of a closed-shift report: the stored figures of the kind, the money view's
// cash in the till (takings and opening change) and cash received (takings and change
// given) computed per row; counts shown in the amount decimals.
ReportViewFrame ShiftCloseViewFrame(ShiftCloseKind kind);

// The statement over the open shifts: each with the cash, change, card and coupon sums of
// its bills, taken by one aggregate over the bills of every open shift. A bill belongs to
// the shift whose document number it carries; a bill that carries none, to the shift of
// its cashier, shift, machine number and date. Voided bills and bills not saved by the
// till count nowhere.
ReportRangeQuery OpenShiftRangeQuery();
ReportDialogFrame OpenShiftDialogFrame();
ReportViewFrame OpenShiftViewFrame();

// Only a shift's document number on a shift row leads anywhere: to the shift form on it.
std::optional<ReportDrillDown> OpenShiftDrillDown(int column, int level, const QString& text);
