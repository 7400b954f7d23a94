/*
 * Shows one report page scaled to the width of the viewport and handles paging, row selection,
 * search and copying. Page positions are in points and the viewport's in pixels; painting and hit
 * testing share the same gap, scale and scroll offset, so a click lands on the cell that was drawn
 * there. The model, layout and heading are borrowed pointers, and the page, selection and column
 * indices refer to the current model, so SetReport resets them. Changes to the page or selection
 * only request a repaint, which paintEvent does from this state.
 */
#include "platform/preview/report_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int kPageGap = 8;  // pixels of the background around the page

}  // namespace

CReportScreen::CReportScreen(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Focus by click or Tab is what brings the paging and copy keys to keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setRange(0, 0);
    viewport()->setMouseTracking(false);
}

void CReportScreen::SetReport(const CReportModel* model, const CReportPageLayout* layout, const ReportHeading* heading)
{
    m_model = model;
    m_layout = layout;
    m_heading = heading;
    m_selectionFirst = m_selectionLast = -1;
    m_selectedColumn = -1;
    m_page = 0;
    updateScrollBar();
    viewport()->update();
}

void CReportScreen::ShowPage(int page)
{
    if (!m_model)
        return;
    // The inner max keeps the upper bound at 0 for a report without pages, as clamp needs bounds
    // in order. The page keys rely on the clamping: Page Up on page 0 asks for -1 and stays on 0.
    m_page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Pixels per point: a viewport 1206 wide less two gaps of 8 leaves 1190, which is a scale of 2 for
// a page 595 wide. The floor of 0.1 keeps the value above zero in a very narrow viewport, since
// pagePointOf divides by it.
qreal CReportScreen::scale() const
{
    if (!m_layout)
        return 1;
    return std::max<qreal>(0.1, (viewport()->width() - 2 * kPageGap) / m_layout->pageSize().width());
}

// At scale 2 a page 842 high takes 1684 + 16 = 1700 pixels, so a viewport 700 high scrolls from 0
// to 1000. The height follows from the width through scale(), so this must run again after each
// resize.
void CReportScreen::updateScrollBar()
{
    const int pageHeight = m_layout ? int(m_layout->pageSize().height() * scale()) + 2 * kPageGap : 0;
    verticalScrollBar()->setRange(0, std::max(0, pageHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

// The inverse of ViewportPointOf: at scale 2 and scrolled by 100, the pixel (208, 108) is the page
// point (100, 100).
QPointF CReportScreen::pagePointOf(QPoint viewportPoint) const
{
    const qreal s = scale();
    return QPointF((viewportPoint.x() - kPageGap) / s,
                   (viewportPoint.y() + verticalScrollBar()->value() - kPageGap) / s);
}

QPoint CReportScreen::ViewportPointOf(QPointF pagePoint) const
{
    const qreal s = scale();
    return QPoint(int(pagePoint.x() * s + kPageGap), int(pagePoint.y() * s + kPageGap - verticalScrollBar()->value()));
}

void CReportScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().dark());
    if (!m_model || !m_layout || !m_heading)
        return;
    // The gap and scroll offset are in pixels, so they are applied before the scale; after it they
    // would be multiplied too.
    painter.translate(kPageGap, kPageGap - verticalScrollBar()->value());
    painter.scale(scale(), scale());
    painter.fillRect(QRectF(QPointF(0, 0), m_layout->pageSize()), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportPaintOptions options;
    options.links = true;
    options.selectionFirst = m_selectionFirst;
    options.selectionLast = m_selectionLast;
    PaintReportPage(painter, *m_model, *m_layout, *m_heading, m_page, options);
}

void CReportScreen::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void CReportScreen::mousePressEvent(QMouseEvent* event)
{
    if (!m_model || !m_layout || event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const ReportCellHit hit = ReportCellAt(*m_model, *m_layout, m_page, pagePointOf(event->position().toPoint()));
    // A click outside the rows keeps the selection and the column as they were.
    if (hit.row < 0)
        return;
    // Set before the link check, so a click on a link also chooses the column for the column
    // commands, though it leaves the row selection alone.
    m_selectedColumn = hit.column;
    if (hit.column >= 0 && m_model->isLink(hit.row, hit.column)) {
        if (m_onLink)
            m_onLink(hit.column, m_model->rowInfo(hit.row).level, m_model->cell(hit.row, hit.column).toString());
        return;
    }
    // Shift only widens the selection: with rows 5 to 7 selected, row 3 gives 3 to 7, row 10 gives
    // 5 to 10 and row 6 changes nothing.
    if ((event->modifiers() & Qt::ShiftModifier) && m_selectionFirst >= 0)
        SelectRows(std::min(m_selectionFirst, hit.row), std::max(m_selectionLast, hit.row));
    else
        SelectRows(hit.row, hit.row);
}

void CReportScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageDown:
        return ShowPage(m_page + 1);
    case Qt::Key_PageUp:
        return ShowPage(m_page - 1);
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            return ShowPage(0);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            return ShowPage(PageCount() - 1);
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// first must not be above last: CopySelection walks from one to the other.
void CReportScreen::SelectRows(int first, int last)
{
    m_selectionFirst = first;
    m_selectionLast = last;
    viewport()->update();
}

bool CReportScreen::Find(const QString& text)
{
    if (!m_model || text.isEmpty() || m_model->rowCount() == 0)
        return false;
    const int rows = m_model->rowCount();
    const int start = m_selectionFirst >= 0 ? m_selectionFirst + 1 : m_model->pageFirstRow(m_page);
    for (int step = 0; step < rows; ++step) {
        // Visits every row once, wrapping at the end: of 10 rows with row 7 selected it tries 8,
        // 9, then 0 to 7, so the selected row comes last and is found again if it is the only
        // match.
        const int row = (start + step) % rows;
        for (int c = 0; c < m_model->cellCount(row); ++c) {
            if (m_model->cell(row, c).contains(text, Qt::CaseInsensitive)) {
                ShowPage(m_model->pageOfRow(row));
                SelectRows(row, row);
                return true;
            }
        }
    }
    return false;
}

QString CReportScreen::CopySelection()
{
    if (!m_model || m_selectionFirst < 0)
        return {};
    QStringList lines;
    for (int row = m_selectionFirst; row <= m_selectionLast; ++row) {
        QStringList cells;
        for (int c = 0; c < m_model->cellCount(row); ++c)
            cells << m_model->cell(row, c).toString();
        lines << cells.join(u'\t');
    }
    const QString text = lines.join(u'\n');
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    return text;
}
