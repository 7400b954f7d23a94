/*
 * Builds icons from whole pictures or from cells of a strip. A null icon from StripCell means that
 * there is no such cell, and IconFromStrip then turns to the fallback.
 */
#include "platform/ui/icon_file.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QStyle>

namespace {

QIcon orDefault(const QIcon& fallback) { return fallback.isNull() ? DefaultIcon() : fallback; }

}  // namespace

QIcon DefaultIcon() { return QApplication::style()->standardIcon(QStyle::SP_FileIcon); }

QIcon IconFromFile(const QString& path, const QIcon& fallback)
{
    const QPixmap picture(path);
    return picture.isNull() ? orDefault(fallback) : QIcon(picture);
}

QIcon StripCell(const QImage& strip, int index, int cellWidth, const QColor& mask)
{
    // The cell must end inside the strip: in one 64 pixels wide with cells of 16, index 3 ends at
    // 64 and is cut out, while index 4 would end at 80 and gives a null icon.
    if (strip.isNull() || index < 0 || cellWidth <= 0 || (index + 1) * cellWidth > strip.width())
        return {};
    QPixmap cell = QPixmap::fromImage(strip.copy(index * cellWidth, 0, cellWidth, strip.height()));
    cell.setMask(cell.createMaskFromColor(mask, Qt::MaskInColor));
    return QIcon(cell);
}

QIcon IconFromStrip(const QString& path, int index, int cellWidth, const QColor& mask, const QIcon& fallback)
{
    const QIcon cell = StripCell(QImage(path), index, cellWidth, mask);
    return cell.isNull() ? orDefault(fallback) : cell;
}
