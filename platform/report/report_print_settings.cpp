/*
 * Defines how report fonts and paper are kept and turned into what is drawn. Sizes are doubled on
 * the way in, by reportFont() and FontFromDialog(), and halved on the way out, by DrawnPoints()
 * and FontForDialog(), so a font halved twice or not at all is drawn at the wrong size. A face
 * that is not installed falls back to ReportThaiFace(), an unknown paper to A4.
 */
#include "platform/report/report_print_settings.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The size is the drawn size, kept doubled.
QFont reportFont(qreal drawnPoints, bool bold)
{
    QFont font(ReportThaiFace());
    font.setPointSizeF(drawnPoints * 2);
    font.setBold(bold);
    return font;
}

// The font with its size scaled: a pixel size stays whole (cut toward zero).
QFont scaled(const QFont& font, int times, int by)
{
    QFont out = font;
    // Qt reports a pixel size of -1 for a font sized in points, which takes the other branch. The
    // result is held at 1 or more, since halving 1 would give 0, which is no valid pixel size.
    if (font.pixelSize() > 0)
        out.setPixelSize(std::max(1, font.pixelSize() * times / by));
    else
        out.setPointSizeF(font.pointSizeF() * times / by);
    return out;
}

const struct {
    int number;
    QPageSize::PageSizeId id;
} kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4}, {11, QPageSize::A5},
};

}  // namespace

QString ReportThaiFace()
{
    // The report's face first, then the Thai faces of the system.
    static const QString face = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* preferred : {"AngsanaUPC", "Garuda", "Loma", "Tlwg Typo"})
            if (families.contains(QLatin1String(preferred), Qt::CaseInsensitive))
                return QString::fromLatin1(preferred);
        return QFont().family();
    }();
    return face;
}

QFont WithInstalledFace(QFont font)
{
    if (!QFontDatabase::families().contains(font.family(), Qt::CaseInsensitive))
        font.setFamily(ReportThaiFace());
    return font;
}

ReportFonts DefaultReportFonts()
{
    // Filled by position: normal, column, company, reportName, detail. Reordering the fields of
    // ReportFonts would swap the fonts.
    return ReportFonts{reportFont(9, false), reportFont(9, true), reportFont(14, true), reportFont(12, true),
                       reportFont(9, false)};
}

qreal DrawnPoints(const QFont& kept)
{
    const qreal points = kept.pointSizeF() > 0 ? kept.pointSizeF() : kept.pixelSize() * 0.75;
    return points / 2;
}

QFont FontForDialog(const QFont& kept) { return scaled(kept, 1, 2); }

QFont FontFromDialog(const QFont& chosen) { return scaled(chosen, 2, 1); }

QPageSize ReportPaperSize(int paperSize)
{
    for (const auto& paper : kPapers)
        if (paper.number == paperSize)
            return QPageSize(paper.id);
    return QPageSize(QPageSize::A4);
}

int ReportPaperNumber(const QPageSize& size)
{
    for (const auto& paper : kPapers)
        if (paper.id == size.id())
            return paper.number;
    return 9;
}
