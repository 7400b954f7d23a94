#pragma once
// Base of a job that runs its body on a worker thread of its own: Start begins it, the
// body (Run) reads the stop flag and ends when it is set, and the job keeps Run's result.
//
// The thread is joined before the job goes: the base destructor sets the stop flag and
// joins. A derived job whose Run uses members of the derived class calls StopAndWait()
// in its own destructor, so the thread has ended before those members are destroyed.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <mutex>
#include <thread>

class CThreadJob {
public:
    CThreadJob();
    virtual ~CThreadJob();
    CThreadJob(const CThreadJob&) = delete;
    CThreadJob& operator=(const CThreadJob&) = delete;

    // Keeps the owner (may be null) and the parameter, clears the result and the stop
    // flag and begins the worker. False when a worker of this job is still running or
    // the thread could not be begun.
    virtual bool Start(QObject* owner, int parameter);
    virtual void SetStop(int flag);
    // Sets the stop flag (through SetStop) and waits until the worker has ended.
    void StopAndWait();

    bool IsRunning() const { return m_running.load(); }
    int Result() const { return m_result.load(); }
    int Parameter() const { return m_parameter; }
    QObject* Owner() const { return m_owner.data(); }

protected:
    // The job's body, on the worker thread; its return value becomes the result.
    virtual int Run() = 0;
    int StopFlag() const { return m_stop.load(); }

private:
    void Join();

    std::mutex m_threadLock;  // guards m_thread between Start, StopAndWait and the destructor
    std::thread m_thread;
    QPointer<QObject> m_owner;
    int m_parameter = 0;
    std::atomic<int> m_result{0};
    std::atomic<int> m_stop{0};
    std::atomic<bool> m_running{false};
};
