#pragma once
// Icons read from picture files: a whole file, or one cell of a strip of equal cells (a
// toolbar's pictures side by side). A file that is missing or is no picture gives the
// fallback, and without one the default icon, so a button never loses its face.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// The icon of a picture whose file is gone.
QIcon DefaultIcon();
// The picture in the file as an icon; the fallback (the default icon when it is null)
// when the file cannot be read.
QIcon IconFromFile(const QString& path, const QIcon& fallback = {});
// Cell `index` of a strip already read, with the pixels of the mask colour made
// transparent; null when the strip ends before that cell.
QIcon StripCell(const QImage& strip, int index, int cellWidth, const QColor& mask);
// Cell `index` of a strip of cells `cellWidth` wide, with the pixels of the mask colour
// made transparent; the fallback (or the default icon) when the file cannot be read or
// ends before that cell.
QIcon IconFromStrip(const QString& path, int index, int cellWidth, const QColor& mask, const QIcon& fallback = {});
