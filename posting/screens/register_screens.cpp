/*
 * Ties class names to factories; registering builds no dialog, and each request makes a new one.
 */
#include "posting/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "posting/screens/dlg_cancel_abb_tax_invoice.h"
#include "posting/screens/dlg_post_pos_day_gl.h"
#include "posting/screens/dlg_post_pos_gl.h"
#include "posting/screens/dlg_reprocess_accounting.h"

void RegisterPostingScreens(CViewRegistry& views)
{
    // The text is the key the screen is opened by, so it must stay as its callers write it. The
    // factories ignore the host and set no parent.
    views.Register(QStringLiteral("CDlgReprocessAccounting"),
                   [](const ViewHost&) { return new CDlgReprocessAccounting; });
    views.Register(QStringLiteral("CDlgPostPosGL"), [](const ViewHost&) { return new CDlgPostPosGL; });
    views.Register(QStringLiteral("CDlgPostPosDayGL"), [](const ViewHost&) { return new CDlgPostPosDayGL; });
    views.Register(QStringLiteral("CDlgCancelAbbTaxInvoice"),
                   [](const ViewHost&) { return new CDlgCancelAbbTaxInvoice; });
}
