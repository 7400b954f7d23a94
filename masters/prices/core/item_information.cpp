/*
 * Answers an item enquiry: finds the item behind a barcode or code, works out its sale price,
 * locates its specification page and lists its price, stock and substitute rows as cell texts. The
 * lookups read the application's main data source and store nothing. The three row lists share
 * rowsOf, which runs the statement and leaves each caller to turn a row into cells. The price is
 * worked out from the entered text itself and not from an item found earlier.
 */
#include "masters/prices/core/item_information.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/shown_name.h"
#include "masters/prices/core/sale_price.h"
#include "platform/core/ui_services.h"

namespace {

QString unitName(const QString& unitCode)
{
    return GetFieldByKey(QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"), unitCode);
}

// The rows of a statement on the item, each turned into cell texts.
template <typename Cells>
QList<QStringList> rowsOf(const QString& sql, const QString& itemCode, Cells cells)
{
    // An empty item code and a failed query both give an empty list, so a caller cannot tell them
    // from an item without rows.
    QList<QStringList> rows;
    if (itemCode.isEmpty())
        return rows;
    CZRowset row(&App().MainDataSource);
    if (!row.Open(sql, {itemCode}))
        return rows;
    // Open leaves the rowset on its first row, so the next fetch follows the reading of a row.
    for (bool more = !row.IsEOF(); more; more = row.FetchRow())
        rows << cells(row);
    return rows;
}

QString itemField(const QString& column, const QString& code)
{
    return GetFieldByKey(QStringLiteral("KXItem"), QStringLiteral("Code"), column, code);
}

QString codeAndName(const QString& code, const QString& table)
{
    // The separator is added even when no name is found, so the code still shows in front of it.
    return code + QStringLiteral(" / ") + GetFieldByKey(table, QStringLiteral("Code"), QStringLiteral("Name"), code);
}

}  // namespace

namespace {

// The item of the statement's first row (its code, Name1, SpecFileName and Name2).
std::optional<CItemInfoItem> firstItem(const QString& sql, const QString& value)
{
    // Only the first row is used, so a statement that can match several must order them. The
    // selected columns must carry the names read below.
    CZRowset row(&App().MainDataSource);
    if (!row.Open(sql, {value}) || row.IsEOF())
        return std::nullopt;
    return CItemInfoItem{row.GetFieldValue(QStringLiteral("Code")), row.GetFieldValue(QStringLiteral("Name1")),
                         row.GetFieldValue(QStringLiteral("SpecFileName")), row.GetFieldValue(QStringLiteral("Name2"))};
}

}  // namespace

std::optional<CItemInfoItem> FindItemByBarcode(const QString& barcode)
{
    // RowOrder settles which item is taken when the barcode has several rows. ActiveStatus is not
    // tested here, so a discontinued barcode still finds its item.
    return firstItem(QStringLiteral("SELECT KXItem.Code, KXItem.Name1, KXItem.SpecFileName, KXItem.Name2 FROM KXBarCodeMaster "
                                    "INNER JOIN KXItem ON KXBarCodeMaster.ItemCode = KXItem.Code "
                                    "WHERE KXBarCodeMaster.BarCode = ? ORDER BY KXBarCodeMaster.RowOrder"),
                     barcode);
}

std::optional<CItemInfoItem> FindItemByBarcodeOrCode(const QString& text)
{
    // The barcode goes first: a text that is both a barcode of one item and the code of another
    // gives the barcode's item.
    if (std::optional<CItemInfoItem> item = FindItemByBarcode(text))
        return item;
    return firstItem(QStringLiteral("SELECT Code, Name1, SpecFileName, Name2 FROM KXItem WHERE Code = ?"), text);
}

// Gathers everything the price lookup needs into one query: item and unit from the barcode, the
// item's groupings from its own row, then the starting quantity and today's date. Returns 0 when
// no item is found, so a caller cannot tell that from a price of 0.
double ItemInfoSalePrice(const QString& text)
{
    CAppContext& app = App();
    CSalePriceQuery query;
    CZRowset barcode(&app.MainDataSource);
    // Unlike FindItemByBarcode, this takes only barcodes in use. A discontinued one finds no row
    // here, and its text is then tried as an item code.
    if (barcode.Open(QStringLiteral("SELECT ItemCode, UnitCode, BarCode FROM KXBarCodeMaster "
                                    "WHERE BarCode = ? AND ActiveStatus = 1 ORDER BY RowOrder"),
                     {text}) &&
        !barcode.IsEOF()) {
        query.ItemCode = barcode.GetFieldValue(QStringLiteral("ItemCode"));
        query.UnitCode = barcode.GetFieldValue(QStringLiteral("UnitCode"));
        query.BarCode = barcode.GetFieldValue(QStringLiteral("BarCode"));
    }
    // No barcode matched, so the text is taken as the item code; UnitCode and BarCode are still
    // empty at this point.
    if (query.ItemCode.isEmpty())
        query.ItemCode = text;

    CZRowset item(&app.MainDataSource);
    if (!item.Open(QStringLiteral("SELECT Code, DefSaleUnitCode, GroupCode, TypeCode, ColorCode, CategoryCode, "
                                  "BrandCode FROM KXItem WHERE Code = ?"),
                   {query.ItemCode}) ||
        item.IsEOF())
        return 0;
    // The barcode's unit wins, since the price depends on the unit sold. The item's default sale
    // unit only fills the gap when the text was an item code.
    if (query.UnitCode.isEmpty())
        query.UnitCode = item.GetFieldValue(QStringLiteral("DefSaleUnitCode"));
    query.GroupCode = item.GetFieldValue(QStringLiteral("GroupCode"));
    query.TypeCode = item.GetFieldValue(QStringLiteral("TypeCode"));
    query.ColorCode = item.GetFieldValue(QStringLiteral("ColorCode"));
    query.CategoryCode = item.GetFieldValue(QStringLiteral("CategoryCode"));
    query.BrandCode = item.GetFieldValue(QStringLiteral("BrandCode"));
    // The starting quantity as the screens show it, at the company's amount decimals.
    const int decimals = app.companyConfig.AmountPoint;
    // Formatting and reading back limits the quantity to the decimals shown, so the price is
    // looked up for the same number the user sees.
    query.Quantity = AmountFromText(FormatAmount(app.companyConfig.BeginQty, decimals), decimals, false);
    query.WorkDate = CurrentDateTime().date();

    // The setting chooses between pricing by unit and by barcode; a value other than 0 or 1 gives
    // 0.
    switch (app.posConfig.PromoBarCode) {
    case 0:
        return GetPriceByUnit(query);
    case 1:
        return GetPriceByBarcode(query);
    default:
        return 0;
    }
}

double GetPriceByUnit(const CSalePriceQuery& query) { return LookupSalePrice(AppPriceBook(), query, {}).Price; }

double GetPriceByBarcode(const CSalePriceQuery& query)
{
    return LookupSalePriceByBarcode(AppPriceBook(), query, {}).Price;
}

QString ErrorPagePath() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("error.html")); }

QString SpecPagePath(const QString& specFileName)
{
    // A blank name, or one of spaces only, goes straight to the error page. Without this test the
    // path would be that of the program's folder.
    QString file = specFileName.trimmed();
    if (file.isEmpty())
        return ErrorPagePath();
    // Stored names may use Windows separators: "spec\a.html" becomes "spec/a.html", which Qt
    // resolves on every platform.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(file);
    const QFileInfo info(path);
    // isFile also turns away a folder of that name, so the returned path is a readable file at
    // this moment or else the error page.
    return info.isFile() && info.isReadable() ? path : ErrorPagePath();
}

QList<QStringList> ItemPriceRows(const QString& itemCode)
{
    return rowsOf(QStringLiteral("SELECT * FROM TRMPriceList WHERE ItemCode = ? ORDER BY RowOrder"), itemCode,
                  [](const CZRowset& row) {
                      // Each row has eleven cells: unit name, the two quantity bounds and eight
                      // prices. The order is what the caller sees, so a column inserted here
                      // shifts those after it.
                      QStringList cells{unitName(row.GetFieldValue(QStringLiteral("UnitCode"))),
                                        row.GetFieldValue(QStringLiteral("FromQty")),
                                        row.GetFieldValue(QStringLiteral("ToQty"))};
                      // Builds the column names SalePrice1 to SalePrice8.
                      for (int level = 1; level <= 8; ++level)
                          cells << row.GetFieldValue(QStringLiteral("SalePrice%1").arg(level));
                      return cells;
                  });
}

QList<QStringList> ItemStockRows(const QString& itemCode)
{
    return rowsOf(
        QStringLiteral("SELECT * FROM KXStkWarehouse WHERE ItemCode = ? ORDER BY WHCode, ShelfCode, UnitCode"),
        itemCode, [](const CZRowset& row) {
            // The warehouse, shelf and unit names are each looked up separately for every stock
            // row, so a long list costs three further lookups a row.
            return QStringList{codeAndName(row.GetFieldValue(QStringLiteral("WHCode")), QStringLiteral("KXWarehouse")),
                               codeAndName(row.GetFieldValue(QStringLiteral("ShelfCode")), QStringLiteral("KXShelf")),
                               unitName(row.GetFieldValue(QStringLiteral("UnitCode"))),
                               row.GetFieldValue(QStringLiteral("Qty"))};
        });
}

QList<QStringList> ItemSubstituteRows(const QString& itemCode)
{
    return rowsOf(
        QStringLiteral("SELECT * FROM KXITEMSUBSTITUTE WHERE ItemCode = ? ORDER BY SUBSTITUTECode, UnitCode"), itemCode,
        [](const CZRowset& row) {
            // The names belong to the substitute, so they are looked up under its code and not
            // under the item asked for. ShownName is handed both names and gives the one cell
            // text.
            const QString code = row.GetFieldValue(QStringLiteral("SUBSTITUTECode"));
            return QStringList{
                code, ShownName(itemField(QStringLiteral("Name1"), code), itemField(QStringLiteral("Name2"), code)),
                unitName(row.GetFieldValue(QStringLiteral("UnitCode"))),
                row.GetFieldValue(QStringLiteral("MyDescription"))};
        });
}
