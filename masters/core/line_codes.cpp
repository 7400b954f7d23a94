/*
 * Pairwise scans over a list of codes, all resting on SameCode, so an empty line matches nothing,
 * not even another empty line.
 */
#include "line_codes.h"

bool SameCode(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

int FindLineWithCode(const QStringList& codes, const QString& code, int skipLine)
{
    for (int line = 0; line < codes.size(); ++line)
        if (line != skipLine && SameCode(codes[line], code))
            return line;
    return -1;
}

int FindRepeatedCode(const QStringList& codes)
{
    for (int first = 0; first < codes.size(); ++first)
        for (int later = first + 1; later < codes.size(); ++later)
            if (SameCode(codes[first], codes[later]))
                return later;
    return -1;
}
