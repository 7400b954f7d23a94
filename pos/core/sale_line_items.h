#pragma once
// What a sale's stored lines take of their items, read for the whole bill at once: each
// item's defaults and the packing rates of its units. One read per bill rather than per
// line keeps a save's statements independent of the number of lines.

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

class CPosBill;
class CZDataSource;

struct SaleLineItem {
    bool found = false;
    QString category, group, brand, type, format, warehouse, shelf;
    double packingRate1 = 1.0, packingRate2 = 1.0;
    bool packingMissing = false;  // an item of several units whose unit has no packing row
};

class CSaleLineItems {
public:
    // Reads the items of the bill's lines that have an item code; false when a read
    // failed.
    bool Read(CZDataSource& source, const CPosBill& bill);
    // Reads the items of the codes given (blank ones and repeats are left out).
    bool Read(CZDataSource& source, const QStringList& itemCodes);

    // The item of a line in its unit. An item not read is not found; a packing rate is 1
    // when the item has a single unit, when its unit has no packing row or when the rate
    // stored is not above 0.
    SaleLineItem Of(const QString& itemCode, const QString& unitCode) const;

private:
    QHash<QString, SaleLineItem> m_items;                 // by item code, in lower case
    QHash<QString, std::pair<double, double>> m_packing;  // by item code and unit code
    QHash<QString, bool> m_singleUnit;
};
