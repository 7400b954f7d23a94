#include "reports/profit/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/gross_profit_register.h"

void RegisterProfitReportScreens(CViewRegistry& views) { RegisterGrossProfitAndRankingReports(views); }
