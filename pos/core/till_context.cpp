/*
 * Binds the till to the application's objects: database and settings by reference, cashier, user
 * and texts copied at the call.
 */
#include "pos/core/till_context.h"

#include "framework/core/app_context.h"

CTillContext AppTillContext()
{
    CAppContext& app = App();
    return {app.MainDataSource,
            app.companyConfig,
            app.posConfig,
            app.ShiftCashier,
            app.UserCode,
            app.GetText(QStringLiteral("MESS_POS")),
            app.GetText(QStringLiteral("33000"))};
}
