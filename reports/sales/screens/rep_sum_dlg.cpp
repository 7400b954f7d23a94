/*
 * Builds the nine parameter dialogs of the item-sales summaries from one shared range dialog. Each
 * constructor asks ItemSalesSummaryDialogFrame for the frame of its own key and hands it to
 * CRepRangeDialog, so the classes add no behaviour of their own. What a dialog offers is therefore
 * changed in the frame and not here.
 */
#include "reports/sales/screens/rep_sum_dlg.h"

#include "reports/sales/core/item_sales_summary.h"

// CompanyEngine is asked each time a dialog is constructed, so the frame fits the database engine
// in use at that moment.
CRepSumByArDlg::CRepSumByArDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Customer, CompanyEngine()), parent)
{
}

CRepSumByArTypeDlg::CRepSumByArTypeDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::CustomerType, CompanyEngine()), parent)
{
}

CRepSumByBrandDlg::CRepSumByBrandDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Brand, CompanyEngine()), parent)
{
}

CRepSumCashierDlg::CRepSumCashierDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Cashier, CompanyEngine()), parent)
{
}

CRepSumByDateDlg::CRepSumByDateDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Date, CompanyEngine()), parent)
{
}

CRepSumByDepartDlg::CRepSumByDepartDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Department, CompanyEngine()), parent)
{
}

CRepSumByGroupDlg::CRepSumByGroupDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::ItemGroup, CompanyEngine()), parent)
{
}

CRepSumByItemDlg::CRepSumByItemDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Item, CompanyEngine()), parent)
{
}

CRepSumSaleDlg::CRepSumSaleDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Salesperson, CompanyEngine()), parent)
{
}
