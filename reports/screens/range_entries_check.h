#pragma once
// The one check every report dialog makes of its range edits before it builds its
// statement: a number that cannot be read (or has more decimals than its edit keeps) or a
// date that cannot be read, and a range whose to comes before its
// from (it would match no row and give an empty report that looks whole), are refused
// with a message that names the field, and the cursor goes there.

#include <QList>
#include <functional>

#include "reports/core/report_ranges.h"

class CKMergeEdit;

// The edit of a range: its from edit, or its to edit.
using RangeEditLookup = std::function<CKMergeEdit*(int range, bool to)>;

// True when the texts may be bound; texts are in the order of query.ranges.
bool AcceptRangeEntries(const ReportRangeQuery& query, const QList<RangeTexts>& texts, const RangeEditLookup& editOf);
