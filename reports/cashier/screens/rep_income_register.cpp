/*
 * Ties class-name strings to factories, so that a view can be made from its name alone, with the
 * caller's host passed on to it.
 */
#include "reports/cashier/screens/rep_income_register.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/rep_credit_note_view.h"
#include "reports/cashier/screens/rep_income_views.h"

namespace {

// The name is given apart from the type, so the two must be kept in step.
template <class View>
void add(CViewRegistry& views, const char* className)
{
    views.Register(QLatin1String(className), [](const ViewHost& host) { return new View(host); });
}

}  // namespace

void RegisterIncomeReports(CViewRegistry& views)
{
    add<CRepCreditNoteView>(views, "CRepCreditNoteView");
    add<CRepIncomeByCashierView>(views, "CRepIncomeByCashierView");
    add<CRepIncomeByShiftView>(views, "CRepIncomeByShiftView");
    add<CRepIncomeByDeptView>(views, "CRepIncomeByDeptView");
}
