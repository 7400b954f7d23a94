#pragma once
// Codes as the code columns compare them on both engines.

#include <QString>
#include <QStringView>

// A code's character as the code columns compare it: ASCII letters folded to lower case.
constexpr char16_t FoldedCodeChar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The code with ASCII letters folded to lower case: two codes the columns hold alike fold
// to the same text.
QString FoldedCode(const QString& code);

// Whether two codes are alike as the code columns compare them, without folding copies.
inline bool SameCode(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (FoldedCodeChar(a[i].unicode()) != FoldedCodeChar(b[i].unicode()))
            return false;
    return true;
}
