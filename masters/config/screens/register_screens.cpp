/*
 * Ties the class name CTransFrmConfig to a factory that makes a new form per call.
 */
#include "masters/config/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/config/screens/trans_frm_config.h"

void RegisterConfigScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CTransFrmConfig"), [](const ViewHost&) { return new CTransFrmConfig; });
}
