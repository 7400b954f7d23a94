/*
 * Turns printed amounts and PDF files back into values that tests can compare. The PDF functions
 * start a command-line tool through run, which waits up to 60 seconds, and pick their answer out
 * of its standard output. When pdfinfo gives no output the page count is -1, which no model's
 * count equals.
 */
#include "report/report_test_helpers.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

qint64 SatangOf(QStringView text)
{
    QString plain = text.toString();
    const bool negative = plain.startsWith(u'(');
    plain.remove(u',').remove(u'(').remove(u')').remove(u'.');
    // Dropping the point makes the amount whole satang: (12.00) becomes 1200 and then -1200. This
    // relies on two decimals being printed.
    return negative ? -plain.toLongLong() : plain.toLongLong();
}

QList<int> RowsWithText(const CReportModel& model, int page, const QString& text)
{
    QList<int> rows;
    for (int row = model.pageFirstRow(page); row < model.pageEndRow(page); ++row)
        if (model.cell(row, 1) == text)
            rows << row;
    return rows;
}

int PdfPageCount(const QString& path)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfPageText(const QString& path, int page)
{
    return ThaiSkeleton(
        run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout", path, "-"}));
}

QString ThaiSkeleton(QString text)
{
    // SARA AM may also come back as a separate mark plus SARA AA; the mark goes below, so both
    // forms end up equal.
    text.replace(QChar(0x0E33), QChar(0x0E32));
    text.removeIf(
        [](QChar c) { return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Other_PrivateUse; });
    return text;
}

QStringList PdfFontsNotEmbedded(const QString& path)
{
    QStringList missing;
    const QStringList lines = run("pdffonts", {path}).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines; then name, type, encoding, emb, sub, uni, object, id.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Fields are counted from the end because a type such as CID TrueType holds a space and
        // shifts the columns before it.
        if (fields.size() >= 5 && fields[fields.size() - 5] != QLatin1String("yes"))
            missing << fields.first();
    }
    return missing;
}
