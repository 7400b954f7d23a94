/*
 * Stacks three read-only grids for one item and fills each from its own row query. The columns are
 * declared once in the constructor, and the rows are placed by position, so the column order here
 * must agree with the order of the values the queries return. Setting ItemCode alone changes
 * nothing on screen; the three load methods have to be called after it.
 */
#include "masters/prices/screens/dlg_item_other_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "masters/prices/core/item_information.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kItemOtherPageTemplate = 10879;
const QColor kLineColor(230, 242, 242);
constexpr int kShownText = kGridReadOnly | kGridText;
constexpr int kShownNumber = kGridReadOnly | kGridNumber;

// One column of a grid: its caption's text key, its width, and the flags for how it is shown.
struct GridColumn {
    const char* captionKey;
    int width;
    int kind;
};

// Adds the caption and the grid to the page's layout and returns the grid, whose parent is the
// page. Users can neither add nor delete rows.
CKInputListWnd* makeGrid(QWidget* page, QVBoxLayout* layout, const char* captionKey,
                         std::initializer_list<GridColumn> columns)
{
    auto* grid = new CKInputListWnd(page);
    grid->SetLineColor(kLineColor);
    grid->SetUserCanAddRows(false);
    grid->SetUserCanDeleteRows(false);
    int index = 0;
    // Columns are numbered from 0 in the order listed, the same numbers fill uses.
    for (const GridColumn& column : columns)
        grid->AddColumn(index++, AppText(column.captionKey), column.width, column.kind, QString(), 999, false);
    layout->addWidget(new QLabel(AppText(captionKey), page));
    // Equal stretch makes the three grids share the page's height evenly.
    layout->addWidget(grid, 1);
    return grid;
}

// Copies each text to the cell of its own row and column index. A row shorter than the grid leaves
// its last cells unset.
void fill(CKInputListWnd* grid, const QList<QStringList>& rows)
{
    // Old rows go first, so a shorter list, or an empty one, leaves nothing of the previous item
    // behind.
    grid->DeleteAllRows();
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid->SetData(rows[row][column], column, row);
}

}  // namespace

CDlgItemOtherPage::CDlgItemOtherPage(QWidget* parent) : CMyBaseDialog(kItemOtherPageTemplate, parent)
{
    auto* layout = new QVBoxLayout(this);
    constexpr int priceWidth = 70;
    // Eleven columns: the unit, the two ends of the quantity tier and the eight price levels.
    m_Prices = makeGrid(this, layout, "ITEM_INFO_PRICES",
                        {{"UINTCODE", priceWidth, kShownText},
                         {"START_QTY", priceWidth, kShownNumber},
                         {"STOP_QTY", priceWidth, kShownNumber},
                         {"PRICE_1", priceWidth, kShownNumber},
                         {"PRICE_2", priceWidth, kShownNumber},
                         {"PRICE_3", priceWidth, kShownNumber},
                         {"PRICE_4", priceWidth, kShownNumber},
                         {"PRICE_5", priceWidth, kShownNumber},
                         {"PRICE_6", priceWidth, kShownNumber},
                         {"PRICE_7", priceWidth, kShownNumber},
                         {"PRICE_8", priceWidth, kShownNumber}});
    m_Stock = makeGrid(this, layout, "ITEM_INFO_STOCK",
                       {{"WHCODENAME", 185, kShownText},
                        {"SHEFTCODENAME", 185, kShownText},
                        {"UNIT", 100, kShownText},
                        {"ITEMQTY", 100, kShownNumber}});
    m_Substitutes = makeGrid(this, layout, "ITEM_INFO_SUBSTITUTES",
                             {{"ITEMCODE", 100, kShownText},
                              {"ITEMNAME", 185, kShownText},
                              {"UNIT", 100, kShownText},
                              {"REMARK", 185, kShownText}});
    // ItemCode is still empty at this point, so these calls leave the grids without rows until an
    // item is set and loaded.
    LoadPrices();
    LoadStock();
    LoadSubstitutes();
}

// An id outside the three gives a null pointer, which the caller has to check for.
CKInputListWnd* CDlgItemOtherPage::Grid(int id) const
{
    switch (id) {
    case kItemOtherPrices:
        return m_Prices;
    case kItemOtherStock:
        return m_Stock;
    case kItemOtherSubstitutes:
        return m_Substitutes;
    default:
        return nullptr;
    }
}

void CDlgItemOtherPage::LoadPrices() { fill(m_Prices, ItemPriceRows(ItemCode)); }

void CDlgItemOtherPage::LoadStock() { fill(m_Stock, ItemStockRows(ItemCode)); }

void CDlgItemOtherPage::LoadSubstitutes() { fill(m_Substitutes, ItemSubstituteRows(ItemCode)); }
