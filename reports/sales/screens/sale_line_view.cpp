#include "reports/sales/screens/sale_line_view.h"

#include <QTimer>


CRepSaleLineView::CRepSaleLineView(SaleLineKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent)
    : CRepGroupedView(SaleLineViewFrame(key), std::move(makeDialog), parent), m_key(key), m_host(host)
{
}

void CRepSaleLineView::showEvent(QShowEvent* event)
{
    CRepGroupedView::showEvent(event);
    AskRangesOnFirstShow(*this, m_started);
}

void CRepSaleLineView::OnCallTrans(int column, int level, const QString& text)
{
    SendReportDrillDown(m_host, SaleLineDrillDown(m_key, column, level, text));
}

void AskRangesOnFirstShow(CBaseReportView& view, bool& started)
{
    if (started)
        return;
    started = true;
    QTimer::singleShot(0, &view, [&view] { view.OnReFilter(); });
}
