/*
 * Sets up a gross-profit dialog for its member and turns the typed ranges into the kept condition
 * lines and the statement it returns.
 */
#include "reports/profit/screens/rep_profit_dlgs.h"

#include "framework/core/app_context.h"

CRepProfitDlg::CRepProfitDlg(GrossProfitMember member, QWidget* parent)
    : CRepRangeDialog(GrossProfitDialogFrame(member, App().companyConfig.QtyPoint, CompanyEngine()), parent),
      m_member(member)
{
}

CReportStatement CRepProfitDlg::BuildSQLScript()
{
    BuiltReportRanges built = BuildGrossProfitRanges(m_member, TypedTexts(), AppRangeContext());
    m_conditionLines = built.lines;
    return built.statement;
}
