#include "pos_sale_launcher.h"

#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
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
    const CTillValueRefusal refusal = FindTillValueNotOfCompany(App().MainDataSource, tillValue("MachineNo"),
                                                                tillValue("Department"), tillValue("Warehouse"));
    if (!refusal.messageKey.isEmpty()) {
        ShowMessage(App().GetText(refusal.messageKey).arg(refusal.value));
        return false;
    }
    if (!(IsShiftOpenOnTill() ? hooks.machineLogin() : hooks.openShift()))
        return false;
    const char* view = App().posConfig.ScreenMode ? "C640PosFormView" : "CPOSFrm1";
    hooks.openView(*FindViewClass(QString::fromLatin1(view)));
    return true;
}
