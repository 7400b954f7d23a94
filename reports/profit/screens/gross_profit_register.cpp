/*
 * Registers the gross-profit views, then the sales-ranking views, in the one registry passed in.
 */
#include "reports/profit/screens/gross_profit_register.h"

#include "reports/profit/screens/rep_profit_views.h"
#include "reports/profit/screens/rep_sort_views.h"

void RegisterGrossProfitAndRankingReports(CViewRegistry& views)
{
    RegisterGrossProfitReports(views);
    RegisterSalesRankingReports(views);
}
