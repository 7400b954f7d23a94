#include "pos/core/receipt_template.h"

#include <QDir>
#include <QFile>

bool InstallReceiptTemplate(const QString& folder)
{
    const QString target = QDir(folder).filePath(QString::fromLatin1(kReceiptTemplateFile));
    if (QFile::exists(target))
        return true;
    if (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(":/pos.fom"), target))
        return false;
    // A copy out of the program's resources is read-only; the shop edits its template.
    return QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
}
