/*
 * Registers factories for the stock-side views under their class names, so that they can be made
 * without their types being known; none of them uses the host it is offered. A new view needs its
 * own line here and its header above.
 */
#include "reports/cashier/screens/rep_stk_in_register.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/rep_cn_coupon_view.h"
#include "reports/cashier/screens/rep_compare_price_view.h"
#include "reports/cashier/screens/rep_hold_bill_view.h"
#include "reports/cashier/screens/rep_stk_in_view.h"

void RegisterStockReports(CViewRegistry& views)
{
    views.Register(QStringLiteral("CRepHoldBillView"), [](const ViewHost&) { return new CRepHoldBillView; });
    views.Register(QStringLiteral("CRepStkInView"), [](const ViewHost&) { return new CRepStkInView; });
    views.Register(QStringLiteral("CRepCNCouponView"), [](const ViewHost&) { return new CRepCNCouponView; });
    views.Register(QStringLiteral("CRepComparePriceView"), [](const ViewHost&) { return new CRepComparePriceView; });
}
