/*
 * Ties each bill-time report together: a key that selects the view's frame, and a maker for the
 * parameter dialog built on the same key. RegisterSalesTimeReports then puts these views, and the
 * two hour views declared elsewhere, into the registry under their class names. The views hold no
 * logic here; asking, reading and walking the rows happen in the base classes.
 */
#include "reports/sales/screens/rep_time_views.h"

#include "framework/forms/view_registry.h"
#include "reports/sales/screens/rep_sum_sale_by_day_time_view.h"
#include "reports/sales/screens/rep_sum_sale_by_month_time_view.h"
#include "reports/sales/screens/rep_time_dlgs.h"

// The maker runs each time the base shows its parameter dialog, and the base destroys the dialog
// on return, so a dialog object never outlives one round of questions.
CRepTimeByArView::CRepTimeByArView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Ar, [] { return std::make_unique<CRepTimeByArDlg>(); }, parent)
{
}

// The key is stated twice, here for the view's frame and in the dialog's constructor for its
// ranges; change both together or the questions no longer fit the report.
CRepTimeByBrandView::CRepTimeByBrandView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Brand, [] { return std::make_unique<CRepTimeByBrandDlg>(); }, parent)
{
}

CRepTimeByCashierView::CRepTimeByCashierView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Cashier, [] { return std::make_unique<CRepTimeByCashierDlg>(); }, parent)
{
}

CRepTimeByDepeartView::CRepTimeByDepeartView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Depeart, [] { return std::make_unique<CRepTimeByDepeartDlg>(); }, parent)
{
}

CRepTimeByGroupView::CRepTimeByGroupView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Group, [] { return std::make_unique<CRepTimeByGroupDlg>(); }, parent)
{
}

CRepTimeByItemView::CRepTimeByItemView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Item, [] { return std::make_unique<CRepTimeByItemDlg>(); }, parent)
{
}

CRepTimeBySaleView::CRepTimeBySaleView(QWidget* parent)
    : CRepTimeView(
          BillTimeKey::Sale, [] { return std::make_unique<CRepTimeBySaleDlg>(); }, parent)
{
}

void RegisterSalesTimeReports(CViewRegistry& views)
{
    // These factories ignore the ViewHost, since the constructors take none, and create the view
    // without a parent.
    views.Register(QStringLiteral("CRepTimeByArView"), [](const ViewHost&) { return new CRepTimeByArView; });
    views.Register(QStringLiteral("CRepTimeByBrandView"), [](const ViewHost&) { return new CRepTimeByBrandView; });
    views.Register(QStringLiteral("CRepTimeByCashierView"), [](const ViewHost&) { return new CRepTimeByCashierView; });
    views.Register(QStringLiteral("CRepTimeByDepeartView"), [](const ViewHost&) { return new CRepTimeByDepeartView; });
    views.Register(QStringLiteral("CRepTimeByGroupView"), [](const ViewHost&) { return new CRepTimeByGroupView; });
    views.Register(QStringLiteral("CRepTimeByItemView"), [](const ViewHost&) { return new CRepTimeByItemView; });
    views.Register(QStringLiteral("CRepTimeBySaleView"), [](const ViewHost&) { return new CRepTimeBySaleView; });
    // Spelled with a small v in "view", as the class itself is, unlike the month view below.
    views.Register(QStringLiteral("CRepSumSaleByDayTimeview"),
                   [](const ViewHost&) { return new CRepSumSaleByDayTimeview; });
    views.Register(QStringLiteral("CRepSumSaleByMonthTimeView"),
                   [](const ViewHost&) { return new CRepSumSaleByMonthTimeView; });
}
