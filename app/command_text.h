#pragma once
// A command's menu text in the loaded language, as a title or a label: without its
// mnemonic marks and its key.

#include <QString>

// Empty for a command without a menu caption.
QString CommandText(int commandId);
