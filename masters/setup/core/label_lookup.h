#pragma once
// What the label printer reads for a barcode: the barcode's item and unit, the item's
// names, the unit's name and a sale price of the chosen price list and level. Every
// value is bound.

#include <QString>

class CZDataSource;

// Where the label's price comes from.
enum LabelPriceSource { kLabelPosPrices = 0, kLabelAccountPrices = 1 };
constexpr int kLabelPriceLevels = 8;

struct CLabelPriceChoice {
    int Source = kLabelPosPrices;
    int Level = 1;  // 1 .. kLabelPriceLevels
};

// A barcode's row of KXBarCodeMaster.
struct CLabelBarcode {
    QString Barcode;
    QString ItemCode;
    QString UnitCode;
};

// What a label row shows of its item: the names (the short name is the name when the item
// has none) and the unit's name (empty when the unit is not on file).
struct CLabelItemTexts {
    QString Name;
    QString ShortName;
    QString UnitName;
};

// The barcode's row; false when the barcode is not on file (or could not be read).
bool FindLabelBarcode(CZDataSource& source, const QString& barcode, CLabelBarcode* found);
// The item's names and the unit's name; false when the item is not on file.
bool ReadLabelItemTexts(CZDataSource& source, const QString& itemCode, const QString& unitCode, CLabelItemTexts* texts);
// The sale price of the level in the first price row of the item and unit, with two
// decimals: the accounting price list (KXPriceList) by its line numbers, the POS price
// list (TRMPriceList, whose lines keep LineNumber 0) in the order saved. False when the
// list has no row for them.
bool ReadLabelPrice(CZDataSource& source, const CLabelPriceChoice& choice, const QString& itemCode,
                    const QString& unitCode, QString* price);

// The barcodes with their items for the barcode list, by item and barcode: the columns
// Barcode, ItemCode, UnitCode, Remark and Name1.
QString LabelBarcodeListSql();
