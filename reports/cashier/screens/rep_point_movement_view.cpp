#include "reports/cashier/screens/rep_point_movement_view.h"

#include "framework/core/app_context.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/screens/rep_point_movement_dlg.h"

CRepPointMovementView::CRepPointMovementView(QWidget* parent)
    : CRepPointMovementView(std::make_shared<CPointBroughtForward>(), parent)
{
}

// The dialog is made by ShowParameterDialog below, which keeps what it brings forward.
CRepPointMovementView::CRepPointMovementView(std::shared_ptr<CPointBroughtForward> broughtForward, QWidget* parent)
    : CRepGroupedView(PointMovementViewFrame(broughtForward), nullptr, parent),
      m_broughtForward(std::move(broughtForward))
{
}

int CRepPointMovementView::ShowParameterDialog()
{
    CRepPointMovementDlg dialog;
    if (RunParameterDialog(dialog) == 0)
        return 0;
    m_broughtForward->statement = dialog.BroughtForwardStatement();
    return 1;
}

int CRepPointMovementView::OpenReportData()
{
    // Read before the movements' walk holds the connection.
    m_broughtForward->balances = LoadPointBroughtForward(App().MainDataSource, m_broughtForward->statement);
    return CRepGroupedView::OpenReportData();
}
