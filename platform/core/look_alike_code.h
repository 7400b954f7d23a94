#pragma once
// Codes that a reader cannot tell apart: the same text once the compatibility forms are
// unfolded ("ＳＡ" is "SA", the Kelvin sign is "K"), letter case is folded, characters
// that show nothing (a zero-width space, a joiner, a variation selector, a tag
// character) are dropped, and every character that looks like another is read as that
// one, by Unicode's confusable skeletons (UTS #39, as ICU's spoof checker computes
// them): "SА" with a Cyrillic А, Cherokee "ᏚᎪ" and Lisu "ꓢꓮ" are all "SA". A small
// capital reads as its capital ("Sᴀ" is "SA"), which the skeletons leave as it is.

#include <QString>

// The code as a reader sees it; two codes that look alike give the same text.
QString LookAlikeFolded(const QString& code);
