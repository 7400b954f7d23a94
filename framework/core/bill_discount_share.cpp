/*
 * Splits a bill discount over the tax classes and derives the net and VAT figures from the split.
 * Rounding differences are absorbed by taking the last part of each split as a remainder, so the
 * order of the steps matters.
 */
#include "framework/core/bill_discount_share.h"

#include "platform/core/xhelpers.h"

CTaxClassAmounts ShareBillDiscount(const CTaxClassAmounts& goods, double discount, int decimals)
{
    CTaxClassAmounts share;
    const double total = XRound(goods.Total(), decimals);
    // With no positive total there is nothing to divide by, and the shares stay 0.
    if (total <= 0)
        return share;
    share.taxable = XRound(discount * goods.taxable / total, decimals);
    // With goods of 200 taxable, 70 exempt and 30 zero-rated, a discount of 10 gives 6.67 taxable,
    // leaving 3.33: 2.33 exempt and 1.00 zero-rated.
    const double untaxed = XRound(discount - share.taxable, decimals);
    const double untaxedGoods = goods.exempt + goods.zeroRated;
    share.exempt = untaxedGoods > 0 ? XRound(untaxed * goods.exempt / untaxedGoods, decimals) : 0.0;
    share.zeroRated = XRound(untaxed - share.exempt, decimals);
    return share;
}

CDiscountedFigures DiscountedFigures(const CTaxClassAmounts& goods, double discount, double taxRate, int decimals)
{
    const CTaxClassAmounts share = ShareBillDiscount(goods, discount, decimals);
    CDiscountedFigures figures;
    figures.taxableNet = XRound(goods.taxable - share.taxable, decimals);
    // The net still includes its VAT, hence the division by 100 + rate: 107 at 7 percent holds 7.
    figures.vat = XRound(figures.taxableNet * taxRate / (100.0 + taxRate), decimals);
    figures.beforeTax = XRound(figures.taxableNet - figures.vat, decimals);
    figures.exemptNet = XRound(goods.exempt - share.exempt, decimals);
    figures.zeroRatedNet = XRound(goods.zeroRated - share.zeroRated, decimals);
    return figures;
}
