#pragma once
// The list that the list dialog shows: rows its caller prepared as texts, cells cut at
// tab characters, and the same list written to a tab-separated text file.

#include <QString>
#include <QStringList>

// The pieces of a text between tab characters, empty pieces kept; an empty text has none.
QStringList CutAtTabs(const QString& text);

// The export: the column titles cut at tabs and joined by tabs, then one line per row
// with its first fieldCount cells (a missing one empty), each line ended by CR LF; UTF-8
// with a byte-order mark, so that Thai letters read right in a spreadsheet.
QByteArray PosInfoExportBytes(const QString& columnTitles, const QStringList& rows, int fieldCount);
// Writes the export to path whole, or leaves an existing file as it was and says why.
bool ExportPosInfo(const QString& path, const QString& columnTitles, const QStringList& rows, int fieldCount,
                   QString* error);
