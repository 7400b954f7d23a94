// The program's stock worker on its own thread over a scratch company, beside the work a
// books test drives, keeping what its passes gave up: the failed units and their first
// errors, reported from the worker's thread.

#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_queue.h"
#include "posting/stockjob/stock_worker.h"

class CBooksStockWorker {
public:
    using AfterUnit = std::function<void(CZDataSource&, const CStockDrainUnit&)>;
    // afterUnit, when given, is called after each unit the worker commits, on the worker's
    // thread with its connection, between units: what it reads there is the books as the
    // worker left them. It is the drain's hook while the worker drains, so a test giving it
    // sets no hook of its own then.
    bool Start(const ConnectionSpec& spec, AfterUnit afterUnit = {})
    {
        CStockWorker::DrainFunction drain;
        if (afterUnit)
            drain = [afterUnit](CZDataSource& db, const std::atomic<bool>& stop, const CStockWorker::ProgressLine& progress,
                                int maxUnits) {
                SetStockDrainHook([&](const CStockDrainUnit& unit) { afterUnit(db, unit); });
                const CStockDrainResult result = DrainStockQueue(db, stop, progress, maxUnits);
                SetStockDrainHook({});
                return result;
            };
        m_worker = std::make_unique<CStockWorker>(spec, drain, 20);
        QObject::connect(
            m_worker.get(), &CStockWorker::PassDone, m_worker.get(),
            [this](int, int failed, const QString& firstError) {
                if (failed == 0)
                    return;
                const std::lock_guard<std::mutex> guard(m_lock);
                m_givenUp += failed;
                m_errors << firstError;
            },
            Qt::DirectConnection);
        return m_worker->Start();
    }
    bool IsStarted() const { return m_worker != nullptr; }
    // Ends between units; again after that, nothing.
    void Stop()
    {
        if (m_worker)
            m_worker->Stop();
    }
    int GivenUp() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_givenUp;
    }
    QStringList Errors() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_errors;
    }

private:
    std::unique_ptr<CStockWorker> m_worker;
    mutable std::mutex m_lock;
    int m_givenUp = 0;
    QStringList m_errors;
};
