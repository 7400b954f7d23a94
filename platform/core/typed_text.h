#pragma once
// Text the user typed or pasted, as it may be kept: without control characters (NUL,
// escape, the C1 controls, ...), which no field means to hold and which PostgreSQL
// refuses in a statement (NUL) or a printer would obey. A text of several lines keeps its
// line breaks and tabs.

#include <QString>

QString TypedText(const QString& text);           // one line: every control character goes
QString TypedMultiLineText(const QString& text);  // "\n", "\r" and "\t" stay

// Where a typed text is kept as it is: false, after telling the user which field holds
// it, for a text with a NUL character, which no field can keep on every engine.
bool AcceptTypedText(const QString& text, const QString& fieldName);
