#include "pos/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "pos/screens/dlg_pos_machine_status.h"
#include "pos/screens/pos_640_form_view.h"

namespace {

// The sale screen hides the main window's shortcut bar while it is open and opens forms
// through the main window's commands.
template <class Screen>
QWidget* createSaleScreen(const ViewHost& host)
{
    auto* screen = new Screen;
    screen->SetMainWindow({host.showMenuBar, host.sendCommand});
    return screen;
}

}  // namespace

void RegisterPosScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CPOSFrm1"), createSaleScreen<CPOSFrm1>);
    views.Register(QStringLiteral("C640PosFormView"), createSaleScreen<C640PosFormView>);
    views.Register(QStringLiteral("CDlgPosMachineStatus"), [](const ViewHost&) { return new CDlgPosMachineStatus; });
}
