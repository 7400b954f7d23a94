/*
 * Joins the goods-received view frame with a maker that creates its dialog on demand.
 */
#include "reports/cashier/screens/rep_stk_in_view.h"

#include "reports/cashier/core/stock_in_report.h"
#include "reports/cashier/screens/rep_stk_in_dlg.h"

CRepStkInView::CRepStkInView(QWidget* parent)
    : CRepGroupedView(
          StockInViewFrame(), [] { return std::make_unique<CRepStkInDlg>(); }, parent)
{
}
