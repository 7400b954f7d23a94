/*
 * Hands one registry to the gross-profit and ranking registration, then to that of the tax
 * reports.
 */
#include "reports/profit/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/gross_profit_register.h"
#include "reports/profit/screens/tax_report_screens.h"

void RegisterProfitReportScreens(CViewRegistry& views)
{
    RegisterGrossProfitAndRankingReports(views);
    RegisterTaxReports(views);
}
