#pragma once
// The program's texts for a benchmark, loaded as the program loads them at start-up: the
// text database built in a folder from the text source the program ships, read into the
// tables in one language. A benchmark whose work formats texts ("%1" and its arguments)
// then formats the words a user sees, not keys without their placeholders.

#include <QString>

class TextTables;

// False, with the reason on stderr, when the text database cannot be built or read.
bool LoadProgramTexts(TextTables& texts, const QString& dataFolder, int languageIndex);
