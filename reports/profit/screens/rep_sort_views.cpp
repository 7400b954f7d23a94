/*
 * Ties each sales-ranking report to its view frame and its parameter dialog, and offers the views
 * to the main window by class name. The registry calls a factory to create a view, and the view
 * calls its dialog maker when it needs the ranges. Everything that differs between the reports
 * comes from the SalesRankingMember value; the view classes add no behaviour of their own.
 */
#include "reports/profit/screens/rep_sort_views.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/rep_sort_dlgs.h"

// The dialog maker is moved on to the base, which decides when to call it; no dialog exists yet
// when the view has been built.
CRepSortView::CRepSortView(SalesRankingMember member, DialogMaker makeDialog, QWidget* parent)
    : CRepGroupedView(SalesRankingViewFrame(member), std::move(makeDialog), parent)
{
}

// The member given here picks the frame, while the dialog class picks its own member for the
// query. The two must name the same report, or the columns would not fit the rows.
CRepSortArView::CRepSortArView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Ar, [] { return std::make_unique<CRepSortArDlg>(); }, parent)
{
}

CRepSortBrandView::CRepSortBrandView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Brand, [] { return std::make_unique<CRepSortBrandDlg>(); }, parent)
{
}

CRepSortCashierView::CRepSortCashierView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Cashier, [] { return std::make_unique<CRepSortCashierDlg>(); }, parent)
{
}

CRepSortDepartView::CRepSortDepartView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Depart, [] { return std::make_unique<CRepSortDepartDlg>(); }, parent)
{
}

CRepSortGroupView::CRepSortGroupView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Group, [] { return std::make_unique<CRepSortGroupDlg>(); }, parent)
{
}

CRepSortItemView::CRepSortItemView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Item, [] { return std::make_unique<CRepSortItemDlg>(); }, parent)
{
}

CRepSortSaleView::CRepSortSaleView(QWidget* parent)
    : CRepSortView(
          SalesRankingMember::Sale, [] { return std::make_unique<CRepSortSaleDlg>(); }, parent)
{
}

// The host is ignored because these views open no other form. The keys are plain text, so renaming
// a class does not change the name it is found by.
void RegisterSalesRankingReports(CViewRegistry& views)
{
    views.Register(QStringLiteral("CRepSortArView"), [](const ViewHost&) { return new CRepSortArView; });
    views.Register(QStringLiteral("CRepSortBrandView"), [](const ViewHost&) { return new CRepSortBrandView; });
    views.Register(QStringLiteral("CRepSortCashierView"), [](const ViewHost&) { return new CRepSortCashierView; });
    views.Register(QStringLiteral("CRepSortDepartView"), [](const ViewHost&) { return new CRepSortDepartView; });
    views.Register(QStringLiteral("CRepSortGroupView"), [](const ViewHost&) { return new CRepSortGroupView; });
    views.Register(QStringLiteral("CRepSortItemView"), [](const ViewHost&) { return new CRepSortItemView; });
    views.Register(QStringLiteral("CRepSortSaleView"), [](const ViewHost&) { return new CRepSortSaleView; });
}
