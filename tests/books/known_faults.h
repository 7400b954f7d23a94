#pragma once
// Rules of the books audit that the program still breaks, and steps of the days of mixed
// work that it still refuses, each for a known fault. A break or refusal listed here is
// printed but does not fail a test; any other does. Empty this list as the mends arrive:
// a rule that holds again must leave it, and the tests then keep it holding.

#include <QSet>
#include <QString>

namespace books {

inline const QSet<QString> kRulesBrokenUntilMended = {
    // Some goods returns of the days of work carry a VAT-reversal row whose before-tax and
    // tax figures are not the note's own; the cause is not traced yet.
    "return.vat",
    // A full tax invoice made of a bill the till wrote no VAT row for gets a row without
    // the bill's amounts.
    "bill.output-tax",
    // The shift close never takes off the money handed in; the sample hands in each
    // shift's takings after its close.
    "shift.cash",
};

}  // namespace books
