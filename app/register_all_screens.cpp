#include "app/register_all_screens.h"

#include "app/user_screens.h"
#include "backoffice/screens/register_screens.h"
#include "pos/screens/register_screens.h"

void RegisterAllScreens(CViewRegistry& views)
{
    RegisterPosScreens(views);
    RegisterBackofficeScreens(views);
    RegisterUserScreens(views);
}
