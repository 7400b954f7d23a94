/*
 * Each class ties a coupon receipts key to the dialog class of the same report and passes the host
 * on for the clicks. The shared view holds the behaviour.
 */
#include "reports/cashier/screens/rep_coupon_rece_views.h"

#include "reports/cashier/screens/rep_coupon_rece_dlgs.h"

// The key is stated here and again inside the dialog class. Nothing checks that they match, so
// change both together, or the dialog would ask for another report's ranges.
CRepCouponReceByDateView::CRepCouponReceByDateView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Date, DialogMakerOf<CRepCouponReceByDateDlg>(), host, parent)
{
}

CRepCouponReceByShiftView::CRepCouponReceByShiftView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Shift, DialogMakerOf<CRepCouponReceByShiftDlg>(), host, parent)
{
}

CRepCouponReceByDeptView::CRepCouponReceByDeptView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Department, DialogMakerOf<CRepCouponReceByDeptDlg>(), host, parent)
{
}

CRepCouponReceByCashierView::CRepCouponReceByCashierView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Cashier, DialogMakerOf<CRepCouponReceByCashierDlg>(), host, parent)
{
}

CRepCouponReceByTypeView::CRepCouponReceByTypeView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::CouponType, DialogMakerOf<CRepCouponReceByTypeDlg>(), host, parent)
{
}
