#include "reports/profit/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterProfitReportScreens(CViewRegistry& views)
{
    Q_UNUSED(views);
}
