#include "reports/sales/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/sales/screens/rep_time_views.h"

void RegisterSalesReportScreens(CViewRegistry& views)
{
    RegisterSalesTimeReports(views);
}
