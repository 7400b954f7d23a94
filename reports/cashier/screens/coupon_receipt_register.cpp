/*
 * Registers the coupon and card receipt views under their class names, through one template that
 * supplies the factory for each.
 */
#include "reports/cashier/screens/coupon_receipt_register.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/rep_coupon_rece_views.h"
#include "reports/cashier/screens/rep_credit_rece_views.h"

namespace {

// View must be constructible from a ViewHost. The name is passed by hand and not checked against
// the type, so the two must be kept in step. The factory makes a new view per call and hands its
// raw pointer to the caller.
template <class View>
void add(CViewRegistry& views, const char* className)
{
    views.Register(QLatin1String(className), [](const ViewHost& host) { return new View(host); });
}

}  // namespace

void RegisterReceiptReports(CViewRegistry& views)
{
    add<CRepCouponReceByDateView>(views, "CRepCouponReceByDateView");
    add<CRepCouponReceByShiftView>(views, "CRepCouponReceByShiftView");
    add<CRepCouponReceByDeptView>(views, "CRepCouponReceByDeptView");
    add<CRepCouponReceByCashierView>(views, "CRepCouponReceByCashierView");
    add<CRepCouponReceByTypeView>(views, "CRepCouponReceByTypeView");
    add<CRepCreditReceByDateView>(views, "CRepCreditReceByDateView");
    add<CRepCreditReceByShiftView>(views, "CRepCreditReceByShiftView");
    add<CRepCreditReceByDeptView>(views, "CRepCreditReceByDeptView");
    add<CRepCreditReceByCashierView>(views, "CRepCreditReceByCashierView");
    add<CRepCreditReceByTypeView>(views, "CRepCreditReceByTypeView");
}
