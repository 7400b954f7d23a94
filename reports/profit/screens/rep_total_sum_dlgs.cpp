/*
 * Gives each goods-sales summary its range dialog by choosing a frame; asking for the ranges and
 * building the statement is left to CRepRangeDialog. Eight dialogs share VatSplitDialogFrame and
 * differ only in the key they pass, while the item summary has a frame function of its own.
 */
#include "reports/profit/screens/rep_total_sum_dlgs.h"

#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"

// The company's database engine goes into the frame when the dialog is built, so an open dialog
// keeps the engine it started with.
CRepTotalSumByDateDlg::CRepTotalSumByDateDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Date, CompanyEngine()), parent)
{
}

CRepTotalSumByDepartDlg::CRepTotalSumByDepartDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Department, CompanyEngine()), parent)
{
}

CRepTotalSumCashierDlg::CRepTotalSumCashierDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Cashier, CompanyEngine()), parent)
{
}

CRepTotalSumSaleDlg::CRepTotalSumSaleDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Salesperson, CompanyEngine()), parent)
{
}

CRepTotalSumByGroupDlg::CRepTotalSumByGroupDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerGroup, CompanyEngine()), parent)
{
}

CRepTotalSumByArTypeDlg::CRepTotalSumByArTypeDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::CustomerType, CompanyEngine()), parent)
{
}

CRepTotalSumByBrandDlg::CRepTotalSumByBrandDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::Brand, CompanyEngine()), parent)
{
}

CRepTotalSumByItemGroupDlg::CRepTotalSumByItemGroupDlg(QWidget* parent)
    : CRepRangeDialog(VatSplitDialogFrame(VatSplitMember::ItemGroup, CompanyEngine()), parent)
{
}

// The item frame takes neither a key nor an engine.
CRepTotalSumByItemDlg::CRepTotalSumByItemDlg(QWidget* parent) : CRepRangeDialog(VatSplitByItemDialogFrame(), parent) {}
