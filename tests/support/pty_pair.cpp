#include "support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {

// How long read() waits for a byte that has not come yet: far more than a local pty needs.
constexpr int kReadPatienceMs = 2000;
// How long a full pair must stay without room before fill() takes it as full.
constexpr int kFullAfterMs = 300;
// How long readWritten() waits for its mark: only a pair that lost it waits so long.
constexpr int kMarkPatienceMs = 5 * 60 * 1000;

void makeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(fd, TCSANOW, &settings);
    }
}

}  // namespace

PtyPair::PtyPair()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return;
    m_path = QString::fromLocal8Bit(::ptsname(m_master));
    // The test keeps the terminal end open too, so the pair lives however often the device
    // under test opens and closes it.
    m_terminal = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_terminal < 0)
        return;
    makeRaw(m_master);
    makeRaw(m_terminal);
}

PtyPair::~PtyPair()
{
    if (m_terminal >= 0)
        ::close(m_terminal);
    closeOtherEnd();
}

termios PtyPair::settings() const
{
    termios settings{};
    ::tcgetattr(m_master, &settings);
    return settings;
}

void PtyPair::setSettings(const termios& settings) { ::tcsetattr(m_terminal, TCSANOW, &settings); }

QByteArray PtyPair::read(qsizetype count)
{
    QByteArray bytes;
    char buffer[4096];
    while (bytes.size() < count) {
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, kReadPatienceMs) <= 0)
            break;
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

QByteArray PtyPair::readWritten()
{
    static const QByteArray mark = QByteArrayLiteral("\x1d[end of what the test read]\x1d");
    if (::write(m_terminal, mark.constData(), size_t(mark.size())) != mark.size())
        return read(1);
    QByteArray bytes;
    char buffer[4096];
    while (!bytes.endsWith(mark)) {
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, kMarkPatienceMs) <= 0)
            return bytes;
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, got);
    }
    bytes.chop(mark.size());
    return bytes;
}

void PtyPair::fill()
{
    // The kernel moves bytes on towards the reader a little later, so the pair is full only
    // when it has had no room for a while.
    const QByteArray block(4096, 'x');
    for (;;) {
        const ssize_t written = ::write(m_terminal, block.constData(), size_t(block.size()));
        if (written > 0 || (written < 0 && errno == EINTR))
            continue;
        if (written < 0 && errno != EAGAIN)
            return;
        pollfd pfd{m_terminal, POLLOUT, 0};
        if (::poll(&pfd, 1, kFullAfterMs) <= 0)
            return;
    }
}

void PtyPair::closeOtherEnd()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
