#pragma once
// Where things go on a report page, in points. Every output (the screen, the preview,
// paper, PDF) draws the same pages from this, so they break at the same rows: the rows
// of a page are counted from the page size, the margins and the fonts' heights alone,
// never from a device's font metrics.

#include <QPageLayout>
#include <QRectF>

#include "platform/report/report_print_settings.h"

class CReportPageLayout {
public:
    CReportPageLayout() = default;
    // bandCount: the column-caption lines the page header carries.
    CReportPageLayout(const ReportPrintSettings& settings, int bandCount);

    QPageLayout pageLayout() const { return m_page; }
    QSizeF pageSize() const;   // the whole page
    QRectF printArea() const;  // inside the margins
    const ReportFonts& fonts() const { return m_fonts; }

    // The header's lines, top to bottom: company, title, date and page, one caption line
    // per band.
    qreal companyHeight() const;
    qreal titleHeight() const;
    qreal infoHeight() const;
    qreal captionHeight() const;
    qreal headerHeight() const;
    qreal rowHeight() const;  // every row of the body, band rows and free rows alike
    int rowsPerPage() const;  // at least one

private:
    QPageLayout m_page;
    ReportFonts m_fonts;
    int m_bandCount = 0;
};

// A line of text in the font: its size and a fixed leading, so that the count of lines
// on a page does not depend on the device that draws it.
qreal LineHeight(const QFont& font);
