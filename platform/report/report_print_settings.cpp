#include "platform/report/report_print_settings.h"

#include <QStringList>

namespace {

// The report's face first; the Thai faces of the system stand in where it is missing.
// The size is the drawn size, kept doubled.
QFont reportFont(qreal drawnPoints, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("AngsanaUPC"), QStringLiteral("Garuda"), QStringLiteral("Loma"), QStringLiteral("Tlwg Typo")});
    font.setPointSizeF(drawnPoints * 2);
    font.setBold(bold);
    return font;
}

// The font with its size scaled: a pixel size stays whole (cut toward zero).
QFont scaled(const QFont& font, int times, int by)
{
    QFont out = font;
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

ReportFonts DefaultReportFonts()
{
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
