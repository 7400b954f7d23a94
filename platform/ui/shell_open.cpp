/*
 * Tries the text as an existing path, then as an address, then as a command line; the first
 * reading that fits decides, and its result is returned without trying the next.
 */
#include "platform/ui/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool OpenThroughShell(const QString& target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return false;
    // Comes before the splitting below, so an existing path with blanks stays whole.
    const QFileInfo file(text);
    if (file.exists()) {
        if (file.isFile() && file.isExecutable())
            return QProcess::startDetached(file.absoluteFilePath(), {});
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    // A scheme of one letter is a drive ("C:"), not an address.
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    // Quotes keep blanks together: edit "a b.txt" becomes the program edit and the one argument a
    // b.txt.
    QStringList words = QProcess::splitCommand(text);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}
