/*
 * Settles the path a file is saved under, before and after the save dialog. OfferedFilePath makes
 * the suggestion; PathOfChosenType completes the answer, and MayWriteOver must be asked about that
 * completed path, since an added extension can name another file that exists.
 */
#include "platform/core/save_file_path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/core/message_service.h"
#include "platform/core/ui_texts.h"

namespace {

// The extensions of a filter's patterns, without the dot ("csv" of "*.csv"); empty when
// one of them takes any name.
QStringList extensionsOf(const QString& filter)
{
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(filter);
    // A filter without parentheses is itself the list of patterns.
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    QStringList extensions;
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // One pattern that is not of the "*.ext" kind empties the whole list, and PathOfChosenType
        // then leaves the path alone.
        if (!pattern.startsWith(QLatin1String("*.")))
            return {};
        const QString extension = pattern.mid(2);
        if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
            return {};
        extensions << extension;
    }
    return extensions;
}

}  // namespace

QString PathOfChosenType(const QString& path, const QString& chosenFilter)
{
    const QStringList extensions = extensionsOf(chosenFilter);
    if (path.isEmpty() || extensions.isEmpty())
        return path;
    // Any of the extensions will do, in either case: "a.JPEG" stays under "*.jpg *.jpeg", while
    // "a.txt" under "*.csv" becomes "a.txt.csv".
    for (const QString& extension : extensions)
        if (path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return path;
    return path + QLatin1Char('.') + extensions.first();
}

bool MayWriteOver(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    return AskYesNo(
        UiText(QStringLiteral("FILE_REPLACE_QUESTION"), QStringLiteral("%1 already exists. Do you want to replace it?"))
            .arg(QFileInfo(path).fileName()));
}

QString OfferedFilePath(const QString& folder, const QString& name, const QString& extension)
{
    // "A/B: sales" becomes "A_B_ sales".
    QString file;
    for (const QChar c : name.trimmed())
        file += c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'_') : c;
    // A name of dots alone would name the folder or its parent.
    if (file.isEmpty() || file.count(QLatin1Char('.')) == file.size())
        return folder;
    // filePath returns an absolute name without the folder; with the separators replaced above,
    // the name cannot be one. The extension is given without its dot.
    return QDir(folder).filePath(file + QLatin1Char('.') + extension);
}
