#include "masters/config/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterConfigScreens(CViewRegistry& views) { Q_UNUSED(views); }
