#pragma once
// The text key a range's edit is labelled with in its dialog.

#include <QString>

#include "reports/core/report_ranges.h"

// The range's label key of its from (to) edit, else the key that heads its condition line.
QString RangeLabelKey(const ReportRange& range, bool to);
