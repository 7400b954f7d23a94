#pragma once
// Codes typed into the lines of a master grid are keys of their table, which compares
// them without regard to letter case: "a01" and "A01" are one code. An empty code is
// nobody's and never repeats another.

#include <QString>
#include <QStringList>

// True when both are the same non-empty code.
bool SameCode(const QString& a, const QString& b);
// The line, other than skipLine, that holds the code; -1 when none does.
int FindLineWithCode(const QStringList& codes, const QString& code, int skipLine = -1);
// The later line of the first pair of lines with the same code (pairs ordered by their
// earlier line); -1 when every code is different.
int FindRepeatedCode(const QStringList& codes);
