#include "reports/sales/screens/rep_sum_dlg.h"

#include "reports/sales/core/item_sales_summary.h"

CRepSumByArDlg::CRepSumByArDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Customer), parent)
{
}

CRepSumByArTypeDlg::CRepSumByArTypeDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::CustomerType), parent)
{
}

CRepSumByBrandDlg::CRepSumByBrandDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Brand), parent)
{
}

CRepSumCashierDlg::CRepSumCashierDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Cashier), parent)
{
}

CRepSumByDateDlg::CRepSumByDateDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Date), parent)
{
}

CRepSumByDepartDlg::CRepSumByDepartDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Department), parent)
{
}

CRepSumByGroupDlg::CRepSumByGroupDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::ItemGroup), parent)
{
}

CRepSumByItemDlg::CRepSumByItemDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Item), parent)
{
}

CRepSumSaleDlg::CRepSumSaleDlg(QWidget* parent)
    : CRepRangeDialog(ItemSalesSummaryDialogFrame(ItemSalesSummaryKey::Salesperson), parent)
{
}
