#pragma once
// The report on the screen, one page at a time, drawn as it prints: only the page shown
// is drawn, so a report of any length pages at once. Link cells are drawn as links and a
// click on one calls the link handler with the column, the row's level and the text;
// a click elsewhere selects rows (Shift extends), which Ctrl+C copies.

#include <QAbstractScrollArea>
#include <functional>

#include "platform/report/report_model.h"
#include "platform/report/report_page_layout.h"
#include "platform/report/report_painter.h"

class CReportScreen : public QAbstractScrollArea {
public:
    using LinkHandler = std::function<void(int column, int level, const QString& text)>;

    explicit CReportScreen(QWidget* parent = nullptr);

    // What to show; the objects stay the caller's and outlive the screen's use of them.
    void SetReport(const CReportModel* model, const CReportPageLayout* layout, const ReportHeading* heading);
    void SetLinkHandler(LinkHandler handler) { m_onLink = std::move(handler); }

    int CurrentPage() const { return m_page; }  // from 0
    int PageCount() const { return m_model ? m_model->pageCount() : 0; }
    void ShowPage(int page);  // clamped to the pages there are

    // Finds the text (without regard to case) in the rows after the selected one, from
    // the top again past the end; selects the row and shows its page. False when absent.
    bool Find(const QString& text);
    int SelectionFirst() const { return m_selectionFirst; }
    int SelectionLast() const { return m_selectionLast; }
    void SelectRows(int first, int last);
    // The band column (from 0) of the cell last clicked, -1 when none was: the column the
    // column commands work on.
    int SelectedColumn() const { return m_selectedColumn; }
    // The selected rows, cells joined by tabs, one line each; also put on the clipboard.
    QString CopySelection();

    // The point of the viewport where a point of the page (in points) is drawn.
    QPoint ViewportPointOf(QPointF pagePoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qreal scale() const;
    void updateScrollBar();
    QPointF pagePointOf(QPoint viewportPoint) const;

    const CReportModel* m_model = nullptr;
    const CReportPageLayout* m_layout = nullptr;
    const ReportHeading* m_heading = nullptr;
    LinkHandler m_onLink;
    int m_page = 0;
    int m_selectionFirst = -1;
    int m_selectionLast = -1;
    int m_selectedColumn = -1;
};
