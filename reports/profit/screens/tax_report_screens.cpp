#include "reports/profit/screens/tax_report_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/rep_tax_invoice_view.h"
#include "reports/profit/screens/rep_total_sum_views.h"

namespace {

template <typename View>
void add(CViewRegistry& views, const char* name)
{
    views.Register(QLatin1String(name), [](const ViewHost& host) { return new View(host); });
}

}  // namespace

void RegisterTaxReports(CViewRegistry& views)
{
    add<CRepTaxInvoiceView>(views, "CRepTaxInvoiceView");
    add<CRepTaxSubInvoiceView>(views, "CRepTaxSubInvoiceView");
    add<CRepTaxSubInvoiceCancelView>(views, "CRepTaxSubInvoiceCancelView");
    add<CRepTotalSumByDateView>(views, "CRepTotalSumByDateView");
    add<CRepTotalSumByDepartView>(views, "CRepTotalSumByDepartView");
    add<CRepTotalSumCashierView>(views, "CRepTotalSumCashierView");
    add<CRepTotalSumSaleView>(views, "CRepTotalSumSaleView");
    add<CRepTotalSumByGroupView>(views, "CRepTotalSumByGroupView");
    add<CRepTotalSumByArTypeView>(views, "CRepTotalSumByArTypeView");
    add<CRepTotalSumByBrandView>(views, "CRepTotalSumByBrandView");
    add<CRepTotalSumByItemGroupView>(views, "CRepTotalSumByItemGroupView");
    add<CRepTotalSumByItemView>(views, "CRepTotalSumByItemView");
}
