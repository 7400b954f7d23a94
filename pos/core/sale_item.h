#pragma once
// An item as a bill line needs it: the barcode it was scanned with, its KXItem row, the
// unit it is sold in and the shelf it is taken from. Read from the application's company
// database, or from that of the till context given.

#include <QString>

struct CTillContext;

struct CSaleItem {
    QString ItemCode;
    QString BarCode;  // empty when the item was entered by its code
    QString Name;        // Name1 or Name2, as the company names items; stored on the bill
    QString SecondName;  // Name2, shown to a user working in English
    QString UnitCode;
    QString UnitName;
    QString UnitWaveFile;
    QString ShelfCode;
    QString GroupCode;
    QString PromoType;
    QString TypeCode;
    QString ColorCode;
    QString CategoryCode;
    QString BrandCode;
    QString ExceptTax;  // as stored: 0 taxable, 1 exempt, 2 zero-rated
    QString PictureFile;
    QString WaveFile;
    int StockType = 0;  // 1: sold without a stock check
};

// How a barcode was found in KXBarCodeMaster.
enum class BarcodeLookup { Found, Unknown, Inactive };

// Fills the item code, unit, shelf and barcode of item from the barcode's row. A row whose
// ActiveStatus starts with 0 (or holds no number) is Inactive.
BarcodeLookup ReadSaleBarcode(const QString& barcode, CSaleItem* item);
BarcodeLookup ReadSaleBarcode(const CTillContext& till, const QString& barcode, CSaleItem* item);

// Fills item from the KXItem row of item->ItemCode, whose code it then takes as the master
// spells it (a typed code may differ in letter case). An empty unit or shelf code takes the
// item's default sale unit or shelf; the unit's name and word come from KXItemUnit. False
// when there is no such item.
bool ReadSaleItem(CSaleItem* item);
bool ReadSaleItem(const CTillContext& till, CSaleItem* item);

// The path of the item's picture in the picture folder; empty when it has none.
QString SaleItemPicturePath(const CSaleItem& item);
