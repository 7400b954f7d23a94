/*
 * Sets CHourSlotDialog up for days, with the title and example picture of that report.
 */
#include "reports/sales/screens/rep_sum_sale_by_day_time_dlg.h"

CRepSumSaleByDayTimeDlg::CRepSumSaleByDayTimeDlg(QWidget* parent)
    : CHourSlotDialog(HourSlotGrouping::ByDay, QStringLiteral("HOUR_SLOT_TITLE_DAY"),
                      QStringLiteral("RepSumSaleByDayTime.jpg"), parent)
{
}
