#pragma once
// Codes as the code columns compare them on both engines.

#include <QString>

// A code's character as the code columns compare it: ASCII letters folded to lower case.
constexpr char16_t FoldedCodeChar(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The code with ASCII letters folded to lower case: two codes the columns hold alike fold
// to the same text.
QString FoldedCode(const QString& code);
