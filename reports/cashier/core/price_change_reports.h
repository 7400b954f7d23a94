#pragma once
// The price changes by cashier: the live front-store sale lines whose price the cashier
// changed at the till (UserModify 1), with who approved the change, listed under their
// item or under their cashier. Each line shows the difference of its amount and its
// amount before VAT and its amount; both are summed per group, page and report. The two
// reports differ only in what one member table holds: key, bands, lines, order.

#include <QString>

#include "reports/core/report_frame.h"

enum class PriceChangeKey { ByItem, ByCashier };

// The bands' row levels.
enum PriceChangeLevel { kPriceChangeGroupLevel = 0, kPriceChangeLineLevel = 1 };

// The example picture of both dialogs, in the report folder.
inline constexpr char kPriceChangePictureFile[] = "POSRepTRMCashierShift_Open.jpg";

// The statement of the report's ranges (date, shift, machine, bill number, cashier),
// every typed value bound, ordered by the key with empty keys first.
ReportRangeQuery PriceChangeRangeQuery(PriceChangeKey key, DbEngine engine);
// The parameter dialog: the shared shift ranges, the bill-number look-up over the bills.
ReportDialogFrame PriceChangeDialogFrame(PriceChangeKey key, DbEngine engine);
// The view's page, bands and grouped rows.
ReportViewFrame PriceChangeViewFrame(PriceChangeKey key);
