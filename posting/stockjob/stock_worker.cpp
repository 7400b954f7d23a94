/*
 * Runs the drain function again and again on a thread of its own until told to stop. Start creates
 * the thread and registers Wake as the listener for queued work; run connects, then alternates one
 * pass with one wait. Other threads reach the loop through the atomic stop flag and through the
 * woken flag, which the mutex guards.
 */
#include "posting/stockjob/stock_worker.h"

#include <QThread>
#include <chrono>

#include "framework/core/stock_queue_signal.h"
#include "platform/tool/registry.h"

bool StockJobWorkerEnabled()
{
    return GetRegValue(QString::fromLatin1(kRegSettingsKey), QStringLiteral("StockJobWorker")) !=
           QLatin1String("FALSE");
}

CStockWorker::CStockWorker(ConnectionSpec company, DrainFunction drain, int idlePollMs, QObject* parent)
    : QObject(parent), m_company(std::move(company)), m_drain(std::move(drain)), m_idlePollMs(idlePollMs)
{
    if (!m_drain)
        m_drain = [](CZDataSource& db, const std::atomic<bool>& stop, const ProgressLine& progress, int maxUnits) {
            return DrainStockQueue(db, stop, progress, maxUnits);
        };
}

CStockWorker::~CStockWorker() { Stop(); }

bool CStockWorker::Start()
{
    if (IsRunning())
        return false;
    // A thread that ended by itself, as after a failed connection, is still held here; it is
    // joined before the reset below destroys it.
    if (m_thread)
        m_thread->wait();
    m_stop.store(false);
    m_passes.store(0);
    {
        std::lock_guard<std::mutex> guard(m_wakeLock);
        m_woken = false;
    }
    m_thread.reset(QThread::create([this] { run(); }));
    m_listenerId = AddStockQueuedListener([this] { Wake(); });
    m_thread->start();
    return true;
}

void CStockWorker::Stop()
{
    if (!m_thread)
        return;
    RemoveStockQueuedListener(m_listenerId);
    m_listenerId = 0;
    // The flag is set before Wake, so the loop finds it when it wakes and ends without another
    // pass.
    m_stop.store(true);
    Wake();
    m_thread->wait();
    m_thread.reset();
}

void CStockWorker::Wake()
{
    {
        // Set under the lock, so a wake that comes during a pass is kept and the next wait returns
        // at once.
        std::lock_guard<std::mutex> guard(m_wakeLock);
        m_woken = true;
    }
    m_wakeCondition.notify_all();
}

bool CStockWorker::IsRunning() const { return m_thread && m_thread->isRunning(); }

void CStockWorker::run()
{
    // A connection belongs to the thread that opened it: this one opens and closes its
    // own, and the user's connection is never shared with the thread.
    CZDataSource db;
    if (!db.Connect(m_company)) {
        emit ConnectionFailed(db.lastError());
        return;
    }
    const ProgressLine progress = [this](const QString& line) { emit Progress(line); };
    while (!m_stop.load()) {
        const CStockDrainResult result = m_drain(db, m_stop, progress, -1);
        m_passes.fetch_add(1);
        if (result.units > 0 || result.failed > 0)
            emit PassDone(result.units, result.failed, result.firstError);
        waitForWork();
    }
    db.Disconnect();
}

void CStockWorker::waitForWork()
{
    std::unique_lock<std::mutex> guard(m_wakeLock);
    m_wakeCondition.wait_for(guard, std::chrono::milliseconds(m_idlePollMs),
                             [this] { return m_woken || m_stop.load(); });
    // Several wakes during one pass leave a single flag and so bring one further pass.
    m_woken = false;
}
