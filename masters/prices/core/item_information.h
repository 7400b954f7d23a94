#pragma once
// What the item information view shows of one item: the price the till would charge for
// it now, its details page, its price list, its stock by warehouse and shelf, and its
// substitutes. It reads only.
//
// The price is the till's own (the shared pricing service) for a sale without a customer:
// the first price level, the company's starting quantity, today's date by the clock, by
// unit or by barcode as the till's PromoBarCode says; the till's own price level is left
// out, and a promotion's discount word is not shown.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct CSalePriceQuery;

// The item a pick or a scan shows.
struct CItemInfoItem {
    QString Code;
    QString Name1;
    QString SpecFileName;
    QString Name2;  // the name in the second language, shown to a user working in it
};

// The item whose barcode (active or not) is the text; none when no barcode names an item.
std::optional<CItemInfoItem> FindItemByBarcode(const QString& barcode);
// The item a barcode names, else the item whose code the text is; none when neither.
std::optional<CItemInfoItem> FindItemByBarcodeOrCode(const QString& text);

// The price shown for the text: an active barcode's item in that barcode's unit, else the
// item whose code is the text in its sale unit; 0 when neither names an item, or when
// PromoBarCode is neither 0 nor 1.
double ItemInfoSalePrice(const QString& text);
// The till's price of the query's item by unit, and by barcode (its promotion prices and
// price list held to the barcode when it has one), for no customer.
double GetPriceByUnit(const CSalePriceQuery& query);
double GetPriceByBarcode(const CSalePriceQuery& query);

// The file the details page shows: the item's file (a relative path counts from the
// program's folder), or "error.html" beside the program when the item names none or its
// file cannot be read.
QString SpecPagePath(const QString& specFileName);
// "error.html" in the program's folder.
QString ErrorPagePath();

// The rows of the three grids, each a list of cell texts in column order; none for an
// empty code.
// Unit name, from and to quantity, the eight prices; in the order the rows were saved.
QList<QStringList> ItemPriceRows(const QString& itemCode);
// "warehouse / its name", "shelf / its name", unit name, quantity; by warehouse, shelf
// and unit.
QList<QStringList> ItemStockRows(const QString& itemCode);
// Substitute's code, its name (ShownName of Name1 and Name2), unit name, remark; by the
// substitute's code.
QList<QStringList> ItemSubstituteRows(const QString& itemCode);
