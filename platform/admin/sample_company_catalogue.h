#pragma once
// What the sample company's saved bills are made of, read back from the rows just loaded:
// items with their units and barcodes, the price rules, customers, tills, shifts, card
// types, coupons and the settings a sale uses. Reading the rows, rather than repeating
// them in code, keeps the bills consistent with whatever the shipped tables say.

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <vector>

#include "platform/db/zoledb.h"

struct SampleUnit {
    QString code;
    QString barcode;   // the barcode in use for the unit; empty when it has none
    double rate1 = 1;  // one unit is rate1 / rate2 stock units
    double rate2 = 1;
};

struct SampleItem {
    QString code, name, groupCode, brandCode, categoryCode, typeCode, formatCode, shelf;
    int exceptTax = 0;              // 0 taxable, 1 exempt, 2 zero-rated
    bool memberDiscount = false;    // members get the member discount word on it
    double averageCost = 0;         // per stock unit
    std::vector<SampleUnit> units;  // the default sale unit first

    bool soldByWeight() const { return units.front().code == QLatin1String("KG"); }
};

// A price-list row: the prices of levels 1 to 8 for a quantity range of an item's unit.
struct SamplePriceRange {
    QString itemCode, unitCode;
    double fromQty = 0, toQty = 0;
    std::array<double, 8> prices{};
};

// A dated promotion: of one item's unit (promotion prices) or of a range of item groups
// (promotion groups). Empty customer-group bounds mean every customer.
struct SamplePromotion {
    QString itemCode, unitCode;          // promotion prices
    QString fromItemGroup, toItemGroup;  // promotion groups
    double fromQty = 0, toQty = 0;
    QDate fromDate, toDate;
    QString fromCustomerGroup, toCustomerGroup;
    double price = 0;
    QString discountWord;
};

struct SampleCustomer {
    QString code, memberId, groupCode, typeCode;
    int priceLevel = 1;
    QDate memberFrom, memberTo;

    bool isMemberOn(const QDate& day) const
    {
        return !memberId.isEmpty() && memberFrom.isValid() && memberTo.isValid() && memberFrom <= day &&
               day <= memberTo;
    }
};

struct SampleCardType {
    QString code, chargeWord;
};

struct SampleCoupon {
    QString code, book;
    double value = 0;
};

struct SampleTill {
    QString machineNo, machineCode;
};

struct SampleShift {
    QString code;
    QTime start, stop;
};

struct SampleCatalogue {
    int yearType = 0;  // how the company shows years; bill numbers carry the shown year
    double taxRate = 7;
    bool memberMode = false;
    QString memberDiscountWord;
    double valuePerMark1 = 0, valuePerMark2 = 0;  // sale amount per point of kinds 1 and 2
    QString walkInCustomer;
    QString warehouse;

    std::vector<SampleItem> items;
    std::vector<SamplePriceRange> priceList;
    std::vector<SamplePromotion> promotionPrices;
    std::vector<SamplePromotion> promotionGroups;
    std::vector<SampleCustomer> customers;
    std::vector<SampleCardType> cardTypes;
    std::vector<QString> banks, bankBranches;
    std::vector<SampleCoupon> coupons;  // general coupons
    std::vector<SampleTill> tills;
    std::vector<SampleShift> shifts;
};

// False, with the reason, when a table cannot be read or one the bills need is empty.
bool ReadSampleCatalogue(CZDataSource& source, SampleCatalogue& catalogue, QString* error);
