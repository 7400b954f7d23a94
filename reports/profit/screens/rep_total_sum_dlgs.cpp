#include "reports/profit/screens/rep_total_sum_dlgs.h"

#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"

CRepTotalSumByDateDlg::CRepTotalSumByDateDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Date), parent)
{
}

CRepTotalSumByDepartDlg::CRepTotalSumByDepartDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Department), parent)
{
}

CRepTotalSumCashierDlg::CRepTotalSumCashierDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Cashier), parent)
{
}

CRepTotalSumSaleDlg::CRepTotalSumSaleDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Salesperson), parent)
{
}

CRepTotalSumByGroupDlg::CRepTotalSumByGroupDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerGroup), parent)
{
}

CRepTotalSumByArTypeDlg::CRepTotalSumByArTypeDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerType), parent)
{
}

CRepTotalSumByBrandDlg::CRepTotalSumByBrandDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Brand), parent)
{
}

CRepTotalSumByItemGroupDlg::CRepTotalSumByItemGroupDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::ItemGroup), parent)
{
}

CRepTotalSumByItemDlg::CRepTotalSumByItemDlg(QWidget* parent) : CRepRangeDialog(VatSplitByItemDialogFrame(), parent)
{
}
