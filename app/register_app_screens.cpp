/*
 * Stores factories in the view registry under class-name strings; each lambda makes a new screen
 * when it is called.
 */
#include "app/register_app_screens.h"

#include "app/db_info_view.h"
#include "app/dlg_create_data_source.h"
#include "app/dlg_my_shortcut.h"
#include "app/menu_tree.h"
#include "app/trans_frm_security.h"
#include "app/user_screens.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"

void RegisterAppScreens(CViewRegistry& views)
{
    // The local database is looked up inside the lambda, so when the dialog is made and not at
    // registration.
    views.Register(QStringLiteral("CDlgCreateDataSource"),
                   [](const ViewHost&) { return new CDlgCreateDataSource(App().LocalDatabase); });
    views.Register(QStringLiteral("CDlgMyShortcut"),
                   [](const ViewHost& host) { return new CDlgMyShortcut(MainWindowMenus(), host.sendCommand); });
    views.Register(QStringLiteral("CDBInfoView"), [](const ViewHost&) { return new CDBInfoView; });
    RegisterUserScreens(views);
    RegisterUserSecurityScreens(views);
}
