#pragma once
// Draws a report page: the header (company, title, date and page number, the bands'
// column captions) and the page's rows. The screen, the preview, paper and PDF all draw
// through here, in points from the page's top-left corner.

#include <QPainter>
#include <QPointF>
#include <QString>

#include "platform/report/report_model.h"
#include "platform/report/report_page_layout.h"

class QPagedPaintDevice;

struct ReportHeading {
    QString company;
    QString title;
    QString date;    // as printed
    QString remark;  // printed in the middle of the date and page line
    bool showDate = true;
    bool showPageNumbers = true;
    bool verticalLines = false;
};

struct ReportPaintOptions {
    bool links = false;       // draw link cells as links (on the screen)
    int selectionFirst = -1;  // rows drawn as selected, -1 none
    int selectionLast = -1;
};

// The left edge and width of each column of the band, in points.
struct ColumnSpan {
    qreal left = 0;
    qreal width = 0;
};
std::vector<ColumnSpan> BandColumnSpans(const ReportBand& band, const CReportPageLayout& layout);

// The share of its font's size the text is drawn at in a cell of the width (in points): 1
// when it fits, less where it is drawn smaller to fit rather than cut.
qreal ReportTextShare(const QFont& font, const QString& text, qreal cellWidth);

// The "page n / m" text of the header.
QString ReportPageText(int page, int pageCount);

void PaintReportPage(QPainter& painter, const CReportModel& model, const CReportPageLayout& layout,
                     const ReportHeading& heading, int page, const ReportPaintOptions& options = {});

// The row and column under a point of the page (in points); row -1 off the rows, column -1
// off the columns (a free row's column is -1).
struct ReportCellHit {
    int row = -1;
    int column = -1;
};
ReportCellHit ReportCellAt(const CReportModel& model, const CReportPageLayout& layout, int page, QPointF point);

// Draws pages first to last (from 0) on the device, one device page each, at the device's
// resolution. The device takes the layout's paper with no margins of its own. False when
// the device could not be painted on.
bool PaintReportPages(QPagedPaintDevice& device, const CReportModel& model, const CReportPageLayout& layout,
                      const ReportHeading& heading, int first, int last);
