#include "platform/core/shipped_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool InstallShippedFile(const QString& resource, const QString& folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(resource).fileName());
    if (QFile::exists(target))
        return true;
    if (!QDir().mkpath(folder) || !QFile::copy(resource, target))
        return false;
    // A copy out of the program's resources is read-only; the shop edits its own.
    return QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
}
