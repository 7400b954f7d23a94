/*
 * Sets CHourSlotDialog up for months, with the title and example picture of that report.
 */
#include "reports/sales/screens/rep_sum_sale_by_month_time_dlg.h"

CRepSumSaleByMonthTimeDlg::CRepSumSaleByMonthTimeDlg(QWidget* parent)
    : CHourSlotDialog(HourSlotGrouping::ByMonth, QStringLiteral("HOUR_SLOT_TITLE_MONTH"),
                      QStringLiteral("RepSumSaleByMonthTime.jpg"), parent)
{
}
