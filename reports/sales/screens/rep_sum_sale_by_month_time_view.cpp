/*
 * Sets CHourSlotView up for months, with a maker that creates a new CRepSumSaleByMonthTimeDlg
 * whenever the conditions are asked for.
 */
#include "reports/sales/screens/rep_sum_sale_by_month_time_view.h"

#include "reports/sales/screens/rep_sum_sale_by_month_time_dlg.h"

CRepSumSaleByMonthTimeView::CRepSumSaleByMonthTimeView(QWidget* parent)
    : CHourSlotView(
          HourSlotGrouping::ByMonth, QStringLiteral("RepSumSaleByMonthTime"), QStringLiteral("HOUR_SLOT_TITLE_MONTH"),
          [] { return std::make_unique<CRepSumSaleByMonthTimeDlg>(); }, parent)
{
}
