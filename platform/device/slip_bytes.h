#pragma once
// Small byte-text helpers of the receipt engine, which works on code page 874 bytes.

#include <QByteArray>
#include <QString>

// A text of the database or the settings as the engine works on it: code page 874 with
// the punctuation in 0x80-0x9F made plain (those bytes are composed Thai marks to it).
QByteArray SlipBytes(const QString& text);
// A template file's bytes the same way: read as UTF-8 when they are valid UTF-8, else
// taken as code page 874 as they stand.
QByteArray TemplateBytes(const QByteArray& file);
// The text without blanks, tabs and line ends at its end.
QByteArray TrimmedRight(const QByteArray& text);
// ASCII letters upper-cased; Thai bytes stay as they are.
QByteArray UpperAscii(QByteArray text);
// Trimmed on both sides and upper-cased (ASCII).
QByteArray TrimmedUpper(const QByteArray& text);
// The integer a text starts with (after blanks, with an optional sign); 0 without figures.
int LeadingInteger(const QByteArray& text);
