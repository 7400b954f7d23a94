/*
 * Registers a factory for every tax-invoice and goods-sales view under its class name. Unlike a
 * factory that drops the host, these pass it to the view, which needs it to open a form from a
 * click.
 */
#include "reports/profit/screens/tax_report_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/rep_tax_invoice_view.h"
#include "reports/profit/screens/rep_total_sum_views.h"

namespace {

// The view type is fixed by the template argument, so the lambda captures nothing. View must be
// constructible from a host alone, as these classes are through their defaulted parent.
template <typename View>
void addTaxView(CViewRegistry& views, const char* name)
{
    views.Register(QLatin1String(name), [](const ViewHost& host) { return new View(host); });
}

}  // namespace

// Type and text are given separately and the compiler does not compare them, so both must be
// changed together.
void RegisterTaxReports(CViewRegistry& views)
{
    addTaxView<CRepTaxInvoiceView>(views, "CRepTaxInvoiceView");
    addTaxView<CRepTaxSubInvoiceView>(views, "CRepTaxSubInvoiceView");
    addTaxView<CRepTaxSubInvoiceCancelView>(views, "CRepTaxSubInvoiceCancelView");
    addTaxView<CRepTotalSumByDateView>(views, "CRepTotalSumByDateView");
    addTaxView<CRepTotalSumByDepartView>(views, "CRepTotalSumByDepartView");
    addTaxView<CRepTotalSumCashierView>(views, "CRepTotalSumCashierView");
    addTaxView<CRepTotalSumSaleView>(views, "CRepTotalSumSaleView");
    addTaxView<CRepTotalSumByGroupView>(views, "CRepTotalSumByGroupView");
    addTaxView<CRepTotalSumByArTypeView>(views, "CRepTotalSumByArTypeView");
    addTaxView<CRepTotalSumByBrandView>(views, "CRepTotalSumByBrandView");
    addTaxView<CRepTotalSumByItemGroupView>(views, "CRepTotalSumByItemGroupView");
    addTaxView<CRepTotalSumByItemView>(views, "CRepTotalSumByItemView");
}
