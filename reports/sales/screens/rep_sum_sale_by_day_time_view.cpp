/*
 * Sets CHourSlotView up for days, with a maker that creates a new CRepSumSaleByDayTimeDlg whenever
 * the conditions are asked for.
 */
#include "reports/sales/screens/rep_sum_sale_by_day_time_view.h"

#include "reports/sales/screens/rep_sum_sale_by_day_time_dlg.h"

CRepSumSaleByDayTimeview::CRepSumSaleByDayTimeview(QWidget* parent)
    : CHourSlotView(
          HourSlotGrouping::ByDay, QStringLiteral("RepSumSaleByDayTime"), QStringLiteral("HOUR_SLOT_TITLE_DAY"),
          [] { return std::make_unique<CRepSumSaleByDayTimeDlg>(); }, parent)
{
}
