#include "reports/profit/screens/rep_total_sum_dlgs.h"

#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"

CRepTotalSumByDateDlg::CRepTotalSumByDateDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::Date), parent)
{
}

CRepTotalSumByDepartDlg::CRepTotalSumByDepartDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::Department), parent)
{
}

CRepTotalSumCashierDlg::CRepTotalSumCashierDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::Cashier), parent)
{
}

CRepTotalSumSaleDlg::CRepTotalSumSaleDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::Salesperson), parent)
{
}

CRepTotalSumByGroupDlg::CRepTotalSumByGroupDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerGroup), parent)
{
}

CRepTotalSumByArTypeDlg::CRepTotalSumByArTypeDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerType), parent)
{
}

CRepTotalSumByBrandDlg::CRepTotalSumByBrandDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::Brand), parent)
{
}

CRepTotalSumByItemGroupDlg::CRepTotalSumByItemGroupDlg(QWidget* parent)
    : CRepTaxRangeDialog(VatSplitDialogFrame(VatSplitMember::ItemGroup), parent)
{
}

CRepTotalSumByItemDlg::CRepTotalSumByItemDlg(QWidget* parent) : CRepTaxRangeDialog(VatSplitByItemDialogFrame(), parent)
{
}
