#include "reports/cashier/screens/rep_income_views.h"

#include "reports/cashier/screens/rep_income_dlgs.h"
#include "reports/screens/send_report_drill_down.h"

namespace {

template <class Dialog>
CRepGroupedView::DialogMaker dialogOf()
{
    return [] { return std::make_unique<Dialog>(); };
}

}  // namespace

CRepIncomeView::CRepIncomeView(IncomeKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent)
    : CRepGroupedView(IncomeViewFrame(key), std::move(makeDialog), parent), m_host(host)
{
}

void CRepIncomeView::OnCallTrans(int column, int level, const QString& text)
{
    SendReportDrillDown(m_host, IncomeDrillDown(column, level, text));
}

CRepIncomeByCashierView::CRepIncomeByCashierView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Cashier, dialogOf<CRepIncomeByCashierDlg>(), host, parent)
{
}

CRepIncomeByShiftView::CRepIncomeByShiftView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Shift, dialogOf<CRepIncomeByShiftDlg>(), host, parent)
{
}

CRepIncomeByDeptView::CRepIncomeByDeptView(const ViewHost& host, QWidget* parent)
    : CRepIncomeView(IncomeKey::Department, dialogOf<CRepIncomeByDeptDlg>(), host, parent)
{
}
