#include "masters/setup/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterSetupScreens(CViewRegistry& views) { Q_UNUSED(views); }
