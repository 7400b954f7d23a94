/*
 * Builds the grouped view for one key and routes its clicks to the main window.
 */
#include "reports/cashier/screens/rep_credit_rece_view.h"

#include "reports/screens/send_report_drill_down.h"

CRepCreditReceView::CRepCreditReceView(CardReceiptKey key, DialogMaker makeDialog, const ViewHost& host,
                                       QWidget* parent)
    : CRepGroupedView(CardReceiptViewFrame(key), std::move(makeDialog), parent), m_key(key), m_host(host)
{
}

void CRepCreditReceView::OnCallTrans(int column, int level, const QString& text)
{
    // The key goes along because the column and level alone do not tell which report was clicked.
    SendReportDrillDown(m_host, CardReceiptDrillDown(m_key, column, level, text));
}
