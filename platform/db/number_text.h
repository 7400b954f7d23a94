#pragma once
// Numbers as the rowset gives them: rounded half away from zero at a number of decimals,
// and written with the C locale's '.' whatever the user's locale is.

#include <QString>

namespace zoledb {

// Rounds half away from zero at the given decimals (negative: to tens, hundreds, ...).
// The value is first taken at 15 significant digits, so a value such as 2.675, stored
// in binary as 2.67499999..., rounds as written: 2.68. The program's one rounding rule:
// XRound and the amount helpers call it.
double roundHalfAway(double value, int decimals);
// "%.*f" (C locale) of the rounded value; negative zero is written as zero.
QString fixedText(double value, int decimals);

}  // namespace zoledb
