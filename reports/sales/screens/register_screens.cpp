#include "reports/sales/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterSalesReportScreens(CViewRegistry& views)
{
    Q_UNUSED(views);
}
