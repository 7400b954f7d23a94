/*
 * Turns the typed ranges into the movement statement and keeps the brought-forward statement for
 * the caller to fetch afterwards.
 */
#include "reports/cashier/screens/rep_point_movement_dlg.h"

#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/screens/rep_member_lookup.h"

CRepPointMovementDlg::CRepPointMovementDlg(QWidget* parent) : CRepRangeDialog(PointMovementDialogFrame(), parent) {}

void CRepPointMovementDlg::OnBrowse(int range, bool to)
{
    if (range == kPointMoveRangeMember)
        BrowseMemberCode(to ? ToEdit(range) : FromEdit(range));
}

CReportStatement CRepPointMovementDlg::BuildSQLScript()
{
    // One build yields all three parts, so the statement, condition lines and brought-forward
    // statement rest on the same typed texts.
    BuiltPointMovement built = BuildPointMovement(TypedTexts(), AppRangeContext());
    m_conditionLines = built.lines;
    m_broughtForward = std::move(built.broughtForward);
    return built.statement;
}
