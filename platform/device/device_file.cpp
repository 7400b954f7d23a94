// A device file (a parallel port, a USB printer, a plain file), opened without blocking so
// that neither the open nor a write can hang on a device that does not answer.

#include "platform/device/device_ports.h"
#include "platform/core/private_file.h"
#include "platform/device/device_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

namespace {

class CDeviceFileOutput : public CDeviceOutput {
public:
    explicit CDeviceFileOutput(int fd) : m_fd(fd) {}
    ~CDeviceFileOutput() override { ::close(m_fd); }
    CDeviceFileOutput(const CDeviceFileOutput&) = delete;
    CDeviceFileOutput& operator=(const CDeviceFileOutput&) = delete;

    bool Write(const QByteArray& bytes) override { return WriteToDevice(m_fd, bytes); }

private:
    int m_fd;
};

}  // namespace

std::unique_ptr<CDeviceOutput> OpenDeviceFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // A path under /dev that names nothing is a missing device, never made into a file. Any
    // other path is a file the receipts go into: made when missing, for this user alone
    // (receipts name what was sold, to whom and for how much). A plain file is appended
    // to, as paper is, so a short receipt does not leave the tail of a longer one before it.
    const int create = path.startsWith(QLatin1String("/dev/")) ? 0 : O_CREAT;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | create, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return nullptr;
    KeepFilePrivate(fd);  // receipts in a plain file
    return std::make_unique<CDeviceFileOutput>(fd);
}
