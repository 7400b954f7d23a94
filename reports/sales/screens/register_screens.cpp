/*
 * Enters the sales reports in the view registry by calling the register function of each of the
 * three report families in turn.
 */
#include "reports/sales/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/sales/screens/rep_sum_view.h"
#include "reports/sales/screens/rep_time_views.h"
#include "reports/sales/screens/sale_line_register.h"

void RegisterSalesReportScreens(CViewRegistry& views)
{
    RegisterSaleLineReports(views);
    RegisterItemSalesSummaryReports(views);
    RegisterSalesTimeReports(views);
}
