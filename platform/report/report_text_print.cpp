/*
 * Turns a report model into plain text pages and sends them to a printer device in one write.
 * ReportTextPages builds every page from a heading, the band captions and the page's rows. It lays
 * a row out in its band's columns through bandLine, or by pixel position through freeLine when the
 * row is free or has no band. Both rest on fitted and PrintedWidth, which count printed columns
 * rather than characters. QuickPrintReport ties the steps together, and the port map decides which
 * device path a port number means.
 */
#include "platform/report/report_text_print.h"

#include <algorithm>

#include "platform/core/ui_texts.h"
#include "platform/device/code_page_874.h"
#include "platform/device/device_ports.h"

namespace {

// Looks at one UTF-16 unit by its Unicode category; fitted and PrintedWidth share this test, so
// cutting, padding and measuring agree.
bool ridesOnPrevious(QChar c)
{
    return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing;
}

// The text cut or padded to exactly width printed columns, placed by align.
QString fitted(QStringView text, int width, int align)
{
    QString out;
    int used = 0;
    for (QChar c : text) {
        // The width is checked only before a character that takes a column, so marks belonging to
        // the last character that fits are still copied with it.
        if (!ridesOnPrevious(c)) {
            if (used == width)
                break;
            ++used;
        }
        out += c;
    }
    const int room = width - used;
    if (align == 2)
        return QString(room, u' ') + out;
    // An odd blank goes to the right: five spare columns become two before the text and three
    // after it.
    if (align == 1)
        return QString(room / 2, u' ') + out + QString(room - room / 2, u' ');
    return out + QString(room, u' ');
}

// The printed widths of the band's columns, in proportion to their widths on the page.
std::vector<int> textWidths(const ReportBand& band, int lineChars, int* indent)
{
    int total = band.indent;
    for (const ReportColumn& column : band.columns)
        total += column.width;
    std::vector<int> widths;
    // Guards the divisions below; with no width on the page every column prints as nothing.
    if (total <= 0) {
        *indent = 0;
        widths.assign(band.columns.size(), 0);
        return widths;
    }
    *indent = band.indent * lineChars / total;
    // Rounds the running edge, not each width, so the indent and widths add up to lineChars. Three
    // columns of 100 on 80 characters have edges 26, 53 and 80, giving widths 26, 27 and 27;
    // rounding each alone would give 78.
    int edge = band.indent;
    int printedEdge = *indent;
    for (const ReportColumn& column : band.columns) {
        edge += column.width;
        const int next = edge * lineChars / total;
        widths.push_back(next - printedEdge);
        printedEdge = next;
    }
    return widths;
}

QString bandLine(const ReportBand& band, int lineChars, const std::function<QStringView(int)>& textOf)
{
    int indent = 0;
    const std::vector<int> widths = textWidths(band, lineChars, &indent);
    QString line(indent, u' ');
    for (size_t c = 0; c < widths.size(); ++c) {
        // One column of space between neighbours, taken from the column's own width.
        const int width = std::max(0, widths[c] - (c + 1 < widths.size() ? 1 : 0));
        line += fitted(textOf(int(c)), width, band.columns[c].align);
        // A column rounded down to zero width gets no separator either, which keeps the line at
        // lineChars.
        if (c + 1 < widths.size() && widths[c] > 0)
            line += u' ';
    }
    return line;
}

QString freeLine(const CReportModel& model, int row, int lineChars)
{
    // Positions are screen pixels; a character of the printer stands for about seven.
    QString line;
    for (int piece = 0; piece < model.cellCount(row); ++piece) {
        // A piece at pixel 140 starts at column 20. If the line already reaches past that column,
        // the piece follows directly without a space.
        const int column = std::min(lineChars, model.freePosition(row, piece) / 7);
        const int width = PrintedWidth(line);
        if (width < column)
            line += QString(column - width, u' ');
        line += model.cell(row, piece);
    }
    return fitted(line, lineChars, 0);
}

QuickPrintPortMap& portMap()
{
    // Starts as an empty function, which QuickPrintDevicePath takes as no mapping.
    static QuickPrintPortMap map;
    return map;
}

}  // namespace

int QuickPrintLineChars(int paperWidth, int charPitch)
{
    static const int nineInch[] = {80, 96, 120, 132};
    static const int fifteenInch[] = {136, 163, 204, 233};
    // The clamp keeps the index inside both tables: a pitch of 7 reads entry 3 and -1 reads entry
    // 0. A paper width other than 1 counts as nine-inch.
    const int pitch = std::clamp(charPitch, 0, 3);
    return paperWidth == 1 ? fifteenInch[pitch] : nineInch[pitch];
}

int PrintedWidth(QStringView text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar c) { return !ridesOnPrevious(c); }));
}

QStringList ReportTextPages(const CReportModel& model, const ReportHeading& heading, int lineChars)
{
    QStringList pages;
    const QString rule(lineChars, u'-');
    for (int page = 0; page < model.pageCount(); ++page) {
        QStringList lines;
        lines << fitted(heading.company, lineChars, 1).trimmed() << fitted(heading.title, lineChars, 1).trimmed();
        const QString pageText = heading.showPageNumbers ? ReportPageText(page + 1, model.pageCount()) : QString();
        const QString dateText = heading.showDate ? heading.date : QString();
        // Pushes the page number to the right edge: 80 characters with a 10-column date and an
        // 8-column page text leave a gap of 62. At least one space stays between them, even if the
        // line then runs over.
        const int gap = std::max(1, lineChars - PrintedWidth(dateText) - PrintedWidth(pageText));
        lines << dateText + QString(gap, u' ') + pageText;
        for (const ReportBand& band : model.bands())
            lines << bandLine(band, lineChars, [&band](int c) { return QStringView(band.columns[size_t(c)].caption); });
        lines << rule;
        for (int row = model.pageFirstRow(page); row < model.pageEndRow(page); ++row) {
            const ReportRowInfo info = model.rowInfo(row);
            const ReportBand* band = model.bandOfLevel(info.level);
            if (info.free || !band)
                lines << freeLine(model, row, lineChars);
            else
                lines << bandLine(*band, lineChars, [&model, row](int c) { return model.cell(row, c); });
        }
        for (QString& line : lines) {
            while (line.endsWith(u' '))
                line.chop(1);
        }
        pages << lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\f");
    }
    return pages;
}

void SetQuickPrintPortMap(QuickPrintPortMap map) { portMap() = std::move(map); }

QString QuickPrintDevicePath(int port)
{
    // The map receives the port unclamped; the clamp applies to the default paths only.
    if (portMap())
        return portMap()(port);
    return QStringLiteral("/dev/lp%1").arg(std::clamp(port, 0, 2));
}

bool QuickPrintPortOpens(int port) { return OpenDeviceFile(QuickPrintDevicePath(port)) != nullptr; }

bool QuickPrintReport(const CReportModel& model, const ReportHeading& heading, const ReportPrintSettings& settings,
                      const QString& devicePath, QString* error)
{
    const int lineChars = QuickPrintLineChars(settings.PaperWidth, settings.CharPitch);
    // Each page already ends with its form feed, so the pages are joined with no separator.
    const QByteArray bytes = ToCodePage874(ReportTextPages(model, heading, lineChars).join(QString()));
    auto device = OpenDeviceFile(devicePath);
    if (device && device->Write(bytes))
        return true;
    if (error)
        *error = UiText(QStringLiteral("REPORT_PORT_FAILED"), QStringLiteral("The printer at %1 cannot be reached."))
                     .arg(devicePath);
    return false;
}
