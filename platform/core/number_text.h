#pragma once
// Numbers as the controls show and read them: C-locale figures, "," between thousands.

#include <QString>

// Decimals value that stands for "as many as the number needs" (up to six).
constexpr int kFreeDecimals = 999;

// The number rounded (XRound) to the decimals, with "," between thousands when asked;
// kFreeDecimals writes up to six decimals without trailing zeros. A negative number
// begins with "-".
QString FormatNumber(double value, int decimals, bool thousands);
