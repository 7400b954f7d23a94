/*
 * Builds the columns of the goods-return line grid from two constant tables, one describing the
 * shown columns and one naming the hidden ones. InitReturnGrid walks both, sizing the shown
 * columns from the given width and fetching the hidden names through ReturnHiddenName. A column's
 * place in its table is its enum value, so a table and its enum have to change together.
 */
#include "backoffice/screens/trans_frm_credit_note_grid.h"

#include <QColor>

#include "framework/core/app_context.h"
#include "platform/ui/input_list_wnd.h"

namespace {

// Room the columns leave beside the row's command button and the frame.
constexpr int kGridFrameRoom = 42;
// Kinds of the shown columns: read-only texts, read-only numbers, the editable quantity.
constexpr int kShownText = kGridReadOnly;
constexpr int kShownNumber = 0x24001;
constexpr int kEditedNumber = 0x24002;

struct ShownColumn {
    const char* titleKey;
    double share;
    int kind;
};
// Indexed by ReturnGridColumn. The shares add up to 1 (seven of 0.1 and one of 0.3), so a new
// column has to take its share from the others.
constexpr ShownColumn kShown[kRetColumnCount] = {
    {"ITEMCODE", 0.1, kShownText},        {"ITEMNAME", 0.3, kShownText},   {"UINTCODE", 0.1, kShownText},
    {"SALE_DISCOUNT", 0.1, kShownText},   {"PERPRICE", 0.1, kShownNumber}, {"RECE_QTY", 0.1, kEditedNumber},
    {"RETURN_DISCOUNT", 0.1, kShownText}, {"AMOUNT", 0.1, kShownNumber},
};

// Follows the order of ReturnGridHidden: kRetHidOppositeQty is 5 and finds "OppositeQty". A
// swapped pair would still compile.
constexpr const char* kHiddenNames[kRetHiddenCount] = {
    "RowOrder",      "ItemType",
    "MyDescription", "ProjectCode",
    "AllocateCode",  "OppositeQty",
    "OppositeUnit",  "ExceptTax",
    "BarCode",       "CategoryCode",
    "GroupCode",     "BrandCode",
    "TypeCode",      "FormatCode",
    "WHCode",        "ShelfCode",
    "NetAmount",     "HomeAmount",
    "BillQty",       "PosDocNo",
    "OldQty",        "SetCode",
    "DepartCode",    "CurrencyCode",
    "ExchangeRate",  "SaleDiscountAmount",
    "UnitCode",      "ReturnDiscountAmount",
    "ReturnRemark1", "ReturnRemark2",
    "OldAmount",     "behindindex",
    "pricestatus",   "RefLineNumber",
};

}  // namespace

// A column outside 0 to 33 gives an empty name instead of reading past the table.
QString ReturnHiddenName(int column)
{
    return column >= 0 && column < kRetHiddenCount ? QString::fromLatin1(kHiddenNames[column]) : QString();
}

void InitReturnGrid(CKInputListWnd& grid, int width)
{
    const CCompanyConfig& company = App().companyConfig;
    // A width of 847 leaves 805: the name column gets 241 and the others 80 each, as fractions are
    // cut off, so 4 pixels stay unused. A width below 42 counts as no room rather than a negative
    // one.
    const int room = qMax(0, width - kGridFrameRoom);
    for (int column = 0; column < kRetColumnCount; ++column) {
        const ShownColumn& shown = kShown[column];
        const int decimals = column == kRetColPrice    ? company.PricePoint
                             : column == kRetColQty    ? company.QtyPoint
                             : column == kRetColAmount ? company.AmountPoint
                                                       : 999;
        grid.AddColumn(column, AppText(shown.titleKey), int(room * shown.share), shown.kind, QString(), decimals);
    }
    // Hidden columns are numbered from 0 on their own, so number 0 is RowOrder here but the item
    // code among the shown ones.
    for (int column = 0; column < kRetHiddenCount; ++column)
        grid.InsertShadowColumn(column, ReturnHiddenName(column));
    grid.SetLineColor(QColor(0xE6, 0xF2, 0xF2));
    grid.SetUserCanAddRows(false);
    grid.SetUserCanDeleteRows(true);
    grid.SetRowCommand(true);
}
