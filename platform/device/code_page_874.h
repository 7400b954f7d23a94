#pragma once
// The Thai code page 874 that receipt printers and customer displays take: TIS-620 in
// 0xA1-0xFB (with 0xA0 a no-break space) and the Windows punctuation in 0x80-0x9F.

#include <QByteArray>
#include <QString>

// The text in code page 874; a character the code page lacks becomes '?'.
QByteArray ToCodePage874(const QString& text);
// The bytes read as code page 874; a byte the code page leaves unassigned becomes '?'.
QString FromCodePage874(const QByteArray& bytes);
// Replaces every byte in 0x80-0x9F by its ASCII look-alike (quotes, dashes, "...",
// "EUR"; '?' for the unassigned ones). The receipt engine uses 0x80-0x94 for composed
// Thai marks, so texts are cleaned before they are composed.
QByteArray PlainPunctuation874(const QByteArray& bytes);
