/*
 * Registers the price-change and shift views by class name, most of them through a helper that
 * drops the host.
 */
#include "reports/cashier/screens/shift_report_register.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/rep_chashier_price_views.h"
#include "reports/cashier/screens/rep_close_work_views.h"
#include "reports/cashier/screens/rep_open_work.h"

namespace {

// A view that opens no form needs nothing of the main window.
template <class View>
void add(CViewRegistry& views, const char* className)
{
    views.Register(QLatin1String(className), [](const ViewHost&) { return new View(); });
}

}  // namespace

void RegisterShiftReports(CViewRegistry& views)
{
    add<CRepChashierPriceByItemView>(views, "CRepChashierPriceByItemView");
    add<CRepChashierPriceView>(views, "CRepChashierPriceView");
    add<CRepCloseWorkView>(views, "CRepCloseWorkView");
    add<CRepCloseWorkForSaleView>(views, "CRepCloseWorkForSaleView");
    add<CRepCloseWorkForJobView>(views, "CRepCloseWorkForJobView");
    // Registered without the helper because its clicks open a form: the helper would build it with
    // the default, empty host instead of the one passed in.
    views.Register(QStringLiteral("CRepOpenWorkView"), [](const ViewHost& host) { return new CRepOpenWorkView(host); });
}
