#include "posting/screens/register_screens.h"

#include "framework/forms/view_registry.h"

void RegisterPostingScreens(CViewRegistry& views)
{
    // One views.Register(...) line per dialog or form of this folder.
    (void)views;
}
