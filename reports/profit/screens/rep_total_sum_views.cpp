/*
 * Pairs the frame of each goods-sales summary with the dialog that asks for its ranges, and hands
 * both to CRepTaxReportView. The frame describes what the view shows and the dialog supplies the
 * statement behind it, so the two must be made for the same key. The classes hold no state of
 * their own and differ only in these arguments.
 */
#include "reports/profit/screens/rep_total_sum_views.h"

#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"
#include "reports/profit/screens/rep_total_sum_dlgs.h"

// The empty braces stand for an empty drill-down function, which makes OnCallTrans ignore clicks.
// The host is still passed on and stored by the base.
CRepTotalSumByDateView::CRepTotalSumByDateView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::Date), [] { return std::make_unique<CRepTotalSumByDateDlg>(); }, host, {},
          parent)
{
}

CRepTotalSumByDepartView::CRepTotalSumByDepartView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::Department), [] { return std::make_unique<CRepTotalSumByDepartDlg>(); },
          host, {}, parent)
{
}

CRepTotalSumCashierView::CRepTotalSumCashierView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::Cashier), [] { return std::make_unique<CRepTotalSumCashierDlg>(); }, host,
          {}, parent)
{
}

CRepTotalSumSaleView::CRepTotalSumSaleView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::Salesperson), [] { return std::make_unique<CRepTotalSumSaleDlg>(); }, host,
          {}, parent)
{
}

// The key here is the customer group; the item group has its own view further down, with a similar
// name and a different dialog.
CRepTotalSumByGroupView::CRepTotalSumByGroupView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::CustomerGroup), [] { return std::make_unique<CRepTotalSumByGroupDlg>(); },
          host, {}, parent)
{
}

CRepTotalSumByArTypeView::CRepTotalSumByArTypeView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::CustomerType), [] { return std::make_unique<CRepTotalSumByArTypeDlg>(); },
          host, {}, parent)
{
}

CRepTotalSumByBrandView::CRepTotalSumByBrandView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::Brand), [] { return std::make_unique<CRepTotalSumByBrandDlg>(); }, host, {},
          parent)
{
}

CRepTotalSumByItemGroupView::CRepTotalSumByItemGroupView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitViewFrame(VatSplitMember::ItemGroup), [] { return std::make_unique<CRepTotalSumByItemGroupDlg>(); },
          host, {}, parent)
{
}

// The item summary takes its frame from VatSplitByItemViewFrame, not from the function keyed by
// VatSplitMember, and its dialog does likewise. A change to the shared frame function therefore
// has to be considered here separately.
CRepTotalSumByItemView::CRepTotalSumByItemView(const ViewHost& host, QWidget* parent)
    : CRepTaxReportView(
          VatSplitByItemViewFrame(), [] { return std::make_unique<CRepTotalSumByItemDlg>(); }, host, {}, parent)
{
}
