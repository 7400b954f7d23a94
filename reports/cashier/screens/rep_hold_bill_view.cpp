/*
 * Pairs the held bills' frame with a maker of their dialog; the grouped view does the work.
 */
#include "reports/cashier/screens/rep_hold_bill_view.h"

#include "reports/cashier/core/held_bill_report.h"
#include "reports/cashier/screens/rep_hold_bill_dlg.h"

CRepHoldBillView::CRepHoldBillView(QWidget* parent)
    : CRepGroupedView(
          HoldBillViewFrame(), [] { return std::make_unique<CRepHoldBillDlg>(); }, parent)
{
}
