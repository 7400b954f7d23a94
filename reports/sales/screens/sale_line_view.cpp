/*
 * Drives the grouped view by a sale-line key and turns clicks into drill-downs.
 */
#include "reports/sales/screens/sale_line_view.h"

CRepSaleLineView::CRepSaleLineView(SaleLineKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent)
    : CRepGroupedView(SaleLineViewFrame(key), std::move(makeDialog), parent), m_key(key), m_host(host)
{
}

void CRepSaleLineView::OnCallTrans(int column, int level, const QString& text)
{
    // The key goes along because the target depends on the report as well as the column and level.
    SendReportDrillDown(m_host, SaleLineDrillDown(m_key, column, level, text));
}
