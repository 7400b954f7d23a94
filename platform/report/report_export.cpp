/*
 * Writes a filled report to a file as CSV text or as PDF pages. Both exports go through a
 * QSaveFile and report success only once commit() has succeeded. For CSV the cells are read one by
 * one and joined into lines, with amounts passing through PlainNumberText; for PDF the pages are
 * left to PaintReportPages.
 */
#include "platform/report/report_export.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/core/csv_text.h"
#include "platform/core/private_file.h"

QString PlainNumberText(QStringView text)
{
    QString number = text.trimmed().toString();
    bool negative = false;
    // Brackets mean a negative: "(1,234.50)" becomes "1234.50" here and below, and gets its minus
    // sign at the end.
    if (number.size() > 2 && number.startsWith(u'(') && number.endsWith(u')')) {
        negative = true;
        number = number.mid(1, number.size() - 2);
    }
    number.remove(u',');
    bool ok = false;
    // The conversion is only a test. The result stays text, so "1234.50" keeps its last zero.
    number.toDouble(&ok);
    if (!ok)
        return text.toString();
    if (negative)
        number.prepend(u'-');
    return number;
}

// Written in pieces, so that a report of a million rows never stands whole in memory twice.
bool WriteReportCsv(const CReportModel& model, QIODevice& device)
{
    QString out;
    const auto flush = [&out, &device](bool always) {
        // Short lines gather until the buffer holds 65536 characters; the last call passes true to
        // send what is left.
        if (!always && out.size() < (1 << 16))
            return true;
        const QByteArray bytes = out.toUtf8();
        out.clear();
        return device.write(bytes) == bytes.size();
    };
    if (device.write(kUtf8ByteOrderMark, 3) != 3)
        return false;
    for (const ReportBand& band : model.bands()) {
        QStringList captions;
        for (const ReportColumn& column : band.columns)
            captions << column.caption;
        out += CsvLine(captions);
    }
    QStringList fields;
    for (int row = 0; row < model.rowCount(); ++row) {
        fields.clear();
        const ReportRowInfo info = model.rowInfo(row);
        // Free rows have no band, so their pieces go out as plain text, as do cells past the
        // band's last column.
        const ReportBand* band = info.free ? nullptr : model.bandOfLevel(info.level);
        for (int c = 0; c < model.cellCount(row); ++c) {
            const bool amount = band && size_t(c) < band->columns.size() && band->columns[size_t(c)].align == 2;
            fields << (amount ? PlainNumberText(model.cell(row, c)) : model.cell(row, c).toString());
        }
        out += CsvLine(fields);
        if (!flush(false))
            return false;
    }
    return flush(true);
}

bool ExportReportCsv(const CReportModel& model, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (OpenPrivateFile(file) && WriteReportCsv(model, file) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool ExportReportPdf(const CReportModel& model, const CReportPageLayout& layout, const ReportHeading& heading,
                     const QString& path, QString* error)
{
    QSaveFile file(path);
    if (OpenPrivateFile(file)) {
        // The inner scope destroys the writer before commit(), so it no longer uses the file when
        // that is closed.
        bool painted = false;
        {
            QPdfWriter writer(&file);
            writer.setResolution(300);
            writer.setTitle(heading.title);
            // Pages count from 0, and an empty report still has one, so the last page is never -1.
            painted = PaintReportPages(writer, model, layout, heading, 0, model.pageCount() - 1);
        }
        if (painted && file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return false;
}
