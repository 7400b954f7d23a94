#include "masters/setup/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/setup/screens/my_frm_trans_config.h"

void RegisterSetupScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CMyFrmTransConfig"), [](const ViewHost&) { return new CMyFrmTransConfig; });
}
