#include "reports/cashier/screens/rep_coupon_rece_views.h"

#include "reports/cashier/screens/rep_coupon_rece_dlgs.h"

namespace {

template <class Dialog>
CRepGroupedView::DialogMaker dialogOf()
{
    return [] { return std::make_unique<Dialog>(); };
}

}  // namespace

CRepCouponReceByDateView::CRepCouponReceByDateView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Date, dialogOf<CRepCouponReceByDateDlg>(), host, parent)
{
}

CRepCouponReceByShiftView::CRepCouponReceByShiftView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Shift, dialogOf<CRepCouponReceByShiftDlg>(), host, parent)
{
}

CRepCouponReceByDeptView::CRepCouponReceByDeptView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Department, dialogOf<CRepCouponReceByDeptDlg>(), host, parent)
{
}

CRepCouponReceByCashierView::CRepCouponReceByCashierView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::Cashier, dialogOf<CRepCouponReceByCashierDlg>(), host, parent)
{
}

CRepCouponReceByTypeView::CRepCouponReceByTypeView(const ViewHost& host, QWidget* parent)
    : CRepCouponReceView(CouponReceiptKey::CouponType, dialogOf<CRepCouponReceByTypeDlg>(), host, parent)
{
}
