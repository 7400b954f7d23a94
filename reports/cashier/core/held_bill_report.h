#pragma once
// The held bills: the bill headers that cashiers put on hold at the till and that are
// still held, one row each (date, number, the customer's name, the net amount) in date
// order, with the page summaries and one closing total. The held lines are not read.

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

// The report's columns.
enum HoldBillColumn { kHoldColDate = 0, kHoldColDocNo = 1, kHoldColArName = 2, kHoldColAmount = 3 };

// The ranges in the order the statement takes them.
enum HoldBillRange {
    kHoldRangeDate = 0,
    kHoldRangeExpiry,
    kHoldRangeCashier,
    kHoldRangeShift,
    kHoldRangeSalesperson,
    kHoldRangeMachine,
};

// The statement over TRMHoldingBill: the first used range opens the WHERE clause, each
// further one joins with AND; ordered by date, number and cashier. The machine range
// compares the bill's machine code.
ReportRangeQuery HoldBillRangeQuery();

// Portrait; always the program's own four columns, never a user's layout.
ReportViewFrame HoldBillViewFrame();
