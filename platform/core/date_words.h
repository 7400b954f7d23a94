#pragma once
// Dates as printed documents write them out: the day, the month's full name and the year.

#include <QString>

// "14 ธันวาคม 2569" when thai is nonzero, "14 December 2026" otherwise. The year is
// written as given: a caller wanting the Buddhist era adds 543 itself. A month outside
// 1 to 12 or a day outside 1 to 31 gives an empty text.
QString XGetDateWord(int year, int month, int day, int thai);
