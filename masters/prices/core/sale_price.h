#pragma once
// The sale price of an item, as the till charges it and the back office shows it: a dated
// promotion price of the item (TRMPromoPrice), else a promotion over the item's group
// (TRMPromoGroup), else the price-list column of the price level (TRMPriceList), from
// the tier holding the quantity or, between two tiers and past the last, the tier below. A
// promotion's discount word, and the member discount, ride along.

#include <QDate>
#include <QString>
#include <functional>

class CCompanyConfig;
class CPosConfig;
class CZDataSource;

// Where prices are read and the settings they are read by: the company's price decimals,
// the member mode and the member discount word.
struct CPriceBook {
    CZDataSource& Source;
    const CCompanyConfig& Company;
    const CPosConfig& Pos;
};

// The application's company database and settings.
CPriceBook AppPriceBook();

struct CSalePriceQuery {
    QString ItemCode;
    QString BarCode;  // LookupSalePriceByBarcode only; may be empty
    QString UnitCode;
    QString GroupCode;  // the item's group
    QDate WorkDate;
    double Quantity = 0;
    QString CustomerCode;  // the bill's customer
    // The item's type, colour, category and brand; any may be empty.
    QString TypeCode;
    QString ColorCode;
    QString CategoryCode;
    QString BrandCode;
    // A price level (1 to 8) that stands for every customer, as a till may set it; any
    // other value leaves each customer's own level (1 without a customer).
    int PriLev = 0;
};

struct CSalePrice {
    double Price = 0;      // 0 when no source gives one
    QString DiscountWord;  // the promotions' words first, then the member discount
    int Promotion = 0;     // 1 when a promotion row was found
    // The price list prices the item's unit in tiers that all begin above the quantity:
    // no price, where an item with no price list at all is one the cashier prices.
    bool BelowEveryTier = false;
};

// Whether the bill's customer is a member valid on the work date; asked only when members
// get a discount on the item.
using MemberCheck = std::function<bool()>;

// By item and unit.
CSalePrice LookupSalePrice(const CPriceBook& book, const CSalePriceQuery& query, const MemberCheck& checkMember);
// The same, holding the promotion prices and the price list to the line's barcode when
// it has one. Here a promotion group whose item-type, colour, category or brand range is
// open (NULL) does not match an item that has that attribute.
CSalePrice LookupSalePriceByBarcode(const CPriceBook& book, const CSalePriceQuery& query,
                                    const MemberCheck& checkMember);

// The least first-level price of the item's unit on the price list, which the till sells at
// when a promotion of the item names no price of its own; 0 when none is known.
double LeastListPrice(CZDataSource& source, const QString& itemCode, const QString& unitCode);
