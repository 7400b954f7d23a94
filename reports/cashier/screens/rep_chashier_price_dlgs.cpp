/*
 * Two dialogs over one frame builder, told apart by the PriceChangeKey alone; both also pass it
 * the company's engine.
 */
#include "reports/cashier/screens/rep_chashier_price_dlgs.h"

#include "reports/cashier/core/price_change_reports.h"

CRepChashierPriceByItemDlg::CRepChashierPriceByItemDlg(QWidget* parent)
    : CRepRangeDialog(PriceChangeDialogFrame(PriceChangeKey::ByItem, CompanyEngine()), parent)
{
}

CRepChashierPriceDlg::CRepChashierPriceDlg(QWidget* parent)
    : CRepRangeDialog(PriceChangeDialogFrame(PriceChangeKey::ByCashier, CompanyEngine()), parent)
{
}
