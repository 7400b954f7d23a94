#pragma once
// A click on a bill's number or on the number of its full tax invoice in a report's rows:
// the first opens the sale screen on that bill, the second the full tax invoice form on
// that invoice. Other columns and levels, and empty cells, lead nowhere.

#include <QString>
#include <optional>

#include "reports/core/report_drill_down.h"

struct BillLinkColumns {
    int level = 0;  // the rows whose numbers are links
    int billColumn = -1;
    int taxInvoiceColumn = -1;
};

std::optional<ReportDrillDown> BillLinkDrillDown(const BillLinkColumns& links, int column, int level,
                                                 const QString& text);
