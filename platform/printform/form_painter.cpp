/*
 * Turns layout items and tables into painter calls, converting millimetres to device units.
 * FormPageScale::of is worked out from the painter's device first, and its rect and point then
 * place what DrawFormItem and DrawFormTable draw. Field and cell numbers can be rewritten by
 * FormatFormNumber on the way. The painter's font, pen and brush carry over from one call to the
 * next, so each is set before the drawing that uses it.
 */
#include "platform/printform/form_painter.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <algorithm>

#include "platform/printform/kx_ob_form.h"

namespace {

// The space between a cell's border and its text.
constexpr double kCellPaddingMm = 1.0;

// The width follows the horizontal resolution and is held to at least one device unit, so thin
// rules stay visible on coarse devices: 0.2 mm at 96 dpi is about 0.76 units and becomes 1.
QPen formPen(const FormPageScale& scale, double widthMm, const QColor& color)
{
    QPen pen(color);
    pen.setWidthF(std::max(widthMm * scale.perMmX, 1.0));
    return pen;
}

void drawCellText(QPainter& painter, const QRectF& cell, Qt::Alignment align, bool wrap, const QString& text,
                  double paddingX)
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(paddingX, 0, -paddingX, 0);
    painter.drawText(inner, int(align) | (wrap ? Qt::TextWordWrap : 0), text);
}

}  // namespace

FormPageScale FormPageScale::of(const QPainter& painter, const CFormLayout& layout)
{
    FormPageScale scale;
    const QPaintDevice* device = painter.device();
    scale.perMmX = device->logicalDpiX() / 25.4;
    scale.perMmY = device->logicalDpiY() / 25.4;
    // A paged device puts the painter's zero at the margins it kept, not at the paper's edge. With
    // 10 mm asked and 12 mm kept, origin is -2 mm in device units, so the layout's zero still
    // falls 10 mm from the edge.
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device)) {
        const QMarginsF kept = paged->pageLayout().margins(QPageLayout::Millimeter);
        scale.origin = QPointF((layout.margins.left() - kept.left()) * scale.perMmX,
                               (layout.margins.top() - kept.top()) * scale.perMmY);
    }
    return scale;
}

QRectF FormPageScale::rect(double x, double y, double width, double height) const
{
    return QRectF(origin.x() + x * perMmX, origin.y() + y * perMmY, width * perMmX, height * perMmY);
}

QPointF FormPageScale::point(double x, double y) const
{
    return QPointF(origin.x() + x * perMmX, origin.y() + y * perMmY);
}

QString FormatFormNumber(const QString& value, int decimals)
{
    if (decimals < 0)
        return value;
    QString plain = value.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double number = plain.toDouble(&ok);
    // Blank or non-numeric text goes back untouched, spaces and commas included, so an unanswered
    // field stays empty instead of printing as zero.
    if (!ok || plain.isEmpty())
        return value;
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return grouped.toString(number, 'f', decimals);
}

QFont FormQFont(const FormFont& font)
{
    QFont qfont(font.family);
    qfont.setPointSizeF(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}

void DrawFormItem(QPainter& painter, const FormPageScale& scale, const FormItem& item, const QString& text)
{
    const QRectF area = scale.rect(item.x, item.y, item.width, item.height);
    switch (item.kind) {
    case FormItemKind::Text:
    case FormItemKind::Field:
        if (item.fill.isValid())
            painter.fillRect(area, item.fill);
        if (item.barcode != FormBarcode::None) {
            DrawFormBarcode(painter, area, item.barcode, text, item.color);
            break;
        }
        painter.setFont(FormQFont(item.font));
        painter.setPen(item.color);
        drawCellText(painter, area, item.align, item.wrap, text, 0);
        break;
    case FormItemKind::Line:
        painter.setPen(formPen(scale, item.penWidth, item.color));
        painter.drawLine(area.topLeft(), area.bottomRight());
        break;
    case FormItemKind::Box:
        if (item.fill.isValid())
            painter.fillRect(area, item.fill);
        painter.setPen(formPen(scale, item.penWidth, item.color));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        break;
    case FormItemKind::Picture:
        painter.drawImage(area, item.picture);
        break;
    }
}

void DrawFormTable(QPainter& painter, const FormPageScale& scale, const FormTable& table, const CKXTableItem& filled,
                   int firstRow)
{
    // The last page may hold fewer rows: with 12 per page and 30 filled, firstRow 24 draws rows 24
    // to 29. A firstRow past the filled rows draws none, though captions and grid still appear.
    const int lastRow = std::min(firstRow + table.itemsPerPage, filled.rowCount());
    const double padding = kCellPaddingMm * scale.perMmX;
    const double bodyTop = table.y + table.headerHeight;
    // Sized by itemsPerPage, not by the rows drawn, so the frame keeps its height on a part-filled
    // page.
    const double bodyHeight = table.rowHeight * table.itemsPerPage;

    if (table.headerHeight > 0) {
        painter.setFont(FormQFont(table.headerFont));
        painter.setPen(Qt::black);
        double x = table.x;
        for (const FormColumn& column : table.columns) {
            drawCellText(painter, scale.rect(x, table.y, column.width, table.headerHeight),
                         (column.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, false, column.caption, padding);
            x += column.width;
        }
    }

    painter.setFont(FormQFont(table.font));
    painter.setPen(Qt::black);
    for (int row = firstRow; row < lastRow; ++row) {
        const double y = bodyTop + (row - firstRow) * table.rowHeight;
        double x = table.x;
        for (const FormColumn& column : table.columns) {
            const QString value = FormatFormNumber(filled.value(row, column.variable), column.decimals);
            drawCellText(painter, scale.rect(x, y, column.width, table.rowHeight), column.align, false, value, padding);
            x += column.width;
        }
    }

    if (!table.grid)
        return;
    // The frame round the captions and the body, and a rule between columns down both.
    painter.setPen(formPen(scale, table.penWidth, Qt::black));
    // drawRect also fills with the current brush, which would cover the text already drawn.
    painter.setBrush(Qt::NoBrush);
    const double width = table.width();
    painter.drawRect(scale.rect(table.x, table.y, width, table.headerHeight + bodyHeight));
    if (table.headerHeight > 0)
        painter.drawLine(scale.point(table.x, bodyTop), scale.point(table.x + width, bodyTop));
    double x = table.x;
    // Stops before the last column, whose right edge is the frame. Writing c + 1 also keeps an
    // empty column list from wrapping the unsigned size.
    for (size_t c = 0; c + 1 < table.columns.size(); ++c) {
        x += table.columns[c].width;
        painter.drawLine(scale.point(x, table.y), scale.point(x, bodyTop + bodyHeight));
    }
}
