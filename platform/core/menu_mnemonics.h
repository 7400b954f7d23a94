#pragma once
// Menu texts shown outside a menu (window and report titles, lists of commands).

#include <QString>

// The text without its mnemonic marks: an "&" marks the letter after it and goes, "&&"
// stands for one "&", and an "&" at the end goes.
QString WithoutMnemonics(const QString& text);

// A title taken from a menu text or a caption: without the mnemonic marks and without a
// trailing colon.
QString PlainTitle(const QString& text);
