#pragma once
// A command's menu text in the given texts, as a title or a label: without its mnemonic
// marks and its key (the menu's default text while no menu text is loaded).

#include <QString>

class TextTables;

// Empty for a command without a menu caption.
QString CommandText(const TextTables& texts, int commandId);
