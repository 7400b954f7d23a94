/*
 * Polls a note's mark in the database and lets other threads cut the pauses between looks short.
 * WaitForGLStart alternates looks and pauses; the sleeping waiter blocks on a shared counter that
 * WakeGLStartWaiters raises. Counter, mutex and condition variable are function-local statics, one
 * set for the whole process.
 */
#include "posting/gl/gl_start_waiter.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/db/zoledb.h"

namespace {

std::mutex& wakeMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& wakeSignal()
{
    static std::condition_variable signal;
    return signal;
}

std::uint64_t& wakeCounter()
{
    static std::uint64_t counter = 0;
    return counter;
}

bool noteMarked(CZDataSource& db, const QString& docNo, bool posOnly)
{
    CZRowset rs(&db);
    const QString sql = posOnly
                            ? QStringLiteral("SELECT GLStartPosting FROM KXCreditNote WHERE DocNo = ? AND IsPos = 1")
                            : QStringLiteral("SELECT GLStartPosting FROM KXCreditNote WHERE DocNo = ?");
    // A failed query or a missing note reads as not marked, so the caller looks again.
    return rs.Open(sql, QVariantList{docNo}) && rs.GetRecordCount() > 0 && rs.value(0).toInt() != 0;
}

}  // namespace

GLStartWait WaitForGLStart(CZDataSource& db, const QString& docNo, bool posOnly, CGLStartWaiter& waiter, int maxLooks)
{
    for (int look = 1; look <= maxLooks; ++look) {
        // No pause before the first look: 60 looks make at most 59 pauses.
        if (look > 1 && !waiter.Pause(look, maxLooks))
            return GLStartWait::Cancelled;
        if (noteMarked(db, docNo, posOnly))
            return GLStartWait::Marked;
    }
    return GLStartWait::NotMarked;
}

void WakeGLStartWaiters()
{
    {
        std::lock_guard<std::mutex> lock(wakeMutex());
        // Raised under the mutex, so a waiter cannot miss it between testing the count and going
        // to sleep.
        ++wakeCounter();
    }
    wakeSignal().notify_all();
}

std::uint64_t GLStartWakeCount()
{
    std::lock_guard<std::mutex> lock(wakeMutex());
    return wakeCounter();
}

bool WaitForGLStartWake(std::uint64_t seen, int milliseconds)
{
    std::unique_lock<std::mutex> lock(wakeMutex());
    // The predicate keeps a spurious wake-up from ending the wait.
    return wakeSignal().wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [seen] { return wakeCounter() != seen; });
}

bool CGLStartSleepWaiter::Pause(int, int)
{
    WaitForGLStartWake(GLStartWakeCount(), 1000);
    return true;
}

bool CGLStartScriptedWaiter::Pause(int look, int)
{
    ++m_pauses;
    return m_script ? m_script(look) : true;
}
