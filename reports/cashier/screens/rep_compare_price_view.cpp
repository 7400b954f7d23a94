/*
 * Pairs the comparison's frame with a maker of its dialog; the grouped view does the work.
 */
#include "reports/cashier/screens/rep_compare_price_view.h"

#include "reports/cashier/core/compare_price.h"
#include "reports/cashier/screens/rep_compare_price_dlg.h"

CRepComparePriceView::CRepComparePriceView(QWidget* parent)
    : CRepGroupedView(
          ComparePriceViewFrame(), [] { return std::make_unique<CRepComparePriceDlg>(); }, parent)
{
}
