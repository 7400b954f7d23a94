/*
 * Supplies the open-shift report's dialog and view from their frames; a click goes through
 * OpenShiftDrillDown and on to the main window by the view's own copy of the host.
 */
#include "reports/cashier/screens/rep_open_work.h"

#include "reports/cashier/core/shift_report.h"
#include "reports/screens/send_report_drill_down.h"

CRepOpenWorkDlg::CRepOpenWorkDlg(QWidget* parent) : CRepRangeDialog(OpenShiftDialogFrame(), parent) {}

CRepOpenWorkView::CRepOpenWorkView(const ViewHost& host, QWidget* parent)
    : CRepGroupedView(
          OpenShiftViewFrame(), [] { return std::make_unique<CRepOpenWorkDlg>(); }, parent),
      m_host(host)
{
}

void CRepOpenWorkView::OnCallTrans(int column, int level, const QString& text)
{
    SendReportDrillDown(m_host, OpenShiftDrillDown(column, level, text));
}
