#pragma once
// What the customer display receives for a line of text: it has two lines of 20
// characters and takes its texts as code page 874 bytes.

#include <QByteArray>
#include <QString>

inline constexpr int kDisplayColumns = 20;

// One text centred on line 0 (upper) or any other line (lower): cut to 20 characters,
// else (20 - n)/2 spaces in front and, with m the length then, (20 - m)/2 behind. After
// the cursor bytes of the line (0x0B, or 0x1F 0x42).
QByteArray DisplayLineBytes(int line, const QString& text);

// A label at the left and a value at the right of one line. Mode not 0: the label
// trimmed on the right, the value on the left, spaces between them to 20 characters;
// when both do not fit, the first 10 of the label and the last 10 of the value (or the
// last 20 of a value alone, the first 20 of a label alone); after 0x0B for line 0, 0x0A
// otherwise. Mode 0: the cursor to column 21 - (length of the value) of the line, then
// the label and the value.
QByteArray DisplayLabelValueBytes(int line, const QString& label, const QString& value, int mode);
