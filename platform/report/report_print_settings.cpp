#include "platform/report/report_print_settings.h"

#include <QStringList>

namespace {

// The report's face first; the Thai faces of the system stand in where it is missing.
QFont reportFont(qreal points, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("AngsanaUPC"), QStringLiteral("Garuda"), QStringLiteral("Loma"), QStringLiteral("Tlwg Typo")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

ReportFonts DefaultReportFonts()
{
    return ReportFonts{reportFont(9, false), reportFont(9, true), reportFont(14, true), reportFont(12, true),
                       reportFont(9, false)};
}
