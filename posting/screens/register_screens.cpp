#include "posting/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "posting/screens/dlg_reprocess_accounting.h"

void RegisterPostingScreens(CViewRegistry& views)
{
    // One views.Register(...) line per dialog or form of this folder.
    views.Register(QStringLiteral("CDlgReprocessAccounting"),
                   [](const ViewHost&) { return new CDlgReprocessAccounting; });
}
