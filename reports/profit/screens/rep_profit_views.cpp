/*
 * Ties each gross-profit member to its dialog class and to the name its view is registered under.
 * CRepProfitView does the shared work, building the frame from the member and passing the dialog
 * maker on to CRepGroupedView. The derived classes add just their member and a maker for their own
 * dialog.
 */
#include "reports/profit/screens/rep_profit_views.h"

#include "framework/forms/view_registry.h"
#include "reports/profit/screens/rep_profit_dlgs.h"

// The application's settings are fetched at each construction, so a view takes them as they stand
// when it is made.
CRepProfitView::CRepProfitView(GrossProfitMember member, DialogMaker makeDialog, QWidget* parent)
    : CRepGroupedView(GrossProfitViewFrame(member, GrossProfitSettingsOfApp()), std::move(makeDialog), parent)
{
}

// The member is given here for the view's frame and again in the dialog's constructor for the
// statement. The two must agree, or the columns and the rows would belong to different reports.
// The same holds for the classes below.
CRepProfitBrandCodeView::CRepProfitBrandCodeView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::Brand, [] { return std::make_unique<CRepProfitBrandCodeDlg>(); }, parent)
{
}

CRepProfitCustGroupView::CRepProfitCustGroupView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::CustGroup, [] { return std::make_unique<CRepProfitCustGroupDlg>(); }, parent)
{
}

CRepProfitDepartCodeView::CRepProfitDepartCodeView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::Depart, [] { return std::make_unique<CRepProfitDepartCodeDlg>(); }, parent)
{
}

CRepProfitDocDateView::CRepProfitDocDateView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::DocDate, [] { return std::make_unique<CRepProfitDocDateDlg>(); }, parent)
{
}

CRepProfitGroupView::CRepProfitGroupView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::Group, [] { return std::make_unique<CRepProfitGroupDlg>(); }, parent)
{
}

CRepProfitItemView::CRepProfitItemView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::Item, [] { return std::make_unique<CRepProfitItemDlg>(); }, parent)
{
}

CRepProfitProjectCodeView::CRepProfitProjectCodeView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::Project, [] { return std::make_unique<CRepProfitProjectCodeDlg>(); }, parent)
{
}

CRepProfitSaleAreaView::CRepProfitSaleAreaView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::SaleArea, [] { return std::make_unique<CRepProfitSaleAreaDlg>(); }, parent)
{
}

CRepProfitSaleCodeView::CRepProfitSaleCodeView(QWidget* parent)
    : CRepProfitView(
          GrossProfitMember::SaleCode, [] { return std::make_unique<CRepProfitSaleCodeDlg>(); }, parent)
{
}

// The names are plain text that the compiler does not check against the classes, so renaming a
// class means changing its string too.
void RegisterGrossProfitReports(CViewRegistry& views)
{
    // The factory ignores the host and makes the view without a parent, so its caller has to take
    // charge of the pointer.
    views.Register(QStringLiteral("CRepProfitBrandCodeView"),
                   [](const ViewHost&) { return new CRepProfitBrandCodeView; });
    views.Register(QStringLiteral("CRepProfitCustGroupView"),
                   [](const ViewHost&) { return new CRepProfitCustGroupView; });
    views.Register(QStringLiteral("CRepProfitDepartCodeView"),
                   [](const ViewHost&) { return new CRepProfitDepartCodeView; });
    views.Register(QStringLiteral("CRepProfitDocDateView"), [](const ViewHost&) { return new CRepProfitDocDateView; });
    views.Register(QStringLiteral("CRepProfitGroupView"), [](const ViewHost&) { return new CRepProfitGroupView; });
    views.Register(QStringLiteral("CRepProfitItemView"), [](const ViewHost&) { return new CRepProfitItemView; });
    views.Register(QStringLiteral("CRepProfitProjectCodeView"),
                   [](const ViewHost&) { return new CRepProfitProjectCodeView; });
    views.Register(QStringLiteral("CRepProfitSaleAreaView"),
                   [](const ViewHost&) { return new CRepProfitSaleAreaView; });
    views.Register(QStringLiteral("CRepProfitSaleCodeView"),
                   [](const ViewHost&) { return new CRepProfitSaleCodeView; });
}
