#pragma once
// Codes that a reader cannot tell apart: the same text once the compatibility forms are
// unfolded ("ＳＡ" is "SA", the Kelvin sign is "K"), letter case is folded, invisible
// characters (a zero-width space, a joiner, a variation selector) are dropped and the
// Cyrillic and Greek letters that look like Latin ones are read as those ("SА" with a
// Cyrillic А is "SA").

#include <QString>

// The code as a reader sees it; two codes that look alike give the same text.
QString LookAlikeFolded(const QString& code);
