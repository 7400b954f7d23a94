#pragma once
// A tax report's dates must be read before its statement runs: a date the program cannot
// read would be bound as no date and the report would show nothing, as if no bill matched.

#include <QList>

#include "reports/core/report_ranges.h"

// The first date range holding a typed text that is no date (in the year type the dates
// are shown in); -1 when every typed date reads.
int FirstUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts, int yearType);
