#pragma once
// A reward of a completed promotion set that waits on the bill until its goods are there:
// goods given free, an exchange offer that is only announced, or goods sold at a
// promotion price or discount. The bill keeps them in order of finding.

#include <QString>
#include <list>

struct CPendingPromotion {
    // The reward types, as TRMPromotionSub2's PromoStatus holds them.
    static constexpr int kFreeGoods = 0;
    static constexpr int kExchangeOffer = 1;
    static constexpr int kDiscountedPurchase = 2;

    QString ItemCode;  // the reward item
    QString UnitCode;  // its unit: reward records merge by item and unit
    int PromoStatus = kFreeGoods;
    QString DiscountWord;      // a discounted purchase's discount word
    double PromoPrice = 0;     // a discounted purchase's unit price; 0 keeps the line's price
    double PromoQty = 0;       // free quantity still due
    QString ExchangeDiscount;  // shown with an exchange offer
    double Qty = 0;            // quantity that may be bought on the discounted terms
};

using CPendingPromotionList = std::list<CPendingPromotion>;
