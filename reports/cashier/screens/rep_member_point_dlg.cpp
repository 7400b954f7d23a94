/*
 * Sets up the point report's dialog from its frame and answers only the member range's look-up; a
 * browse on another range does nothing.
 */
#include "reports/cashier/screens/rep_member_point_dlg.h"

#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/screens/rep_member_lookup.h"

CRepMemberPointDlg::CRepMemberPointDlg(QWidget* parent)
    : CRepRangeDialog(MemberPointDialogFrame(CompanyEngine()), parent)
{
}

void CRepMemberPointDlg::OnBrowse(int range, bool to)
{
    if (range == kMemberPointRangeMember)
        BrowseMemberCode(to ? ToEdit(range) : FromEdit(range));
}
