/*
 * Answers the label printer's questions with small separate queries. A barcode leads to its item
 * and unit codes, and those two codes then lead to the texts and to the price. Each reader returns
 * false when its main row is missing and leaves the output as it was.
 */
#include "masters/setup/core/label_lookup.h"

#include "platform/db/zoledb.h"

namespace {

constexpr int kPriceDecimals = 2;

}  // namespace

bool FindLabelBarcode(CZDataSource& source, const QString& barcode, CLabelBarcode* found)
{
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT Barcode, ItemCode, UnitCode FROM KXBarCodeMaster WHERE Barcode = ?"),
                   {barcode}) ||
        rows.IsEOF())
        return false;
    *found = {rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValue(3)};
    return true;
}

bool ReadLabelItemTexts(CZDataSource& source, const QString& itemCode, const QString& unitCode, CLabelItemTexts* texts)
{
    CZRowset item(&source);
    if (!item.Open(QStringLiteral("SELECT Name1, ShortName FROM KXItem WHERE Code = ?"), {itemCode}) || item.IsEOF())
        return false;
    texts->Name = item.GetFieldValue(1);
    const QString shortName = item.GetFieldValue(2);
    texts->ShortName = shortName.isEmpty() ? texts->Name : shortName;
    // Cleared first because the caller may reuse the structure, and a missing unit must not show
    // the previous item's. It does not make the call fail.
    texts->UnitName.clear();
    CZRowset unit(&source);
    if (unit.Open(QStringLiteral("SELECT Name FROM KXItemUnit WHERE Code = ?"), {unitCode}) && !unit.IsEOF())
        texts->UnitName = unit.GetFieldValue(1);
    return true;
}

bool ReadLabelPrice(CZDataSource& source, const CLabelPriceChoice& choice, const QString& itemCode,
                    const QString& unitCode, QString* price)
{
    // The level becomes part of a column name, which cannot be bound, so it is limited before the
    // SQL is built. Level 3 reads SalePrice3.
    if (choice.Level < 1 || choice.Level > kLabelPriceLevels)
        return false;
    const QString column = QStringLiteral("SalePrice%1").arg(choice.Level);
    // Any source other than kLabelAccountPrices reads the POS list. Only the first row is used, so
    // the ORDER BY decides which price is printed when an item and unit have several.
    const QString sql =
        choice.Source == kLabelAccountPrices
            ? QStringLiteral("SELECT %1 FROM KXPriceList WHERE ItemCode = ? AND UnitCode = ? ORDER BY LineNumber")
            : QStringLiteral("SELECT %1 FROM TRMPriceList WHERE ItemCode = ? AND UnitCode = ? ORDER BY RowOrder");
    CZRowset rows(&source);
    if (!rows.Open(sql.arg(column), {itemCode, unitCode}) || rows.IsEOF())
        return false;
    *price = rows.GetFieldValueDoubleSTR(1, kPriceDecimals);
    return true;
}

QString LabelBarcodeListSql()
{
    // The join leaves out barcodes whose item code is not in KXItem.
    return QStringLiteral(
        "SELECT KXBarCodeMaster.Barcode, KXBarCodeMaster.ItemCode, KXBarCodeMaster.UnitCode, KXBarCodeMaster.Remark, "
        "KXItem.Name1 FROM KXBarCodeMaster, KXItem WHERE KXBarCodeMaster.ItemCode = KXItem.Code "
        "ORDER BY KXBarCodeMaster.ItemCode, KXBarCodeMaster.Barcode");
}
