/*
 * Turns the paper, the 12 mm margins and the report's fonts into the heights a page is divided
 * into. Each line height comes from LineHeight(), the font's drawn size times the leading, rounded
 * up to whole points: 9 points give 13.05, so 14. headerHeight() adds up the header lines, and
 * rowsPerPage() fills what is left of printArea() with rows.
 */
#include "platform/report/report_page_layout.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kLeading = 1.45;  // Thai marks above and below need room
constexpr qreal kMarginMm = 12.0;
constexpr qreal kHeaderGap = 4.0;  // points between the header and the rows

}  // namespace

qreal LineHeight(const QFont& font) { return std::ceil(DrawnPoints(font) * kLeading); }

CReportPageLayout::CReportPageLayout(const ReportPrintSettings& settings, int bandCount)
    : m_page(ReportPaperSize(settings.PaperSize),
             settings.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
             QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter),
      m_fonts(settings.fonts),
      m_bandCount(bandCount)
{
}

QSizeF CReportPageLayout::pageSize() const { return m_page.fullRect(QPageLayout::Point).size(); }

QRectF CReportPageLayout::printArea() const { return m_page.paintRect(QPageLayout::Point); }

qreal CReportPageLayout::companyHeight() const { return LineHeight(m_fonts.company); }
qreal CReportPageLayout::titleHeight() const { return LineHeight(m_fonts.reportName); }
qreal CReportPageLayout::infoHeight() const { return LineHeight(m_fonts.normal); }
qreal CReportPageLayout::captionHeight() const { return LineHeight(m_fonts.column); }

qreal CReportPageLayout::headerHeight() const
{
    return companyHeight() + titleHeight() + infoHeight() + captionHeight() * m_bandCount + kHeaderGap;
}

qreal CReportPageLayout::rowHeight() const { return std::max(LineHeight(m_fonts.detail), LineHeight(m_fonts.normal)); }

int CReportPageLayout::rowsPerPage() const
{
    // An A4 portrait area is about 774 points high; a 71-point header leaves 703, and 14-point
    // rows make 50. A header taller than the area still gives 1.
    const qreal body = printArea().height() - headerHeight();
    return std::max(1, int(std::floor(body / rowHeight())));
}
