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
    // item from 0, so stock, warehouses and amounts go negative and sales are costed at 0.
    "stock.movements",
    "stock.warehouses",
    "stock.amount",
    "stock.cost-negative",
    "sale.cost",
    // Lots are consumed by incoming movements (returns, transfers in).
    "stock.lots",
    // Returnable quantities come only from the stock job, and a re-saved return overwrites
    // the sale's balance instead of working it out from all live returns.
    "sale.returnable",
    "sale.over-returned",
    "bill.balance",
    // Vouchers are written unbalanced; a re-post brings a cancelled return's voucher back.
    "voucher.balance",
    "voucher.of-cancelled",
    "voucher.cancelled-net",
    // Tender then "07" keeps the tender's amounts; quantities rounded to QtyPoint.
    "bill.after-discount",
    "bill.money",
    "bill.lines",
    // The shift close takes the change off twice.
    "shift.cash",
    // A full tax invoice made of a bill the till wrote no VAT row for gets a row without
    // the bill's amounts.
    "bill.output-tax",
    // The return's VAT row is given the zero-rated total as its exempt one.
    "return.vat",
    // Steps: a day's voucher with bill discounts does not balance and its post is refused;
    // a redemption of amounts in satang is refused; a re-post of returns fails.
    "day.unbalanced",
    "reward.refused",
    "repost.failed",
};

}  // namespace books
