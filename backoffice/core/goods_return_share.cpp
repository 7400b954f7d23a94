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

CReturnDiscountRoom ReturnDiscountRoom(const CGoodsReturnNote& note, int decimals)
{
    const CEarlierReturns& earlier = note.Earlier;
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    CReturnDiscountRoom room;
    room.bounded = note.MaxDiscount >= 0;
    if (!room.bounded) {
        room.most = goods;
        return room;
    }
    const CTaxClassAmounts last = ClassesTakenToTheLast(note);
    const CTaxClassAmounts saleShares = ShareBillDiscount(earlier.saleGoods, note.SaleDiscount, decimals);
    const CTaxClassAmounts borne = earlierShares(earlier);
    double total = 0;
    for (const int taxClass : kClasses) {
        const double held = ofClass(goods, taxClass);
        if (held <= 0)
            continue;
        const double open = std::max(0.0, ofClass(saleShares, taxClass) - ofClass(borne, taxClass));
        const double left = ofClass(earlier.saleGoods, taxClass) - ofClass(earlier.goods, taxClass);
        const bool closes = ofClass(last, taxClass) > 0;
        // Never more than the class has open nor than the goods; at least what keeps the
        // class from giving back more than it has left charged (left - open); the class's
        // last goods bear all it has open.
        const double most = XRound(std::min(open, held), decimals);
        const double least = closes ? most : XRound(std::clamp(held - (left - open), 0.0, most), decimals);
        const double share = closes || left <= held ? open : open * held / left;
        ofClass(room.most, taxClass) = most;
        ofClass(room.least, taxClass) = least;
        ofClass(room.offer, taxClass) = XRound(std::clamp(share, least, most), decimals);
        total += ofClass(room.offer, taxClass);
    }
    // Notes saved with more than their share leave less open than the classes add up to.
    if (XRound(total, decimals) > XRound(note.MaxDiscount, decimals)) {
        CTaxClassAmounts placed;
        room.offer = PlaceReturnDiscount(room, note.MaxDiscount, decimals, &placed)
                         ? placed
                         : ShareBillDiscount(goods, note.MaxDiscount, decimals);
        return room;
    }
    // The sale's last goods are offered all that is open: what notes stored with less than
    // their share left of classes they closed comes back on the goods that remain, and
    // that offer is the one discount they may bear.
    const double rest = XRound(note.MaxDiscount - total, decimals);
    bool takesAllLeft = goods.Total() > 0;
    for (const int taxClass : kClasses)
        if (ofClass(earlier.returnable, taxClass) > kQtyTolerance && ofClass(last, taxClass) <= 0)
            takesAllLeft = false;
    if (takesAllLeft && rest > 0) {
        const CTaxClassAmounts unborne{goods.taxable - room.offer.taxable, goods.exempt - room.offer.exempt,
                                       goods.zeroRated - room.offer.zeroRated};
        const CTaxClassAmounts more = ShareBillDiscount(unborne, std::min(rest, unborne.Total()), decimals);
        for (const int taxClass : kClasses)
            ofClass(room.offer, taxClass) = XRound(ofClass(room.offer, taxClass) + ofClass(more, taxClass), decimals);
        room.least = room.most = room.offer;
    }
    return room;
}

bool PlaceReturnDiscount(const CReturnDiscountRoom& room, double discount, int decimals, CTaxClassAmounts* shares)
{
    const double wanted = XRound(discount, decimals);
    if (wanted == XRound(room.offer.Total(), decimals)) {
        *shares = room.offer;
        return true;
    }
    if (!room.bounded) {
        *shares = ShareBillDiscount(room.most, wanted, decimals);
        return true;
    }
    if (wanted < XRound(room.least.Total(), decimals) || wanted > XRound(room.most.Total(), decimals))
        return false;
    // Each class at the offer's share times one factor, held within its room: the factor
    // is found by fixing, round by round, the classes that reach an end of their room.
    std::array<bool, 3> fixed{};
    std::array<double, 3> placed{};
    double weightOf[3];
    bool anyWeight = false;
    for (size_t i = 0; i < kClasses.size(); ++i) {
        weightOf[i] = ofClass(room.offer, kClasses[i]);
        anyWeight = anyWeight || weightOf[i] > 0;
    }
    for (size_t i = 0; i < kClasses.size(); ++i) {
        const double least = ofClass(room.least, kClasses[i]);
        const double most = ofClass(room.most, kClasses[i]);
        if (!anyWeight)
            weightOf[i] = most - least;
        fixed[i] = most <= least || weightOf[i] <= 0;
        placed[i] = least;
    }
    for (int round = 0; round <= int(kClasses.size()); ++round) {
        double target = wanted;
        double weight = 0;
        for (size_t i = 0; i < kClasses.size(); ++i)
            fixed[i] ? target -= placed[i] : weight += weightOf[i];
        if (weight <= 0)
            break;
        bool changed = false;
        for (size_t i = 0; i < kClasses.size(); ++i) {
            if (fixed[i])
                continue;
            const double least = ofClass(room.least, kClasses[i]);
            const double most = ofClass(room.most, kClasses[i]);
            placed[i] = target * weightOf[i] / weight;
            if (placed[i] < least || placed[i] > most) {
                placed[i] = std::clamp(placed[i], least, most);
                fixed[i] = changed = true;
            }
        }
        if (!changed)
            break;
    }
    // Rounded to the satang, the satangs rounding left over going to classes with room.
    double sum = 0;
    for (size_t i = 0; i < kClasses.size(); ++i) {
        placed[i] = XRound(placed[i], decimals);
        sum += placed[i];
    }
    const double step = std::pow(10.0, -decimals);
    for (size_t i = 0; i < kClasses.size(); ++i) {
        const double gap = XRound(wanted - sum, decimals);
        if (gap == 0)
            break;
        const double slack =
            gap > 0 ? ofClass(room.most, kClasses[i]) - placed[i] : placed[i] - ofClass(room.least, kClasses[i]);
        const double moved = std::copysign(std::min(std::abs(gap), XRound(slack, decimals)), gap);
        placed[i] = XRound(placed[i] + moved, decimals);
        sum += moved;
    }
    if (std::abs(wanted - sum) >= step / 2)
        return false;
    for (size_t i = 0; i < kClasses.size(); ++i)
        ofClass(*shares, kClasses[i]) = placed[i];
    return true;
}

CTaxClassAmounts OfferedDiscountShares(const CGoodsReturnNote& note, int decimals)
{
    return ReturnDiscountRoom(note, decimals).offer;
}

double OfferedDiscount(const CGoodsReturnNote& note, int decimals)
{
    return XRound(OfferedDiscountShares(note, decimals).Total(), decimals);
}

CDiscountedFigures ReturnFigures(const CGoodsReturnNote& note, double taxRate, int decimals)
{
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    const double discount = XRound(note.DiscountAmount, decimals);
    // A discount that cannot be placed is refused on saving (CheckReturnCredit); until then
    // the form shows it shared over the goods.
    CTaxClassAmounts shares;
    if (!PlaceReturnDiscount(ReturnDiscountRoom(note, decimals), discount, decimals, &shares))
        shares = ShareBillDiscount(goods, discount, decimals);
    CDiscountedFigures figures;
    figures.taxableNet = XRound(goods.taxable - shares.taxable, decimals);
    figures.exemptNet = XRound(goods.exempt - shares.exempt, decimals);
    figures.zeroRatedNet = XRound(goods.zeroRated - shares.zeroRated, decimals);
    figures.vat = vatIn(figures.taxableNet, taxRate, decimals);
    const CEarlierReturns& earlier = note.Earlier;
    if (goods.taxable > 0 && ClassesTakenToTheLast(note).taxable > 0) {
        // The VAT of all the sale's taxable goods that came back, less what the others carried.
        const double allNet = earlier.beforeTax + earlier.tax + figures.taxableNet;
        const double vat = XRound(vatIn(allNet, taxRate, decimals) - earlier.tax, decimals);
        figures.vat = std::clamp(vat, std::min(0.0, figures.taxableNet), std::max(0.0, figures.taxableNet));
    } else if (goods.taxable > 0 && note.MaxDiscount >= 0) {
        // Nor do the parts before it, rounded each on its own, give back more VAT than the sale holds.
        const double saleNet =
            earlier.saleGoods.taxable - ShareBillDiscount(earlier.saleGoods, note.SaleDiscount, decimals).taxable;
        const double left = XRound(vatIn(saleNet, taxRate, decimals) - earlier.tax, decimals);
        figures.vat = std::clamp(std::min(figures.vat, left), 0.0, std::max(0.0, figures.taxableNet));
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
