#pragma once
// The ranges the shift reports and the price-change reports ask for alike: the date, the
// shift, the machine, the document number and the cashier, built into the statement in
// that order and shown cashier first, then date, document number, shift and machine.

#include <QString>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// The ranges in the statement's order.
enum ShiftReportRange {
    kShiftRangeDate = 0,
    kShiftRangeShift,
    kShiftRangeMachine,
    kShiftRangeDocNo,
    kShiftRangeCashier
};

// The statement: baseSelect, one bound piece per filled range on columns qualified by
// table ("" none), then tail.
ReportRangeQuery ShiftReportRangeQuery(const QString& baseSelect, const QString& table, const QString& tail);

// The dialog over query: the cashier, shift and machine drop-downs, the date edits, and
// document-number edits whose look-up lists the documents of docNoBrowseConfig.
ReportDialogFrame ShiftReportDialogFrame(const ReportTitle& title, const QString& baseTable, ReportRangeQuery query,
                                         const char* docNoBrowseConfig, const char* pictureFile);
