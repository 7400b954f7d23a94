#pragma once
// Numbers as the rowset gives them: rounded half away from zero at a number of decimals,
// and written with the C locale's '.' whatever the user's locale is.

#include <QString>

namespace zoledb {

// Rounds half away from zero. A value a hair below the half only through binary
// representation (2.675 is stored as 2.67499999...) counts as the half.
double roundHalfAway(double value, int decimals);
// "%.*f" (C locale) of the rounded value; negative zero is written as zero.
QString fixedText(double value, int decimals);

}  // namespace zoledb
