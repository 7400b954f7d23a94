/*
 * Reads, checks and stores the barcodes of one item, and builds the queries for the unit and shelf
 * drop-downs of its grid. IsCompleteBarcode decides which lines count, and both the clash check
 * and the save rely on it, so a line that is checked is also a line that is written. The clash
 * check is separate from the save, which does not call it.
 */
#include "item_barcodes.h"

#include <QStringList>

#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "masters/core/grid_save.h"
#include "masters/core/line_codes.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kShelvesListed = 50;

}  // namespace

// The list is emptied before anything can fail, so lines from an earlier item never remain. An
// empty item code is a success with no lines.
bool LoadItemBarcodes(CZDataSource& source, const QString& itemCode, QList<CBarcodeLine>& lines)
{
    lines.clear();
    if (itemCode.isEmpty())
        return true;
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT BarCode, UnitCode, ShelfCode, ActiveStatus, Remark FROM KXBarCodeMaster "
                                  "WHERE ItemCode = ? ORDER BY RowOrder"),
                   {itemCode}))
        return false;
    // The rowset already stands on the first row after Open, so FetchRow comes at the end of each
    // pass.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        const QString status = rows.GetFieldValue(QStringLiteral("ActiveStatus"));
        // An empty status stays empty, which keeps "none chosen" apart from 0, the discontinued
        // status. Other values go through an integer so that the text is a plain number.
        lines.append(
            {rows.GetFieldValue(QStringLiteral("BarCode")), rows.GetFieldValue(QStringLiteral("UnitCode")),
             rows.GetFieldValue(QStringLiteral("ShelfCode")),
             status.isEmpty() ? status : QString::number(rows.GetFieldValueInt(QStringLiteral("ActiveStatus"))),
             rows.GetFieldValue(QStringLiteral("Remark"))});
    }
    return true;
}

bool HasStoredBarcodes(CZDataSource& source, const QString& itemCode)
{
    CZRowset rows(&source);
    // One row is enough to answer, hence the limit. A query that fails gives the same false as an
    // item without barcodes.
    return rows.Open(QStringLiteral("SELECT BarCode FROM KXBarCodeMaster WHERE ItemCode = ? LIMIT 1"), {itemCode}) &&
           !rows.IsEOF();
}

bool IsBarcodeOfOtherItem(CZDataSource& source, const QString& barcode, const QString& itemCode)
{
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT ItemCode FROM KXBarCodeMaster WHERE BarCode = ?"), {barcode}))
        return false;
    // The item's own rows are skipped, so saving a barcode again under its own item is no clash.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        if (!SameCode(rows.GetFieldValue(1), itemCode))
            return true;
    return false;
}

bool IsCompleteBarcode(const CBarcodeLine& line) { return !line.Barcode.isEmpty() && !line.UnitCode.isEmpty(); }

int FindClashingBarcode(CZDataSource& source, const QString& itemCode, const QList<CBarcodeLine>& lines)
{
    // Incomplete lines keep an empty place so that an index here is also the grid line. With A1, a
    // line lacking its unit, and A1 again, the list is "A1", "", "A1" and the result is 2.
    QStringList stored;  // the barcodes of the lines a save writes, other lines empty
    for (const CBarcodeLine& line : lines)
        stored << (IsCompleteBarcode(line) ? line.Barcode : QString());
    for (int line = 0; line < stored.size(); ++line) {
        if (stored[line].isEmpty())
            continue;
        // Only the lines above are searched, so of two equal barcodes the lower one is reported.
        // The database is asked only when the grid itself shows no clash.
        const int earlier = FindLineWithCode(stored.mid(0, line), stored[line]);
        if (earlier >= 0 || IsBarcodeOfOtherItem(source, stored[line], itemCode))
            return line;
    }
    return -1;
}

bool SaveItemBarcodes(CZDataSource& source, const QString& itemCode, const QList<CBarcodeLine>& lines,
                      const QString& logWord, QString* error)
{
    CGridRows grid;
    grid.Table = QStringLiteral("KXBarCodeMaster");
    grid.ScopeColumn = QStringLiteral("ItemCode");
    grid.ScopeValue = itemCode;
    // The order here must match the order of the values appended for each line below; a field
    // added or moved in one place has to follow in the other.
    grid.Fields = {{QStringLiteral("BarCode"), kFieldText},
                   {QStringLiteral("Remark"), kFieldText},
                   {QStringLiteral("ActiveStatus"), kFieldNumber},
                   {QStringLiteral("UnitCode"), kFieldText},
                   {QStringLiteral("ShelfCode"), kFieldText}};
    // The barcode's name is kept by the programs that share the table, not by this form.
    grid.KeyColumns = {QStringLiteral("BarCode")};
    // Named as carried because the lines built here hold no value for it, and the save replaces
    // the item's rows.
    grid.CarriedColumns = {QStringLiteral("barcodemame")};
    for (const CBarcodeLine& line : lines)
        if (IsCompleteBarcode(line))
            grid.Lines.append({line.Barcode, line.Remark, line.ActiveStatus, line.UnitCode, line.ShelfCode});
    // The log counts the lines given, incomplete ones included: five lines with two incomplete
    // store three rows and log 5.
    return SaveMasterGrids(source, {grid}, {}, {logWord, kCmdItemBarcodes, int(lines.size())}, error);
}

CGridListQuery BarcodeUnitList(const QString& itemCode)
{
    QString stockUnit;
    // Fills stockUnit as well as answering whether units go by packing; the last query below binds
    // that unit.
    const bool byPacking = GetItemStockUnit(itemCode, stockUnit);
    if (itemCode.isEmpty())
        return {QStringLiteral("LIST_UNIT_CODE$Unit code,Code,50^LIST_UNIT_NAME$Unit name,Name,150"),
                QStringLiteral("SELECT Code, Name FROM KXItemUnit ORDER BY Code"),
                {}};
    // The key in the column text is UnitCode here and Code in the other two lists, following the
    // column each query selects.
    if (byPacking)
        return {QStringLiteral("LIST_UNIT_CODE$Unit code,UnitCode,50^LIST_UNIT_NAME$Unit name,Name,150"),
                QStringLiteral("SELECT DISTINCT KXStkPacking.UnitCode, KXItemUnit.Name FROM KXStkPacking, KXItemUnit "
                               "WHERE KXStkPacking.UnitCode = KXItemUnit.Code AND KXStkPacking.ItemCode = ? "
                               "ORDER BY KXStkPacking.UnitCode"),
                {itemCode}};
    return {QStringLiteral("LIST_UNIT_CODE$Unit code,Code,50^LIST_UNIT_NAME$Unit name,Name,150"),
            QStringLiteral("SELECT Code, Name FROM KXItemUnit WHERE Code = ?"),
            {stockUnit}};
}

CGridListQuery BarcodeShelfList(const QString& itemCode, const QString& warehouse)
{
    const QString columns = QStringLiteral("LIST_SHELF_CODE$Shelf code,ShelfCode,70^LIST_SHELF_NAME$Shelf name,Name,150");
    // Ends inside the WHERE clause, so that the item condition can be added with AND before the
    // ordering and the limit.
    const QString select = QStringLiteral(
        "SELECT DISTINCT KXItemWarehouse.ShelfCode, KXShelf.Name FROM KXItemWarehouse, KXShelf "
        "WHERE KXItemWarehouse.ShelfCode = KXShelf.Code");
    const QString order = QStringLiteral(" ORDER BY KXItemWarehouse.ShelfCode LIMIT %1").arg(kShelvesListed);
    if (itemCode.isEmpty())
        return {columns, select + order, {}};
    // The values follow the question marks in order, the item first and then the warehouse.
    return {columns,
            select + QStringLiteral(" AND KXItemWarehouse.ItemCode = ? AND KXItemWarehouse.WHCode = ?") + order,
            {itemCode, warehouse}};
}
