/*
 * Joins the by-date frame and its dialog in a grouped view, and turns a click into a command for
 * the main window.
 */
#include "reports/cashier/screens/rep_cashier_by_date_view.h"

#include "framework/core/command_ids.h"
#include "reports/cashier/core/cashier_daily_collection.h"
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"
#include "reports/screens/send_report_drill_down.h"

// The host is copied, so the temporary made by the default argument may end with the constructor
// call.
CRepCashierByDateView::CRepCashierByDateView(const ViewHost& host, QWidget* parent)
    : CRepGroupedView(
          CashierByDateViewFrame(), [] { return std::make_unique<CRepCashierByDateDlg>(); }, parent),
      m_host(host)
{
}

void CRepCashierByDateView::OnCallTrans(int column, int level, const QString& text)
{
    // No record means that the click leads nowhere, and nothing is sent.
    std::optional<CDrillDownRecord> record = CashierCollectionDrillDown(column, level, text);
    if (record)
        SendReportDrillDown(m_host, ReportDrillDown{kCmdFrontStoreSale, std::move(*record)});
}
