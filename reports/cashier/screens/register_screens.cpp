/*
 * Gives the program a single call that registers the cashier report screens: the by-date view
 * directly, with a factory that creates it on request, and the stock, receipt, shift, income and
 * member groups through their own functions on the same registry.
 */
#include "reports/cashier/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/coupon_receipt_register.h"
#include "reports/cashier/screens/rep_cashier_by_date_view.h"
#include "reports/cashier/screens/rep_stk_in_register.h"
#include "reports/cashier/screens/shift_report_register.h"
#include "reports/cashier/screens/rep_income_register.h"
#include "reports/cashier/screens/rep_member_register.h"

void RegisterCashierReportScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CRepCashierByDateView"),
                   [](const ViewHost& host) { return new CRepCashierByDateView(host); });
    RegisterStockReports(views);
    RegisterReceiptReports(views);
    RegisterShiftReports(views);
    RegisterIncomeReports(views);
    RegisterMemberReports(views);
}
