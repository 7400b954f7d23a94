/*
 * Defines the nine item-sales summary views and registers them by class name. Each view passes its
 * key and a maker for its dialog to CRepSumView, which turns the key into a view frame for
 * CRepGroupedView. The key here must be the one the matching dialog uses, or the bands wouldn't
 * fit the statement.
 */
#include "reports/sales/screens/rep_sum_view.h"

#include "reports/sales/screens/rep_sum_dlg.h"

namespace {

// Returns a function and not a dialog, so nothing is constructed until the view calls it.
template <class Dialog>
CRepGroupedView::DialogMaker makes()
{
    return [] { return std::make_unique<Dialog>(); };
}

template <class View>
void registerView(CViewRegistry& views)
{
    // The name comes from Qt's meta-object, so a view needs its own Q_OBJECT; without it the name
    // would be the base class's. Renaming a class also changes the name it's opened by.
    views.Register(QLatin1String(View::staticMetaObject.className()), [](const ViewHost&) { return new View(); });
}

}  // namespace

CRepSumView::CRepSumView(ItemSalesSummaryKey key, DialogMaker makeDialog, QWidget* parent)
    : CRepGroupedView(ItemSalesSummaryViewFrame(key), std::move(makeDialog), parent)
{
}

CRepSumByArView::CRepSumByArView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Customer, makes<CRepSumByArDlg>(), parent)
{
}

CRepSumByArTypeView::CRepSumByArTypeView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::CustomerType, makes<CRepSumByArTypeDlg>(), parent)
{
}

CRepSumByBrandView::CRepSumByBrandView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Brand, makes<CRepSumByBrandDlg>(), parent)
{
}

CRepSumCashierView::CRepSumCashierView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Cashier, makes<CRepSumCashierDlg>(), parent)
{
}

CRepSumByDateView::CRepSumByDateView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Date, makes<CRepSumByDateDlg>(), parent)
{
}

CRepSumByDepartView::CRepSumByDepartView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Department, makes<CRepSumByDepartDlg>(), parent)
{
}

CRepSumByGroupView::CRepSumByGroupView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::ItemGroup, makes<CRepSumByGroupDlg>(), parent)
{
}

CRepSumByItemView::CRepSumByItemView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Item, makes<CRepSumByItemDlg>(), parent)
{
}

CRepSumSaleView::CRepSumSaleView(QWidget* parent)
    : CRepSumView(ItemSalesSummaryKey::Salesperson, makes<CRepSumSaleDlg>(), parent)
{
}

// A new summary view has to be added here too, or it can't be opened by name.
void RegisterItemSalesSummaryReports(CViewRegistry& views)
{
    registerView<CRepSumByArView>(views);
    registerView<CRepSumByArTypeView>(views);
    registerView<CRepSumByBrandView>(views);
    registerView<CRepSumCashierView>(views);
    registerView<CRepSumByDateView>(views);
    registerView<CRepSumByDepartView>(views);
    registerView<CRepSumByGroupView>(views);
    registerView<CRepSumByItemView>(views);
    registerView<CRepSumSaleView>(views);
}
