#include "masters/people/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterPeopleScreens(CViewRegistry& views) { Q_UNUSED(views); }
