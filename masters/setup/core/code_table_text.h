#pragma once
// The tab-separated text file of a code table: a header line ("CODE\tNAME" when written,
// anything when read), then one line per row, the code, one tab, and the name (which may
// hold further tabs). Written in UTF-8 with CRLF line ends; read as UTF-8 (a byte-order
// mark skipped) or, when the bytes are no UTF-8, as Thai code page 874, the way older
// Thai Windows programs save text. Every line is read whole, the last one also without a
// line end, and its line end is not part of the name.

#include <QList>
#include <QString>

#include "masters/setup/core/code_tables.h"

// False when the file could not be written.
bool ExportCodeText(const QString& path, const QList<CCodeLine>& lines);
// The rows of the file as new lines (no RowOrder); a line without a tab is skipped.
// False when the file could not be read.
bool ImportCodeText(const QString& path, QList<CCodeLine>& lines);
