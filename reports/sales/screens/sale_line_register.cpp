/*
 * Registers the nine sale-line views and the bills view, so that each can be created from its
 * class name. Unlike the bill-time reports, these factories pass the ViewHost on, because the
 * views need it to send clicks.
 */
#include "reports/sales/screens/sale_line_register.h"

#include "framework/forms/view_registry.h"
#include "reports/sales/screens/rep_trm_invoice_sub_views.h"
#include "reports/sales/screens/rep_trm_invoice_view.h"

namespace {

// View needs a constructor that takes a ViewHost. The name is passed separately and nothing checks
// it against the type, so the two must be kept equal by hand.
template <class View>
void add(CViewRegistry& views, const char* className)
{
    views.Register(QLatin1String(className), [](const ViewHost& host) { return new View(host); });
}

}  // namespace

void RegisterSaleLineReports(CViewRegistry& views)
{
    add<CRepTRMInvoiceSubArView>(views, "CRepTRMInvoiceSubArView");
    add<CRepTRMInvoiceSubBrandView>(views, "CRepTRMInvoiceSubBrandView");
    add<CRepTRMInvoiceSubCashierView>(views, "CRepTRMInvoiceSubCashierView");
    add<CRepTRMInvoiceSubCustTypeView>(views, "CRepTRMInvoiceSubCustTypeView");
    add<CRepTRMInvoiceSubDateView>(views, "CRepTRMInvoiceSubDateView");
    add<CRepTRMInvoiceSubDepartView>(views, "CRepTRMInvoiceSubDepartView");
    add<CRepTRMInvoiceSubGoodsView>(views, "CRepTRMInvoiceSubGoodsView");
    add<CRepTRMInvoiceSubGroupItemView>(views, "CRepTRMInvoiceSubGroupItemView");
    add<CRepTRMInvoiceSubSaleView>(views, "CRepTRMInvoiceSubSaleView");
    add<CRepTRMInvoiceView>(views, "CRepTRMInvoiceView");
}
