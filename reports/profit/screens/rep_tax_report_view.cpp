/*
 * Keeps its own copy of the host and the drill-down function, so that a click can be answered long
 * after the constructor's arguments are gone.
 */
#include "reports/profit/screens/rep_tax_report_view.h"

#include "reports/screens/send_report_drill_down.h"

CRepTaxReportView::CRepTaxReportView(ReportViewFrame frame, DialogMaker makeDialog, const ViewHost& host,
                                     DrillDown drillDown, QWidget* parent)
    : CRepGroupedView(std::move(frame), std::move(makeDialog), parent), m_host(host), m_drillDown(std::move(drillDown))
{
}

void CRepTaxReportView::OnCallTrans(int column, int level, const QString& text)
{
    // An empty function would throw when called; views built without a drill-down stop here and
    // the click has no effect.
    if (m_drillDown)
        SendReportDrillDown(m_host, m_drillDown(column, level, text));
}
