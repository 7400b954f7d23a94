#include "masters/setup/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/setup/screens/kx_frm_bar_code_view.h"

void RegisterSetupScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CKXFrmBarCodeView"), [](const ViewHost&) { return new CKXFrmBarCodeView; });
}
