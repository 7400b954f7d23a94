#include "reports/sales/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/sales/screens/rep_sum_view.h"

void RegisterSalesReportScreens(CViewRegistry& views)
{
    RegisterItemSalesSummaryReports(views);
}
