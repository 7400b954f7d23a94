#include "platform/core/private_file.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

}  // namespace

bool OpenPrivateFile(QSaveFile& file)
{
    // The rights are set on the file being written, before anything is in it; chmod is
    // not narrowed by the umask, so they are the rights the file ends with.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void KeepFilePrivate(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (!path.isEmpty() && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(name.constData(), kOwnerOnly);
}

void KeepFilePrivate(int fd)
{
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd, kOwnerOnly);
}
