/*
 * Works out the amount a promotion's discount word is tested against, and reads the word against
 * that amount or, at 0, by its shape.
 */
#include "masters/prices/core/promotion_word.h"

#include <algorithm>

#include "framework/core/company_config.h"

double LeastWordAmount(double price, double fromQuantity, const CCompanyConfig& company)
{
    if (price <= 0)
        return 0;
    // Price 20 from quantity 3 gives 60 under method 0 and 20 otherwise; a From quantity below 1
    // counts as 1.
    return company.DiscountMethod == 0 ? price * std::max(fromQuantity, 1.0) : price;
}

TypedDiscountWord ReadPromotionWord(const QString& word, double leastAmount, const CCompanyConfig& company)
{
    return leastAmount > 0 ? ReadTypedDiscountWord(leastAmount, word, company.AmountPoint)
                           : ReadDiscountWordShape(word, company.AmountPoint);
}
