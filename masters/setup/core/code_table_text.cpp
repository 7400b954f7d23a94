/*
 * Writes code and name pairs as tab-separated UTF-8 lines under a heading, and reads such files
 * back, also from code page 874.
 */
#include "masters/setup/core/code_table_text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/core/private_file.h"
#include "platform/device/code_page_874.h"

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// A byte order mark settles the matter; without one, a single UTF-8 decoding error makes the whole
// text be read as code page 874.
QString decodeText(QByteArray bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromCodePage874(bytes) : text;
}

}  // namespace

bool ExportCodeText(const QString& path, const QList<CCodeLine>& lines)
{
    QSaveFile file(path);
    if (!OpenPrivateFile(file))
        return false;
    QByteArray out("CODE\tNAME\r\n");
    for (const CCodeLine& line : lines)
        out += (line.Code + QLatin1Char('\t') + line.Name).toUtf8() + "\r\n";
    // QSaveFile replaces the target only on commit, so a short write leaves an existing file as it
    // was.
    return file.write(out) == out.size() && file.commit();
}

bool ImportCodeText(const QString& path, QList<CCodeLine>& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList texts = decodeText(file.readAll()).split(QLatin1Char('\n'));
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();  // the end of the last line, not a line of its own
    // Starts at 1 because the first line is taken as the heading, whatever it says.
    for (qsizetype n = 1; n < texts.size(); ++n) {
        QString text = texts[n];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // Lines without a tab are skipped; only the first tab splits, so later ones stay in the
        // name.
        if (tab >= 0)
            lines.append({text.left(tab), text.mid(tab + 1), {}});
    }
    return true;
}
