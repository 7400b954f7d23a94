#pragma once
// The till's price rules. The unit price of a bill line comes from a dated promotion price
// of the item (TRMPromoPrice), else from a promotion over the item's group
// (TRMPromoGroup), else from the price-list column of the customer's price level
// (TRMPriceList). A promotion's discount word, and the member discount, ride along.

#include <QDate>
#include <QString>
#include <functional>

struct CTillContext;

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
};

struct CSalePrice {
    double Price = 0;      // 0 when no source gives one
    QString DiscountWord;  // the promotions' words first, then the member discount
    int Promotion = 0;     // 1 when a promotion row was found
};

// Whether the bill's customer is a member valid on the work date; asked only when members
// get a discount on the item.
using MemberCheck = std::function<bool()>;

// By item and unit.
CSalePrice LookupSalePrice(const CSalePriceQuery& query, const MemberCheck& checkMember);
// The same, holding the promotion prices and the price list to the line's barcode when
// it has one. Here a promotion group whose item-type, colour, category or brand range is
// open (NULL) does not match an item that has that attribute.
CSalePrice LookupSalePriceByBarcode(const CSalePriceQuery& query, const MemberCheck& checkMember);
// Both on the given till's database and settings rather than the application's.
CSalePrice LookupSalePrice(const CTillContext& till, const CSalePriceQuery& query, const MemberCheck& checkMember);
CSalePrice LookupSalePriceByBarcode(const CTillContext& till, const CSalePriceQuery& query,
                                    const MemberCheck& checkMember);
