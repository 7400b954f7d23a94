#pragma once
// Texts of the program's shipped text source (":/texts") for rows the sample company
// stores. The sample is a Thai shop, so its rows carry the Thai texts whatever language
// this workstation shows.

#include <QString>

// The Thai text of key (letter case aside) into text; false, with the reason, when the
// source cannot be read or has no such key.
bool ReadShippedThaiText(const QString& key, QString& text, QString* error);
