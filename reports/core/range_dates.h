#pragma once
// The dates a report dialog's ranges would bind, checked before the statement is built: a
// date that cannot be read would be bound as NULL, and the report would show no row
// while looking complete.

#include <QList>
#include <optional>

#include "reports/core/report_ranges.h"

// One edit of a dialog's ranges: the range's position and which of its two edits.
struct RangeEditPlace {
    int range = 0;
    bool to = false;
};

// The first date edit, in the ranges' order, whose text the range would use and that is
// no date in the year type; none when every used date reads.
std::optional<RangeEditPlace> FirstUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                                  int yearType);
