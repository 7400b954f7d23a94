/*
 * Passes the one view registry it is given to each feature's own registering function in turn,
 * keeping no state and checking no result, so the names and factories stay with the features and a
 * new feature's screens join by one more include and one more call here.
 */
#include "app/register_all_screens.h"

#include "app/register_app_screens.h"
#include "backoffice/screens/register_screens.h"
#include "masters/config/screens/register_screens.h"
#include "masters/people/screens/register_screens.h"
#include "masters/prices/screens/register_screens.h"
#include "masters/setup/screens/register_screens.h"
#include "pos/screens/register_screens.h"
#include "posting/screens/register_screens.h"
#include "reports/cashier/screens/register_screens.h"
#include "reports/profit/screens/register_screens.h"
#include "reports/sales/screens/register_screens.h"

void RegisterAllScreens(CViewRegistry& views)
{
    RegisterAppScreens(views);
    RegisterSetupScreens(views);
    RegisterPricesScreens(views);
    RegisterConfigScreens(views);
    RegisterPeopleScreens(views);
    RegisterPostingScreens(views);
    RegisterPosScreens(views);
    RegisterBackofficeScreens(views);
    RegisterSalesReportScreens(views);
    RegisterProfitReportScreens(views);
    RegisterCashierReportScreens(views);
}
