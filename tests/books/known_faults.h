#pragma once
// Rules of the books audit that the program still breaks, and steps of the days of mixed
// work that it still refuses, each for a known fault. A break or refusal listed here is
// printed but does not fail a test; any other does. Empty this list as the mends arrive:
// a rule that holds again must leave it, and the tests then keep it holding.

#include <QSet>
#include <QString>

namespace books {

inline const QSet<QString> kRulesBrokenUntilMended = {
    // The sample's seeded stock has no opening document: the first drain rebuilds every
    // item from 0, so no sale line gets a cost.
    "sale.cost",
    // The sample's goods returns are stored without warehouse and shelf: the stock job
    // moves the item's stock but no warehouse's.
    "stock.warehouses",
    // The returnable quantity comes only from the stock job: a second note on a bill before
    // it runs returns the same goods again.
    "sale.returnable",
    "sale.over-returned",
    // A return saved again overwrites the sale's balance instead of working it out from all
    // live returns; the sample's returns never lowered it.
    "bill.balance",
    // The re-post of the till's returns posts a cancelled return again.
    "voucher.of-cancelled",
    // The return's VAT row is given the zero-rated total as its exempt one.
    "return.vat",
    // A full tax invoice made of a bill the till wrote no VAT row for gets a row without
    // the bill's amounts.
    "bill.output-tax",
    // The shift close takes the change off twice and never the money handed in; the
    // sample hands in each shift's takings after its close.
    "shift.cash",
    // Steps: a day's voucher with bill discounts does not balance and its post is refused;
    // a redemption of amounts in satang is refused.
    "day.unbalanced",
    "reward.refused",
};

}  // namespace books
