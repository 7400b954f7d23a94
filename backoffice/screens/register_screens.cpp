/*
 * Fills the view registry with one factory for each back-office form, keyed by the form's class
 * name. Nothing is built at registration; a form comes into being when its factory is called.
 */
#include "backoffice/screens/register_screens.h"

#include "backoffice/screens/dlg_clear_member_points.h"
#include "backoffice/screens/dlg_import_sale_price.h"
#include "backoffice/screens/dlg_reprocess_points.h"
#include "backoffice/screens/pos_frm_clear_hold_bill.h"
#include "backoffice/screens/tax_invoice_form.h"
#include "backoffice/screens/trans_frm_close_work.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "backoffice/screens/trans_frm_income.h"
#include "framework/forms/view_registry.h"

// The registry is only borrowed for the length of the call. The factories capture nothing, so they
// stay valid after it returns. Each call makes a new form without a parent, which the code that
// asked for it has to place or delete.
void RegisterBackofficeScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CPOSFrmClearHoldBill"), [](const ViewHost&) { return new CPOSFrmClearHoldBill; });
    views.Register(QStringLiteral("CTransFrmCloseWork"), [](const ViewHost&) { return new CTransFrmCloseWork; });
    views.Register(QStringLiteral("CTransFrmIncome"), [](const ViewHost&) { return new CTransFrmIncome; });
    views.Register(QStringLiteral("CTransFrmCreditNote"), [](const ViewHost&) { return new CTransFrmCreditNote; });
    views.Register(QStringLiteral("CDlgImportSalePrice"), [](const ViewHost&) { return new CDlgImportSalePrice; });
    views.Register(QStringLiteral("CDlgReprocessPoints"), [](const ViewHost&) { return new CDlgReprocessPoints; });
    views.Register(QStringLiteral("CTransFrmTaxInvoice"), [](const ViewHost&) { return new CTransFrmTaxInvoice; });
    views.Register(QStringLiteral("CDlgClearMemberPoints"), [](const ViewHost&) { return new CDlgClearMemberPoints; });
}
