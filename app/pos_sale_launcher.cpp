#include "pos_sale_launcher.h"

#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "pos/core/open_shift.h"
#include "pos/core/shift_state.h"
#include "pos/core/till_company_values.h"
#include "pos/screens/dlg_machine_login.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/pos_frm1.h"

namespace {

QString tillValue(const char* name)
{
    return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey));
}

// The values a till must have, each with the message of its absence, in checking order.
struct RequiredValue {
    const char* name;
    const char* messageKey;
};
constexpr RequiredValue kRequiredValues[] = {
    {"MachineCode", "MSG_CANT_OPEN_POS"},
    {"Department", "MSG_CANT_OPEN_POS1"},
    {"Warehouse", "MSG_CANT_OPEN_POS2"},
};

// The till sells only in an open shift of the company on this machine: the one it records
// when that is such a shift (its cashier logs in again), else the machine's open shift the
// cashier chooses to sell on in, else a new one.
bool startShift(const PosSaleHooks& hooks)
{
    CZDataSource& db = App().MainDataSource;
    if (TillOpenShift(db).isOpen())
        return hooks.machineLogin();
    const CTillShift open = LatestOpenShiftOfMachine(db);
    if (open.isOpen() && AskYesNo(AppText("MSG_MACHINE_SHIFT_STILL_OPEN").arg(open.docNo, open.cashierCode)))
        return ContinueShift(open.cashierCode, open.docNo) && hooks.machineLogin();
    return hooks.openShift();
}

}  // namespace

bool RunOpenShiftDialog() { return CDlgOpenShift().exec() == QDialog::Accepted; }

bool RunMachineLoginDialog() { return CDlgMachineLogin().exec() == QDialog::Accepted; }

bool OpenPosSale(const PosSaleHooks& hooks)
{
    for (const RequiredValue& value : kRequiredValues) {
        if (tillValue(value.name).isEmpty()) {
            ShowMessage(App().GetText(QString::fromLatin1(value.messageKey)));
            return false;
        }
    }
    // A screen smaller than the full layout needs gets the small one: the full one would cut
    // off the totals and the payment buttons.
    const QSize screen = UiServices().screenGeometry().size();
    const bool fullFits =
        screen.width() >= kPosFullScreenMinimum.width() && screen.height() >= kPosFullScreenMinimum.height();
    App().posConfig.ScreenMode = TillFlagOn("ScreenMode") || !fullFits ? 1 : 0;
    // Both dialogs read and write the company's data: log-on and right come first.
    if (!hooks.logOn() || !hooks.right(kCmdFrontStoreSale))
        return false;
    const QString refusal = FindTillValueNotOfCompany(App().MainDataSource, tillValue("MachineNo"),
                                                      tillValue("Department"), tillValue("Warehouse"));
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    if (!startShift(hooks))
        return false;
    const char* view = App().posConfig.ScreenMode ? "C640PosFormView" : "CPOSFrm1";
    hooks.openView(*FindViewClass(QString::fromLatin1(view)));
    return true;
}
