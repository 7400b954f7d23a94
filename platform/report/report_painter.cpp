/*
 * Paints report pages in points and finds the cell under a point, with one geometry for both.
 * PaintReportPage() draws the header and then the page's rows, each placed by rowTop().
 * BandColumnSpans() gives the column edges that captions, cells and ReportCellAt() share, so a
 * change there moves what is drawn and what is hit together. Fonts arrive at their kept, doubled
 * size and go through useFont() before text is drawn. PaintReportPages() adds the scale from
 * points to device dots.
 */
#include "platform/report/report_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <algorithm>

#include "platform/core/list_columns.h"
#include "platform/core/ui_texts.h"

namespace {

constexpr qreal kPointsPerPixel = 0.75;  // column widths are screen pixels at 96 per inch
constexpr qreal kCellPadding = 2.0;
const QColor kLinkColour(0, 0, 200);
const QColor kSelectionColour(200, 220, 255);

qreal rowTop(const CReportPageLayout& layout, int indexOnPage)
{
    return layout.printArea().top() + layout.headerHeight() + indexOnPage * layout.rowHeight();
}

// Pages are drawn in points; a font's size is in points of the device, which the
// painter's scale would enlarge once more. The report keeps its fonts at twice the size
// drawn.
void useFont(QPainter& painter, const QFont& font)
{
    QFont scaled = font;
    // On a 96 dpi device a font kept at 18 points is drawn at 9, set here as 6.75; the device
    // turns that back into 9 units, which are points once the painter's scale applies.
    scaled.setPointSizeF(DrawnPoints(font) * 72.0 / painter.device()->logicalDpiY());
    painter.setFont(scaled);
}

// The share of its font's size a text of the width is drawn at in a cell of the width
// (both in points): all of it when it fits, less to fit.
qreal shareToFit(qreal textWidth, qreal cellWidth)
{
    // Drawn smaller, a text keeps a little room: the size chosen is not the size hinted.
    constexpr qreal kShrinkRoom = 0.96;
    // A 50-point cell leaves 0.96 * 46 = 44.16, so a text 60 wide gets a share of 0.736. A cell of
    // 4 points or less has no room, and 1.0 then keeps the font size from becoming zero or
    // negative.
    const qreal room = kShrinkRoom * (cellWidth - 2 * kCellPadding);
    return textWidth <= room || room <= 0 ? 1.0 : room / textWidth;
}

// A text wider than its cell is drawn in a smaller size of its font, so no caption, name
// or figure is cut.
void drawText(QPainter& painter, const QRectF& rect, Qt::Alignment align, const QString& text)
{
    const QRectF inner = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const int flags = int(align | Qt::AlignVCenter);
    const qreal share =
        shareToFit(QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text), rect.width());
    if (share >= 1.0) {
        painter.drawText(inner, flags, text);
        return;
    }
    const QFont font = painter.font();
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * share);
    painter.setFont(smaller);
    painter.drawText(inner, flags, text);
    // Without this the next cell would start from the reduced size and shrink further.
    painter.setFont(font);
}

void paintHeader(QPainter& painter, const CReportModel& model, const CReportPageLayout& layout,
                 const ReportHeading& heading, int page)
{
    const QRectF area = layout.printArea();
    qreal y = area.top();
    useFont(painter, layout.fonts().company);
    drawText(painter, QRectF(area.left(), y, area.width(), layout.companyHeight()), Qt::AlignHCenter, heading.company);
    y += layout.companyHeight();
    useFont(painter, layout.fonts().reportName);
    drawText(painter, QRectF(area.left(), y, area.width(), layout.titleHeight()), Qt::AlignHCenter, heading.title);
    y += layout.titleHeight();
    useFont(painter, layout.fonts().normal);
    const QRectF info(area.left(), y, area.width(), layout.infoHeight());
    if (heading.showDate)
        drawText(painter, info, Qt::AlignLeft, heading.date);
    drawText(painter, info, Qt::AlignHCenter, heading.remark);
    if (heading.showPageNumbers)
        drawText(painter, info, Qt::AlignRight, ReportPageText(page + 1, model.pageCount()));
    y += layout.infoHeight();
    useFont(painter, layout.fonts().column);
    // One caption line per band of the model. The layout counted its own bandCount into the header
    // height, so the two numbers have to agree, or the rows overlap the captions or leave a gap.
    for (const ReportBand& band : model.bands()) {
        const auto spans = BandColumnSpans(band, layout);
        for (size_t c = 0; c < spans.size(); ++c)
            drawText(painter, QRectF(spans[c].left, y, spans[c].width, layout.captionHeight()),
                     AlignmentOf(band.columns[c].align), band.columns[c].caption);
        y += layout.captionHeight();
    }
    painter.drawLine(QPointF(area.left(), y + 1), QPointF(area.right(), y + 1));
}

void paintRow(QPainter& painter, const CReportModel& model, const CReportPageLayout& layout,
              const ReportHeading& heading, int row, qreal top, const ReportPaintOptions& options)
{
    const ReportRowInfo info = model.rowInfo(row);
    const qreal height = layout.rowHeight();
    const QRectF area = layout.printArea();
    // Filled before the text, so the text stays visible. Rows count from 0, so the default range
    // of -1 to -1 matches none.
    if (row >= options.selectionFirst && row <= options.selectionLast)
        painter.fillRect(QRectF(area.left(), top, area.width(), height), kSelectionColour);
    QFont font = info.free ? layout.fonts().normal : layout.fonts().detail;
    font.setBold(info.bold);
    useFont(painter, font);
    if (info.free) {
        for (int piece = 0; piece < model.cellCount(row); ++piece) {
            const qreal left = area.left() + model.freePosition(row, piece) * kPointsPerPixel;
            drawText(painter, QRectF(left, top, area.right() - left, height), Qt::AlignLeft,
                     model.cell(row, piece).toString());
        }
        return;
    }
    const ReportBand* band = model.bandOfLevel(info.level);
    if (!band)
        return;
    const auto spans = BandColumnSpans(*band, layout);
    const QPen pen = painter.pen();
    for (size_t c = 0; c < spans.size(); ++c) {
        const QRectF rect(spans[c].left, top, spans[c].width, height);
        const bool link = options.links && model.isLink(row, int(c));
        if (link) {
            QFont linkFont = font;
            linkFont.setUnderline(true);
            // Starts again from the kept font: useFont() on the painter's current font would halve
            // and scale it a second time.
            useFont(painter, linkFont);
            painter.setPen(kLinkColour);
        } else if (band->columns[c].colour.isValid()) {
            painter.setPen(band->columns[c].colour);
        }
        drawText(painter, rect, AlignmentOf(band->columns[c].align), model.cell(row, int(c)).toString());
        if (link)
            useFont(painter, font);
        // Put back before the vertical line is drawn, so a link or column colour reaches neither
        // the lines nor the cells after it.
        painter.setPen(pen);
        if (heading.verticalLines)
            painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    if (info.summary && !spans.empty())
        painter.drawLine(QPointF(spans.front().left, top), QPointF(spans.back().left + spans.back().width, top));
}

}  // namespace

std::vector<ColumnSpan> BandColumnSpans(const ReportBand& band, const CReportPageLayout& layout)
{
    const QRectF area = layout.printArea();
    // The indent counts toward the width and is scaled with the columns. With 960 pixels in a
    // 527-point area, 720 points do not fit, so the scale drops from 0.75 to about 0.549 and a
    // 100-pixel column gets 54.9 points.
    qreal total = band.indent;
    for (const ReportColumn& column : band.columns)
        total += column.width;
    // A band wider than the page is drawn narrower, never cut off at the right.
    qreal scale = kPointsPerPixel;
    if (total * scale > area.width() && total > 0)
        scale = area.width() / total;
    std::vector<ColumnSpan> spans;
    spans.reserve(band.columns.size());
    qreal left = area.left() + band.indent * scale;
    for (const ReportColumn& column : band.columns) {
        spans.push_back(ColumnSpan{left, column.width * scale});
        left += column.width * scale;
    }
    return spans;
}

qreal ReportTextShare(const QFont& font, const QString& text, qreal cellWidth)
{
    // Measured as a page is drawn: in points, the font at the size it is drawn.
    static const QImage points = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 72 dots per inch is 2835 dots per metre, so one pixel of this image is one point and the
        // measured width compares directly with cellWidth.
        const int dotsPerMetre = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    QFont drawn = font;
    drawn.setPointSizeF(DrawnPoints(font) * 72.0 / points.logicalDpiY());
    return shareToFit(QFontMetricsF(drawn, &points).horizontalAdvance(text), cellWidth);
}

QString ReportPageText(int page, int pageCount)
{
    return UiText(QStringLiteral("REPORT_PAGE_OF"), QStringLiteral("Page %1 / %2")).arg(page).arg(pageCount);
}

void PaintReportPage(QPainter& painter, const CReportModel& model, const CReportPageLayout& layout,
                     const ReportHeading& heading, int page, const ReportPaintOptions& options)
{
    paintHeader(painter, model, layout, heading, page);
    // end is one past the last row. Subtracting first makes the place relative to the page: row
    // 103 of a page starting at 100 is drawn at index 3.
    const int first = model.pageFirstRow(page);
    const int end = model.pageEndRow(page);
    for (int row = first; row < end; ++row)
        paintRow(painter, model, layout, heading, row, rowTop(layout, row - first), options);
}

ReportCellHit ReportCellAt(const CReportModel& model, const CReportPageLayout& layout, int page, QPointF point)
{
    ReportCellHit hit;
    const qreal top = rowTop(layout, 0);
    // Points above the rows are turned away first, because the cast below cuts toward zero and
    // would put a point just above the first row into it.
    if (page < 0 || page >= model.pageCount() || point.y() < top)
        return hit;
    const int row = model.pageFirstRow(page) + int((point.y() - top) / layout.rowHeight());
    if (row >= model.pageEndRow(page))
        return hit;
    // Set before the column is looked for, so a free row, or a point beside the columns, still
    // reports its row.
    hit.row = row;
    const ReportRowInfo info = model.rowInfo(row);
    const ReportBand* band = model.bandOfLevel(info.level);
    if (info.free || !band)
        return hit;
    const auto spans = BandColumnSpans(*band, layout);
    for (size_t c = 0; c < spans.size(); ++c)
        if (point.x() >= spans[c].left && point.x() < spans[c].left + spans[c].width)
            hit.column = int(c);
    return hit;
}

bool PaintReportPages(QPagedPaintDevice& device, const CReportModel& model, const CReportPageLayout& layout,
                      const ReportHeading& heading, int first, int last)
{
    QPageLayout page = layout.pageLayout();
    page.setMinimumMargins(QMarginsF());
    // printArea() already allows for the margins, measured from the sheet's corner; device margins
    // would shift the page by them a second time.
    page.setMargins(QMarginsF());
    device.setPageLayout(page);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = device.logicalDpiX() / 72.0;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            device.newPage();
        // scale() multiplies onto the current transform: at 1200 dpi it is 16.67, and without the
        // restore the second page would be enlarged by the square of that.
        painter.save();
        painter.scale(scale, scale);
        PaintReportPage(painter, model, layout, heading, p);
        painter.restore();
    }
    return painter.end();
}
