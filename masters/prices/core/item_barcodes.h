#pragma once
// The barcodes of one item (KXBarCodeMaster): each with the unit it sells in, the shelf
// it lies on, whether it is in use and a remark. One barcode belongs to one item at most;
// the table compares barcodes without regard to letter case.

#include <QList>
#include <QString>
#include <QVariantList>

class CZDataSource;

// The values of ActiveStatus.
enum BarcodeStatus { kBarcodeDiscontinued = 0, kBarcodeInUse = 1 };

struct CBarcodeLine {
    QString Barcode;
    QString UnitCode;
    QString ShelfCode;
    QString ActiveStatus;  // 0 or 1 as text; empty when none is chosen
    QString Remark;
};

// The item's stored barcodes, in the order stored. False when they could not be read.
bool LoadItemBarcodes(CZDataSource& source, const QString& itemCode, QList<CBarcodeLine>& lines);
// True when the item has a stored barcode.
bool HasStoredBarcodes(CZDataSource& source, const QString& itemCode);
// True when the barcode is stored under an item other than itemCode.
bool IsBarcodeOfOtherItem(CZDataSource& source, const QString& barcode, const QString& itemCode);

// A line is stored only with its barcode and its unit.
bool IsCompleteBarcode(const CBarcodeLine& line);
// The first stored line whose barcode an earlier stored line has, or another item holds;
// -1 when there is none.
int FindClashingBarcode(CZDataSource& source, const QString& itemCode, const QList<CBarcodeLine>& lines);

// Stores the complete lines, in grid order, in place of the item's stored barcodes, with
// the user-log row of the save (logWord, the number of lines given): all of it or, when a
// statement fails, nothing, with the database's error in error.
bool SaveItemBarcodes(CZDataSource& source, const QString& itemCode, const QList<CBarcodeLine>& lines,
                      const QString& logWord, QString* error);

// A drop-down of the grid: the columns it shows and its query with the values to bind.
struct CGridListQuery {
    QString columns;
    QString sql;
    QVariantList values;
};
// The units a barcode of the item may sell in: the item's packing units when its units
// are kept by packing (UnitType 1), else its stock unit; every unit without an item.
CGridListQuery BarcodeUnitList(const QString& itemCode);
// The shelves the item lies on in the warehouse (every shelf without an item), at most 50.
CGridListQuery BarcodeShelfList(const QString& itemCode, const QString& warehouse);
