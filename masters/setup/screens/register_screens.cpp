/*
 * Binds the class name of each set-up form to a small function that makes a new one, so a form is
 * built when the registry calls that function and not at registration; none of them uses the host
 * it is handed.
 */
#include "masters/setup/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/setup/screens/dlg_sample_data.h"
#include "masters/setup/screens/kx_frm_bar_code_view.h"
#include "masters/setup/screens/my_frm_base_master.h"
#include "masters/setup/screens/my_frm_trans_config.h"

void RegisterSetupScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CMyFrmBaseMaster"), [](const ViewHost&) { return new CMyFrmBaseMaster; });
    views.Register(QStringLiteral("CDlgSampleData"), [](const ViewHost&) { return new CDlgSampleData; });
    views.Register(QStringLiteral("CKXFrmBarCodeView"), [](const ViewHost&) { return new CKXFrmBarCodeView; });
    views.Register(QStringLiteral("CMyFrmTransConfig"), [](const ViewHost&) { return new CMyFrmTransConfig; });
}
