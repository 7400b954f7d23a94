/*
 * Two grouped views over one frame builder. Each gives its key to the view frame, while its dialog
 * class holds its own, so the two must name the same report.
 */
#include "reports/cashier/screens/rep_chashier_price_views.h"

#include "reports/cashier/core/price_change_reports.h"
#include "reports/cashier/screens/rep_chashier_price_dlgs.h"

CRepChashierPriceByItemView::CRepChashierPriceByItemView(QWidget* parent)
    : CRepGroupedView(
          PriceChangeViewFrame(PriceChangeKey::ByItem), [] { return std::make_unique<CRepChashierPriceByItemDlg>(); },
          parent)
{
}

CRepChashierPriceView::CRepChashierPriceView(QWidget* parent)
    : CRepGroupedView(
          PriceChangeViewFrame(PriceChangeKey::ByCashier), [] { return std::make_unique<CRepChashierPriceDlg>(); },
          parent)
{
}
