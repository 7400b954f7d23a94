/*
 * Joins the redemption report's view frame with a maker that creates its parameter dialog on
 * demand.
 */
#include "reports/cashier/screens/rep_member_view.h"

#include "reports/cashier/core/premium_redemption_report.h"
#include "reports/cashier/screens/rep_member_dlg.h"

CRepMemberView::CRepMemberView(QWidget* parent)
    : CRepGroupedView(
          PremiumRedemptionViewFrame(), [] { return std::make_unique<CRepMemberDlg>(); }, parent)
{
}
