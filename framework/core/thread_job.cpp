/*
 * Runs one worker at a time: a mutex guards the thread object, and atomics carry the stop flag,
 * the running state and the result between threads.
 */
#include "framework/core/thread_job.h"

#include <system_error>

CThreadJob::CThreadJob() = default;

CThreadJob::~CThreadJob() { StopAndWait(); }

bool CThreadJob::Start(QObject* owner, int parameter)
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_running.load())
        return false;
    // A worker that has ended is still to be joined before a new one begins.
    if (m_thread.joinable())
        m_thread.join();
    m_owner = owner;
    m_parameter = parameter;
    m_result.store(0);
    m_stop.store(0);
    // Set before the thread begins, so it cannot overwrite the false a short Run leaves behind.
    m_running.store(true);
    try {
        m_thread = std::thread([this] {
            // The result is stored first, so whoever sees the job no longer running reads the
            // finished value.
            m_result.store(Run());
            m_running.store(false);
        });
    } catch (const std::system_error&) {
        m_running.store(false);
        return false;
    }
    return true;
}

void CThreadJob::SetStop(int flag) { m_stop.store(flag); }

void CThreadJob::StopAndWait()
{
    SetStop(1);
    Join();
}

void CThreadJob::Join()
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_thread.joinable())
        m_thread.join();
}
