#pragma once
// Codes as the code columns compare them on both engines.

#include <QString>

// The code with ASCII letters folded to lower case: two codes the columns hold alike fold
// to the same text.
QString FoldedCode(const QString& code);
