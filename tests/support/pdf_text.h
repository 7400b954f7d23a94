#pragma once
// Reading a printed PDF back as text (pdftotext from poppler-utils), to check what a job
// printed.

#include <QString>
#include <QStringList>

// The text of each page of the PDF at path; empty when pdftotext fails.
QStringList PdfPageTexts(const QString& path);

// Thai text as it reads back from a PDF: the PDF holds the font's shaped glyphs, and the
// tone marks that shaping moved (and the sara am it split in two) lose their letters on
// the way back or read as the font's private letters, and may leave a gap. Compare both
// sides through this: it drops the tone marks, the private letters and every space.
QString PdfComparable(const QString& text);
