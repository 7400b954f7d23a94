#pragma once
// The stock queue's worker inside the program: a thread with its own connection to the
// company that works off the queue (DrainStockQueue) and, when the queue is empty, looks
// again once a second or as soon as a save signals new requests (SignalStockQueued).
// It stops only between units: Stop sets the flag, wakes the thread and joins it, so
// no unit is left half written and the connection is closed on the thread that made it.

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_queue.h"

class QThread;

// The till setting "StockJobWorker": only the exact text "FALSE" turns the worker off,
// for a till beside a shared server whose queue a headless job works off instead.
bool StockJobWorkerEnabled();

class CStockWorker : public QObject {
    Q_OBJECT
public:
    using ProgressLine = std::function<void(const QString& line)>;
    using DrainFunction = std::function<CStockDrainResult(CZDataSource& db, const std::atomic<bool>& stop,
                                                          const ProgressLine& progress, int maxUnits)>;
    static constexpr int kIdlePollMs = 1000;

    // company: where to connect (the worker opens its own connection on its thread);
    // drain: what a pass does, DrainStockQueue unless a test hands in another; idlePollMs:
    // how long an empty queue waits before it is looked at again.
    explicit CStockWorker(ConnectionSpec company, DrainFunction drain = {}, int idlePollMs = kIdlePollMs,
                          QObject* parent = nullptr);
    // Stops and joins a running thread: never frees it while it runs.
    ~CStockWorker() override;

    // Begins the thread; false when it runs already.
    bool Start();
    // Asks the thread to stop after its current unit and waits until it has ended.
    void Stop();
    // Ends a wait for new requests now (any thread).
    void Wake();
    bool IsRunning() const;
    // Passes that have run since Start, for a caller that waits for one to end.
    int PassCount() const { return m_passes.load(); }

signals:
    // From the worker's thread; receivers in other threads get them queued.
    void Progress(const QString& line);
    // After a pass that worked off at least one unit or met a failure.
    void PassDone(int units, int failed, const QString& firstError);
    void ConnectionFailed(const QString& error);

private:
    void run();
    // Waits up to the idle poll for a wake or a stop.
    void waitForWork();

    ConnectionSpec m_company;
    DrainFunction m_drain;
    int m_idlePollMs;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_passes{0};
    std::mutex m_wakeLock;
    std::condition_variable m_wakeCondition;
    bool m_woken = false;
    int m_listenerId = 0;
};
