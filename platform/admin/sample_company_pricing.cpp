/*
 * Finds the unit price and discount word of a sale line and does the satang arithmetic that turns
 * them into amounts. The lookup tries item promotions, then group promotions, then the price list,
 * collecting discount words on the way. The word it returns is text that AfterDiscountWord later
 * applies to a gross amount from LineGross. Nothing is stored between calls, so a result depends
 * on the arguments alone.
 */
#include "sample_company_pricing.h"

#include <QStringList>

namespace {

// Compares codes as text with both ends included, so "10" sorts before "9".
bool inRange(const QString& value, const QString& from, const QString& to)
{
    return from.compare(value, Qt::CaseInsensitive) <= 0 && value.compare(to, Qt::CaseInsensitive) <= 0;
}

// Quantity and date limits are inclusive. If either end of the customer group range is empty, the
// promotion is open to all groups.
bool applies(const SamplePromotion& p, double qty, const QDate& day, const QString& customerGroup)
{
    const bool everyCustomer = p.fromCustomerGroup.isEmpty() || p.toCustomerGroup.isEmpty();
    return p.fromQty <= qty && qty <= p.toQty && p.fromDate <= day && day <= p.toDate &&
           (everyCustomer || inRange(customerGroup, p.fromCustomerGroup, p.toCustomerGroup));
}

// A promotion's word goes before the words the line has already.
void joinWord(QString& word, const QString& promotionWord)
{
    // Steps are applied from left to right, so the promotion's come first: "10%" joined to "5%"
    // gives "10%,5%".
    if (!promotionWord.isEmpty())
        word = word.isEmpty() ? promotionWord : promotionWord + QLatin1Char(',') + word;
}

// The first match wins, so list order sets the priority. The pointer leads into the list and is
// good only while that is unchanged.
const SamplePromotion* firstPromotion(const std::vector<SamplePromotion>& list,
                                      bool (*covers)(const SamplePromotion&, const SampleItem&, const QString&),
                                      const SampleItem& item, const QString& unitCode, double qty, const QDate& day,
                                      const QString& customerGroup)
{
    for (const SamplePromotion& p : list)
        if (covers(p, item, unitCode) && applies(p, qty, day, customerGroup))
            return &p;
    return nullptr;
}

bool coversUnit(const SamplePromotion& p, const SampleItem& item, const QString& unitCode)
{
    return p.itemCode.compare(item.code, Qt::CaseInsensitive) == 0 &&
           p.unitCode.compare(unitCode, Qt::CaseInsensitive) == 0;
}

// The unit is ignored: a group promotion covers an item in whatever unit it is sold.
bool coversGroup(const SamplePromotion& p, const SampleItem& item, const QString&)
{
    return inRange(item.groupCode, p.fromItemGroup, p.toItemGroup);
}

}  // namespace

namespace {

// Half away from zero; the nudge keeps a half that binary fractions store as x.4999...
// from rounding down.
Satang roundSatang(double satang) { return satang < 0 ? -qRound64(-satang + 1e-7) : qRound64(satang + 1e-7); }

}  // namespace

Satang PercentOf(Satang amount, double percent) { return roundSatang(double(amount) * percent / 100.0); }

// For example, 107.00 at 7% holds 7.00 of VAT.
Satang VatIncluded(Satang amount, double rate) { return roundSatang(double(amount) * rate / (100.0 + rate)); }

Satang LineGross(double price, double qty)
{
    // Works in whole hundredths: 12.50 x 1.25 is 1250 x 125 / 100 = 1562.5, rounded to 1563
    // satang.
    return roundSatang(double(toSatang(price)) * double(qRound64(qty * 100.0)) / 100.0);
}

Satang AfterDiscountWord(Satang amount, const QString& word)
{
    // Order matters: "10%,5" takes 100.00 to 90.00 and then 85.00, while "5,10%" ends at 85.50. A
    // step that is not a number counts as zero.
    for (const QString& rawStep : word.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString step = rawStep.trimmed();
        if (step.endsWith(QLatin1Char('%')))
            amount -= PercentOf(amount, step.chopped(1).toDouble());
        else
            amount -= toSatang(step.toDouble());
    }
    return amount;
}

SamplePrice LookupSamplePrice(const SampleCatalogue& catalogue, const SampleItem& item, const QString& unitCode,
                              double qty, const QDate& day, const SampleCustomer& customer)
{
    SamplePrice result;
    if (catalogue.memberMode && item.memberDiscount && customer.isMemberOn(day))
        result.discountWord = catalogue.memberDiscountWord;
    for (const auto* list : {&catalogue.promotionPrices, &catalogue.promotionGroups}) {
        const SamplePromotion* p = firstPromotion(*list, list == &catalogue.promotionPrices ? coversUnit : coversGroup,
                                                  item, unitCode, qty, day, customer.groupCode);
        if (!p)
            continue;
        // A promotion with price 0 still leaves its discount word and the promotion flag, and the
        // search goes on for a price.
        result.price = p->price;
        result.promotion = true;
        joinWord(result.discountWord, p->discountWord);
        if (result.price > 0)
            return result;
    }
    for (const SamplePriceRange& range : catalogue.priceList) {
        if (range.itemCode.compare(item.code, Qt::CaseInsensitive) == 0 &&
            range.unitCode.compare(unitCode, Qt::CaseInsensitive) == 0 && range.fromQty <= qty && qty <= range.toQty) {
            // If no range fits, the price stays 0.
            result.price = range.prices[size_t(customer.priceLevel - 1)];
            break;
        }
    }
    return result;
}
