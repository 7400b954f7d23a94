#include "backoffice/core/goods_return_share.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/xhelpers.h"

namespace {

// Quantities compared with this much room for the decimals they were read with.
constexpr double kQtyTolerance = 1e-9;
constexpr std::array<int, 3> kClasses{kLineTaxable, kLineExempt, kLineZeroRated};

double& ofClass(CTaxClassAmounts& amounts, int taxClass)
{
    return taxClass == kLineTaxable ? amounts.taxable : taxClass == kLineExempt ? amounts.exempt : amounts.zeroRated;
}
double ofClass(const CTaxClassAmounts& amounts, int taxClass)
{
    return ofClass(const_cast<CTaxClassAmounts&>(amounts), taxClass);
}

CTaxClassAmounts byClass(const CGoodsReturnNote& note, double CGoodsReturnLine::* value)
{
    CTaxClassAmounts sums;
    for (const CGoodsReturnLine& line : note.Lines)
        AddToTaxClass(sums, line.ExceptTax, std::max(0.0, line.*value));
    return sums;
}

// What the other notes' goods of each class bore of the discount: their goods less the
// figures they are stored with.
CTaxClassAmounts earlierShares(const CEarlierReturns& earlier)
{
    return {earlier.goods.taxable - earlier.beforeTax - earlier.tax, earlier.goods.exempt - earlier.exempt,
            earlier.goods.zeroRated - earlier.zeroRated};
}

double vatIn(double taxableNet, double taxRate, int decimals)
{
    return XRound(taxableNet * taxRate / (100.0 + taxRate), decimals);
}

}  // namespace

void AddToTaxClass(CTaxClassAmounts& amounts, int taxClass, double amount)
{
    if (taxClass == kLineTaxable || taxClass == kLineExempt || taxClass == kLineZeroRated)
        ofClass(amounts, taxClass) += amount;
}

CTaxClassAmounts ReturnedGoodsByClass(const CGoodsReturnNote& note) { return byClass(note, &CGoodsReturnLine::Amount); }

CTaxClassAmounts ReturnedQtyByClass(const CGoodsReturnNote& note) { return byClass(note, &CGoodsReturnLine::Qty); }

CTaxClassAmounts ClassesTakenToTheLast(const CGoodsReturnNote& note)
{
    const CTaxClassAmounts taken = ReturnedQtyByClass(note);
    CTaxClassAmounts last;
    for (const int taxClass : kClasses) {
        const double left = ofClass(note.Earlier.returnable, taxClass);
        ofClass(last, taxClass) = left > kQtyTolerance && ofClass(taken, taxClass) >= left - kQtyTolerance ? 1 : 0;
    }
    return last;
}

CTaxClassAmounts OfferedDiscountShares(const CGoodsReturnNote& note, int decimals)
{
    const CEarlierReturns& earlier = note.Earlier;
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    const CTaxClassAmounts last = ClassesTakenToTheLast(note);
    const CTaxClassAmounts saleShares = ShareBillDiscount(earlier.saleGoods, note.SaleDiscount, decimals);
    const CTaxClassAmounts borne = earlierShares(earlier);
    CTaxClassAmounts offer;
    double total = 0;
    for (const int taxClass : kClasses) {
        const double held = ofClass(goods, taxClass);
        if (held <= 0)
            continue;
        const double open = std::max(0.0, ofClass(saleShares, taxClass) - ofClass(borne, taxClass));
        const double left = ofClass(earlier.saleGoods, taxClass) - ofClass(earlier.goods, taxClass);
        double share = ofClass(last, taxClass) > 0 || left <= held ? open : open * held / left;
        share = XRound(std::min(share, held), decimals);
        ofClass(offer, taxClass) = share;
        total += share;
    }
    // Notes saved with more than their share leave less open than the classes add up to.
    if (note.MaxDiscount >= 0 && XRound(total, decimals) > XRound(note.MaxDiscount, decimals))
        return ShareBillDiscount(goods, note.MaxDiscount, decimals);
    // The sale's last goods are offered all that is open: what notes saved with less than
    // their share left of classes they closed comes back on the goods that remain.
    const double rest = XRound(note.MaxDiscount - total, decimals);
    bool takesAllLeft = goods.Total() > 0;
    for (const int taxClass : kClasses)
        if (ofClass(earlier.returnable, taxClass) > kQtyTolerance && ofClass(last, taxClass) <= 0)
            takesAllLeft = false;
    if (takesAllLeft && rest > 0) {
        const CTaxClassAmounts unborne{goods.taxable - offer.taxable, goods.exempt - offer.exempt,
                                       goods.zeroRated - offer.zeroRated};
        const CTaxClassAmounts more = ShareBillDiscount(unborne, std::min(rest, unborne.Total()), decimals);
        for (const int taxClass : kClasses)
            ofClass(offer, taxClass) = XRound(ofClass(offer, taxClass) + ofClass(more, taxClass), decimals);
    }
    return offer;
}

double OfferedDiscount(const CGoodsReturnNote& note, int decimals)
{
    return XRound(OfferedDiscountShares(note, decimals).Total(), decimals);
}

CDiscountedFigures ReturnFigures(const CGoodsReturnNote& note, double taxRate, int decimals)
{
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    const CTaxClassAmounts offer = OfferedDiscountShares(note, decimals);
    const double discount = XRound(note.DiscountAmount, decimals);
    const CTaxClassAmounts shares =
        discount == XRound(offer.Total(), decimals) ? offer : ShareBillDiscount(goods, discount, decimals);
    CDiscountedFigures figures;
    figures.taxableNet = XRound(goods.taxable - shares.taxable, decimals);
    figures.exemptNet = XRound(goods.exempt - shares.exempt, decimals);
    figures.zeroRatedNet = XRound(goods.zeroRated - shares.zeroRated, decimals);
    figures.vat = vatIn(figures.taxableNet, taxRate, decimals);
    if (goods.taxable > 0 && ClassesTakenToTheLast(note).taxable > 0) {
        // The VAT of all the sale's taxable goods that came back, less what the others carried.
        const CEarlierReturns& earlier = note.Earlier;
        const double allNet = earlier.beforeTax + earlier.tax + figures.taxableNet;
        const double vat = XRound(vatIn(allNet, taxRate, decimals) - earlier.tax, decimals);
        figures.vat = std::clamp(vat, std::min(0.0, figures.taxableNet), std::max(0.0, figures.taxableNet));
    }
    figures.beforeTax = XRound(figures.taxableNet - figures.vat, decimals);
    return figures;
}

QString UnsoundReturnFigure(const CGoodsReturnNote& note, int decimals)
{
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    const double tolerance = 0.5 * std::pow(10.0, -decimals);
    const struct {
        const char* column;
        double figure;
        double goods;
    } figures[] = {{"SumofBeforeTax", note.SumofBeforeTax, goods.taxable},
                   {"SumOfTaxAmount", note.SumOfTaxAmount, goods.taxable},
                   {"SumOfExceptTax", note.SumOfExceptTax, goods.exempt},
                   {"SumOfZeroTax", note.SumOfZeroTax, goods.zeroRated}};
    double sum = 0;
    for (const auto& f : figures) {
        sum += f.figure;
        const bool noGoods = f.goods <= tolerance;
        if ((noGoods && std::abs(f.figure) > tolerance) || f.figure < -tolerance)
            return QLatin1String(f.column);
    }
    if (std::abs(sum - note.SumofDiffAmount) > tolerance)
        return QStringLiteral("SumofDiffAmount");
    return {};
}
