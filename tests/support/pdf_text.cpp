/*
 * Takes a PDF's text page by page from the external pdftotext tool, and separately reduces text to
 * a form that can be compared despite differences in spacing and tone marks.
 */
#include "pdf_text.h"

#include <QProcess>

QStringList PdfPageTexts(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A timeout after one minute, a crash or a non-zero exit code all give an empty list.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The tool ends every page with a form feed, which leaves an empty piece after the last.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfComparable(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        // mai ek .. thanthakhat, and the font's own shifted forms of them
        if ((c.unicode() >= 0x0E48 && c.unicode() <= 0x0E4C) || c.category() == QChar::Other_PrivateUse || c.isSpace())
            continue;
        if (c.unicode() == 0x0E33) {  // sara am: nikhahit and sara aa
            plain += QChar(0x0E4D);
            plain += QChar(0x0E32);
            continue;
        }
        plain += c;
    }
    return plain;
}
