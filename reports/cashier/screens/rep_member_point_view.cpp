/*
 * Joins the point report's view frame with a maker that creates a new parameter dialog per call.
 */
#include "reports/cashier/screens/rep_member_point_view.h"

#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/screens/rep_member_point_dlg.h"

CRepMemberPointView::CRepMemberPointView(QWidget* parent)
    : CRepGroupedView(
          MemberPointViewFrame(), [] { return std::make_unique<CRepMemberPointDlg>(); }, parent)
{
}
