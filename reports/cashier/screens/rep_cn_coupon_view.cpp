/*
 * Pairs the coupon frame with a maker of its dialog; the grouped view does the work.
 */
#include "reports/cashier/screens/rep_cn_coupon_view.h"

#include "reports/cashier/core/cn_coupon_report.h"
#include "reports/cashier/screens/rep_cn_coupon_dlg.h"

CRepCNCouponView::CRepCNCouponView(QWidget* parent)
    : CRepGroupedView(
          CnCouponViewFrame(), [] { return std::make_unique<CRepCNCouponDlg>(); }, parent)
{
}
