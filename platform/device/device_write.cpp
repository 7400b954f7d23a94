/*
 * Pushes a buffer into a non-blocking descriptor under one deadline for the whole buffer. Each
 * pass writes what the device accepts, and only a full device leads to a poll for room. An empty
 * buffer succeeds without touching the descriptor.
 */
#include "platform/device/device_write.h"

#include <poll.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <cerrno>
#include <climits>

namespace {

qint64 writeBudgetMs(qint64 byteCount) { return 10 * byteCount + 50; }

// False when the time is up or the device reports an error or a hang-up instead of room.
bool waitForRoom(int fd, const QDeadlineTimer& deadline)
{
    for (;;) {
        // Recomputed on each pass, so a signal that interrupts poll cannot restart the full wait.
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

}  // namespace

bool WriteToDevice(int fd, const QByteArray& bytes)
{
    const QDeadlineTimer deadline(writeBudgetMs(bytes.size()));
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        // A short write is normal here: if 30 of 100 bytes are taken, the next pass offers the
        // remaining 70.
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
