// The till's ports over pseudo-terminals and plain files: line settings, bytes that arrive
// unchanged, and writes that fail instead of hanging.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "support/pty_pair.h"
#include "platform/device/device_ports.h"

namespace {

struct LineSettingsCase {
    const char* name;
    SerialUse use;
    bool xonXoff;
};

void PrintTo(const LineSettingsCase& param, std::ostream* out) { *out << param.name; }

class SerialLineSettingsTest : public ::testing::TestWithParam<LineSettingsCase> {};

TEST_P(SerialLineSettingsTest, TheLineRunsAt9600With8N1AndItsUsesFlowControl)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    // Start from settings that are wrong in every respect, so each one must be set.
    termios before = pty.settings();
    ::cfsetispeed(&before, B1200);
    ::cfsetospeed(&before, B1200);
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    before.c_iflag |= IXANY;
    if (GetParam().xonXoff)
        before.c_iflag &= ~(IXON | IXOFF);
    else
        before.c_iflag |= IXON | IXOFF;
    pty.setSettings(before);

    bool applied = false;
    const auto line = OpenSerialDevice(pty.path(), GetParam().use, &applied);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(applied);

    const termios now = pty.settings();
    EXPECT_EQ(::cfgetospeed(&now), speed_t(B9600));
    EXPECT_EQ(::cfgetispeed(&now), speed_t(B9600));
    EXPECT_EQ(now.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(now.c_cflag & PARENB);
    EXPECT_FALSE(now.c_cflag & CSTOPB);
    EXPECT_FALSE(now.c_cflag & CRTSCTS);
    EXPECT_EQ(bool(now.c_iflag & IXON), GetParam().xonXoff);
    EXPECT_EQ(bool(now.c_iflag & IXOFF), GetParam().xonXoff);
    EXPECT_FALSE(now.c_iflag & IXANY);  // only XON restarts output
}

INSTANTIATE_TEST_SUITE_P(Uses, SerialLineSettingsTest,
                         ::testing::Values(LineSettingsCase{"PrinterOrDisplay", SerialUse::PrinterOrDisplay, true},
                                           LineSettingsCase{"CashDrawer", SerialUse::CashDrawer, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way the till opens a port, on the same pseudo-terminal.
struct OpenerCase {
    const char* name;
    std::function<std::unique_ptr<CDeviceOutput>(const QString&)> open;
};

void PrintTo(const OpenerCase& param, std::ostream* out) { *out << param.name; }

class PortWriteTest : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(PortWriteTest, EveryByteReachesTheOtherEndUnchanged)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    const auto port = GetParam().open(pty.path());
    ASSERT_NE(port, nullptr);

    // Every byte value, line ends and XON/XOFF included, twice.
    QByteArray bytes;
    for (int round = 0; round < 2; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
    ASSERT_TRUE(port->Write(bytes));
    EXPECT_EQ(pty.read(bytes.size()).toHex(' '), bytes.toHex(' '));
}

TEST_P(PortWriteTest, AWriteWithoutAnOtherEndFails)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    const auto port = GetParam().open(pty.path());
    ASSERT_NE(port, nullptr);
    pty.closeOtherEnd();
    EXPECT_FALSE(port->Write(QByteArray("\x1b\x0d", 2)));
}

TEST_P(PortWriteTest, AWriteTheDeviceNeverTakesGivesUp)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    const auto port = GetParam().open(pty.path());
    ASSERT_NE(port, nullptr);
    pty.fill();
    // Returning at all is the point: the device never reads, so the write must give up.
    EXPECT_FALSE(port->Write(QByteArray(100, 'x')));
}

INSTANTIATE_TEST_SUITE_P(
    Openers, PortWriteTest,
    ::testing::Values(
        OpenerCase{"SerialPrinter",
                   [](const QString& path) { return OpenSerialDevice(path, SerialUse::PrinterOrDisplay); }},
        OpenerCase{"SerialDrawer", [](const QString& path) { return OpenSerialDevice(path, SerialUse::CashDrawer); }},
        OpenerCase{"DeviceFile", [](const QString& path) { return OpenDeviceFile(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevicePortTest, ADeviceThatDoesNotExistOpensNothingAndIsNotCreated)
{
    const QString missing = QStringLiteral("/dev/shoppos-test-lp9-%1").arg(::getpid());
    bool applied = true;
    EXPECT_EQ(OpenDeviceFile(missing), nullptr);
    EXPECT_EQ(OpenSerialDevice(missing, SerialUse::PrinterOrDisplay, &applied), nullptr);
    EXPECT_FALSE(applied);
    EXPECT_FALSE(QFile::exists(missing));
}

// A port mapped to a file outside /dev prints into it from the first receipt on, the
// file readable by this user alone.
TEST(DevicePortTest, AMissingReceiptFileIsCreatedForThisUserAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipts.prn"));
    const auto port = OpenDeviceFile(path);
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->Write("receipt\n"));
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "receipt\n");
}

TEST(DevicePortTest, APlainFileKeepsEveryWriteInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lpt1.out"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two receipts, each through a port opened for it: the shorter second one must not
    // leave the tail of the first behind it.
    const QByteArray first("first receipt\n\x00\xff\x1b\x69", 18);
    const QByteArray second("2nd\n");
    ASSERT_TRUE(OpenDeviceFile(path)->Write(first));
    ASSERT_TRUE(OpenDeviceFile(path)->Write(second));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toHex(' '), (first + second).toHex(' '));
}

TEST(DevicePortTest, APipeWhoseReaderWentAwayFailsTheWriteAndNothingElse)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("lpt2")));
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto port = OpenDeviceFile(QFile::decodeName(path));
    ASSERT_NE(port, nullptr);
    ::close(reader);
    // Without a reader the write raises SIGPIPE, which would end this test program.
    EXPECT_FALSE(port->Write(QByteArray("\x1b\x40")));
}

TEST(DevicePortTest, ASerialPortThatTakesNoLineSettingsIsUsedAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("com2.out"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool applied = true;
    const auto port = OpenSerialDevice(path, SerialUse::CashDrawer, &applied);
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(applied);
    ASSERT_TRUE(
        port->Write(QByteArray("\x1b\x0d"
                               "0x0000")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x1b\x0d"
                                         "0x0000"));
}

}  // namespace
