#pragma once
// What a save dialog's answer stands for. The type the user chose in the dialog decides
// the file's type: a name typed without that type's extension gets it, so "cashier-daily"
// saved as "CSV (*.csv)" is "cashier-daily.csv" and never a file of another type. A file
// of that name is replaced only once the user agreed, asked in the user's language.

#include <QString>

// The path with the chosen filter's first extension added unless it already ends with
// one of the filter's extensions; a filter of any name ("*", "*.*" or none) adds nothing.
// A filter is written as the file dialogs take it: "CSV (*.csv)" or "*.txt *.csv".
QString PathOfChosenType(const QString& path, const QString& chosenFilter);

// True when nothing is at the path, or the user agreed to replace the file there.
bool MayWriteOver(const QString& path);

// The path a save dialog offers: a file in the folder named after what the user knows the
// thing by (a report's title, a company's name), the characters no file name may hold
// (path separators, the reserved characters of the shared drives, control characters)
// each made "_", with the extension. A name that leaves nothing offers the folder alone.
QString OfferedFilePath(const QString& folder, const QString& name, const QString& extension);
