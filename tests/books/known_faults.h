#pragma once
// Rules of the books audit that the program still breaks, and steps of the days of mixed
// work that it still refuses, each for a known fault. A break or refusal listed here is
// printed but does not fail a test; any other does. Empty this list as the mends arrive:
// a rule that holds again must leave it, and the tests then keep it holding.

#include <QSet>
#include <QString>

namespace books {

inline const QSet<QString> kRulesBrokenUntilMended = {
};

}  // namespace books
