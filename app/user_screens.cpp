/*
 * Registers the factories of the user and user group forms under their class names; neither
 * factory uses its host.
 */
#include "app/user_screens.h"

#include "app/trans_frm_user.h"
#include "app/trans_frm_user_group.h"
#include "framework/forms/view_registry.h"

void RegisterUserScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CTransFrmUser"), [](const ViewHost&) { return new CTransFrmUser; });
    views.Register(QStringLiteral("CTransFrmUserGroup"), [](const ViewHost&) { return new CTransFrmUserGroup; });
}
