#include "posting/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "posting/screens/dlg_cancel_abb_tax_invoice.h"

void RegisterPostingScreens(CViewRegistry& views)
{
    // One views.Register(...) line per dialog or form of this folder.
    views.Register(QStringLiteral("CDlgCancelAbbTaxInvoice"),
                   [](const ViewHost&) { return new CDlgCancelAbbTaxInvoice; });
}
