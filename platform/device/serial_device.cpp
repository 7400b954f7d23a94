// A serial line of the till. QSerialPort opens it (exclusively, without blocking) and sets
// its line settings; the bytes go straight to its descriptor under the till's write
// time-out, so nothing is left buffered behind a write that failed.

#include "platform/device/device_ports.h"
#include "platform/device/device_write.h"

#include <termios.h>
#include <QSerialPort>

namespace {

// The drawer's input buffer. Its output needs no bound of its own: every write waits until
// its bytes are out or its time is spent.
constexpr qint64 kDrawerBufferBytes = 128;

class CSerialOutput : public CDeviceOutput {
public:
    explicit CSerialOutput(std::unique_ptr<QSerialPort> port) : m_port(std::move(port)) {}

    bool Write(const QByteArray& bytes) override { return WriteToDevice(int(m_port->handle()), bytes); }

private:
    std::unique_ptr<QSerialPort> m_port;
};

void applySettings(QSerialPort& port, SerialUse use)
{
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    if (use == SerialUse::CashDrawer) {
        port.setFlowControl(QSerialPort::NoFlowControl);
        port.setReadBufferSize(kDrawerBufferBytes);
    } else {
        port.setFlowControl(QSerialPort::SoftwareControl);
    }
}

// Only XON restarts output held by XOFF: a printer that sends status bytes while it is out
// of paper must not restart it. QSerialPort's software flow control lets any byte do so.
bool onlyXonRestarts(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    settings.c_iflag &= ~IXANY;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

std::unique_ptr<CDeviceOutput> OpenSerialDevice(const QString& path, SerialUse use, bool* settingsApplied)
{
    if (settingsApplied)
        *settingsApplied = false;
    if (path.isEmpty())
        return nullptr;
    auto port = std::make_unique<QSerialPort>(path);
    applySettings(*port, use);
    // The drawer's line is read and written, the printer's and the display's only written.
    const auto mode = use == SerialUse::CashDrawer ? QIODevice::ReadWrite : QIODevice::WriteOnly;
    if (port->open(mode)) {
        const bool flowApplied = use == SerialUse::CashDrawer || onlyXonRestarts(int(port->handle()));
        if (settingsApplied)
            *settingsApplied = flowApplied;
        return std::make_unique<CSerialOutput>(std::move(port));
    }
    // A line held by another program stays its own. Any other failure may be a line that
    // refused the settings: it is used as it is, when it opens at all.
    if (port->error() == QSerialPort::PermissionError)
        return nullptr;
    return OpenDeviceFile(path);
}
