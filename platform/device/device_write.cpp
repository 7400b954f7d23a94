#include "platform/device/device_write.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>

namespace {

qint64 writeBudgetMs(qint64 byteCount) { return 10 * byteCount + 50; }

// False when the time is up or the device reports an error or a hang-up instead of room.
bool waitForRoom(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        const int ready = ::poll(&pfd, 1, int(qMin<qint64>(remaining, INT_MAX)));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && (pfd.revents & POLLOUT);
    }
}

// A device whose reader went away (a pipe to a helper program) answers a write with
// SIGPIPE, which would end the till: the signal is held back while this thread writes, and
// one the write raised is dropped. The write itself then fails with EPIPE.
class CBrokenPipeHeld {
public:
    CBrokenPipeHeld()
    {
        sigemptyset(&m_pipeOnly);
        sigaddset(&m_pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipeOnly, &m_before);
    }
    ~CBrokenPipeHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&m_pipeOnly, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    CBrokenPipeHeld(const CBrokenPipeHeld&) = delete;
    CBrokenPipeHeld& operator=(const CBrokenPipeHeld&) = delete;

private:
    sigset_t m_pipeOnly;
    sigset_t m_before;
    bool m_wasPending = false;
};

}  // namespace

bool WriteToDevice(int fd, const QByteArray& bytes)
{
    const CBrokenPipeHeld brokenPipeHeld;
    const QDeadlineTimer deadline(writeBudgetMs(bytes.size()));
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written > 0) {
            next += written;
            left -= written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        } else if (!waitForRoom(fd, deadline)) {
            return false;
        }
    }
    return true;
}
