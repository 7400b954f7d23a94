#pragma once
// The texts of the keys a report frame writes ("SUM", "LIST", condition keys), asked for
// through a function so the frame's logic runs without the program's text tables.

#include <QString>
#include <functional>

using ReportKeyText = std::function<QString(const QString& key)>;

// The program's texts in the user's language.
ReportKeyText AppKeyText();
