/*
 * Joins a key's view frame, its dialog maker and the host in one base view, whose clicks become
 * drill-downs sent through that host.
 */
#include "reports/cashier/screens/rep_income_views.h"

#include "reports/cashier/screens/rep_income_dlgs.h"
#include "reports/screens/send_report_drill_down.h"

// m_host is a copy: the derived constructors' default host is a temporary, which a stored
// reference would outlive.
CRepIncomeView::CRepIncomeView(IncomeKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent)
    : CRepGroupedView(IncomeViewFrame(key), std::move(makeDialog), parent), m_host(host)
{
}

void CRepIncomeView::OnCallTrans(int column, int level, const QString& text)
{
    // What a click opens is decided in IncomeDrillDown; the view only forwards the result.
    SendReportDrillDown(m_host, IncomeDrillDown(column, level, text));
}

CRepIncomeByCashierView::CRepIncomeByCashierView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Cashier, DialogMakerOf<CRepIncomeByCashierDlg>(), host, parent)
{
}

CRepIncomeByShiftView::CRepIncomeByShiftView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Shift, DialogMakerOf<CRepIncomeByShiftDlg>(), host, parent)
{
}

CRepIncomeByDeptView::CRepIncomeByDeptView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Department, DialogMakerOf<CRepIncomeByDeptDlg>(), host, parent)
{
}
