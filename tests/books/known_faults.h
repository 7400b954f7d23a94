#pragma once
// Rules of the books audit that the program still breaks, and steps of the days of mixed
// work that it still refuses, each for a known fault. A break or refusal listed here is
// printed but does not fail a test; any other does. Empty this list as the mends arrive:
// a rule that holds again must leave it, and the tests then keep it holding.

#include <QSet>
#include <QString>

namespace books {

inline const QSet<QString> kRulesBrokenUntilMended = {
    // The sample's goods returns are stored as rows of their own, without lowering their
    // sales' balances.
    "bill.balance",
    // Step: a day's voucher with bill discounts does not balance and its post is refused.
    "day.unbalanced",
};

}  // namespace books
