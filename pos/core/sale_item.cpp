/*
 * Turns a scanned barcode or a typed item code into a filled CSaleItem by reading the till's
 * company database. A scan goes through ReadSaleBarcode first, which sets the item code, unit and
 * shelf. ReadSaleItem then looks the item up by that code and fills the unit and shelf from the
 * item's defaults where they are still empty, so what the barcode says wins. The overloads without
 * a till context pass on the application's own.
 */
#include "pos/core/sale_item.h"

#include <QDir>

#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "pos/core/till_context.h"

BarcodeLookup ReadSaleBarcode(const QString& barcode, CSaleItem* item)
{
    return ReadSaleBarcode(AppTillContext(), barcode, item);
}

namespace {

// The first look-up after the server dropped the connection fails; the connection is opened
// again and the look-up runs once more before the cashier is told anything.
bool lookUp(CZDataSource& source, CZRowset& row, const QString& sql, const QVariantList& values)
{
    // The open runs inside the lambda so that a second attempt opens the same rowset with the same
    // statement and values.
    return source.ReadRetryingOnce([&] { return row.Open(sql, values); });
}

}  // namespace

BarcodeLookup ReadSaleBarcode(const CTillContext& till, const QString& barcode, CSaleItem* item)
{
    CZRowset row(&till.Source);
    if (!lookUp(till.Source, row,
                QStringLiteral("SELECT ItemCode, UnitCode, ShelfCode, ActiveStatus FROM KXBarCodeMaster "
                               "WHERE BarCode = ?"),
                {barcode}) ||
        row.IsEOF())
        return BarcodeLookup::Unknown;
    if (SettingInt(row.GetFieldValue(QStringLiteral("ActiveStatus"))) == 0)
        return BarcodeLookup::Inactive;
    // The item is written from here on, so an Unknown or Inactive answer leaves it as the caller
    // passed it.
    item->ItemCode = row.GetFieldValue(QStringLiteral("ItemCode"));
    item->UnitCode = row.GetFieldValue(QStringLiteral("UnitCode"));
    item->ShelfCode = row.GetFieldValue(QStringLiteral("ShelfCode"));
    item->BarCode = barcode;
    return BarcodeLookup::Found;
}

bool ReadSaleItem(CSaleItem* item) { return ReadSaleItem(AppTillContext(), item); }

bool ReadSaleItem(const CTillContext& till, CSaleItem* item)
{
    CZRowset row(&till.Source);
    // Needs item->ItemCode set. A failed read and a code without a row both give false and leave
    // the item unchanged.
    if (!lookUp(till.Source, row,
                QStringLiteral("SELECT Code, Name1, Name2, DefSaleUnitCode, GroupCode, PromoType, TypeCode, ColorCode, "
                               "CategoryCode, BrandCode, StockType, DefSaleShelf, PicFileName1, ExceptTax, WaveFile "
                               "FROM KXItem WHERE Code = ?"),
                {item->ItemCode}) ||
        row.IsEOF())
        return false;
    const auto field = [&row](const char* name) { return row.GetFieldValue(QLatin1String(name)); };
    // The code as the item master spells it: a typed code may differ in letter case.
    item->ItemCode = field("Code");
    // The name GetItemName gives, read from the row already at hand.
    item->Name = field(till.Company.DefaultItemName == 0 ? "Name1" : "Name2");
    item->SecondName = field("Name2");
    // The unit has to be settled before the KXItemUnit read below, which is keyed by it. A barcode
    // for BOX keeps BOX even when the item's default is PCS; an item entered by its code comes
    // with no unit and takes PCS.
    if (item->UnitCode.isEmpty())
        item->UnitCode = field("DefSaleUnitCode");
    if (item->ShelfCode.isEmpty())
        item->ShelfCode = field("DefSaleShelf");
    item->GroupCode = field("GroupCode");
    item->PromoType = field("PromoType");
    item->TypeCode = field("TypeCode");
    item->ColorCode = field("ColorCode");
    item->CategoryCode = field("CategoryCode");
    item->BrandCode = field("BrandCode");
    item->StockType = SettingInt(field("StockType"));
    item->PictureFile = field("PicFileName1");
    item->ExceptTax = field("ExceptTax");
    item->WaveFile = field("WaveFile");

    // A unit without a row is no failure: UnitName and UnitWaveFile keep what they held and the
    // item still counts as found.
    CZRowset unit(&till.Source);
    if (unit.Open(QStringLiteral("SELECT Name, WaveFile FROM KXItemUnit WHERE Code = ?"), {item->UnitCode}) &&
        !unit.IsEOF()) {
        item->UnitName = unit.GetFieldValue(QStringLiteral("Name"));
        item->UnitWaveFile = unit.GetFieldValue(QStringLiteral("WaveFile"));
    }
    return true;
}

QString SaleItemPicturePath(const CSaleItem& item)
{
    if (item.PictureFile.trimmed().isEmpty())
        return {};
    // Replacing changes the string in place, hence the copy. Stored backslashes become the
    // separators QDir works with: IMG\A1.jpg is looked for as IMG/A1.jpg under the picture folder.
    QString file = item.PictureFile;
    return QDir(App().GetPictureFolder()).filePath(file.replace(QLatin1Char('\\'), QLatin1Char('/')));
}
