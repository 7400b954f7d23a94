/*
 * Keeps one process-wide list of callbacks behind a single mutex, which adding, removing and
 * signalling all take.
 */
#include "framework/core/stock_queue_signal.h"

#include <map>
#include <mutex>

namespace {

struct QueuedListeners {
    std::mutex lock;
    std::map<int, StockQueuedListener> byId;
    int lastId = 0;
};

QueuedListeners& queuedListeners()
{
    static QueuedListeners listeners;
    return listeners;
}

}  // namespace

int AddStockQueuedListener(StockQueuedListener listener)
{
    QueuedListeners& all = queuedListeners();
    std::lock_guard<std::mutex> guard(all.lock);
    const int id = ++all.lastId;
    all.byId.emplace(id, std::move(listener));
    return id;
}

void RemoveStockQueuedListener(int id)
{
    QueuedListeners& all = queuedListeners();
    std::lock_guard<std::mutex> guard(all.lock);
    all.byId.erase(id);
}

void SignalStockQueued()
{
    QueuedListeners& all = queuedListeners();
    std::lock_guard<std::mutex> guard(all.lock);
    // Listeners run with the lock held, so a removed listener is no longer running once its
    // removal returns; a listener must not add, remove or signal from inside its call.
    for (const auto& entry : all.byId)
        if (entry.second)
            entry.second();
}
