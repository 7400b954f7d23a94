#pragma once
// Whoever works off the stock queue (ProcessStock, processdoc) listens here. A save that
// queued requests calls SignalStockQueued after its commit, so a waiting worker starts
// at once instead of at its next look. Safe from any thread.

#include <functional>

using StockQueuedListener = std::function<void()>;

// Adds a listener; the answer is its id for RemoveStockQueuedListener.
int AddStockQueuedListener(StockQueuedListener listener);
void RemoveStockQueuedListener(int id);
// Calls every listener. Listeners must only note the call and return quickly.
void SignalStockQueued();
