#pragma once
// Works off the stock queue: the goods-return notes waiting in processdoc first (a user
// waits for their mark), then the items with requests in ProcessStock. Every unit (the
// notes queued as it starts, up to a few, or a few items with their pending requests) is
// one transaction: a stop or a failure leaves it as it was, queued. A unit posts a
// bounded number of movements; an item with more left is taken up again by the next unit from where this one stopped. Several workers may drain one company at once:
// on PostgreSQL each claims an item nobody else holds (FOR UPDATE SKIP LOCKED); on
// SQLite the writers take turns. A note whose item another worker held is offered again
// once the drain's items are done.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class CZDataSource;

struct CStockDrainResult {
    int units = 0;
    int requests = 0;
    int notes = 0;  // the goods-return notes worked off and marked
    // The movements the committed units posted onto their items: what their work cost.
    int movements = 0;
    // The movements their replays walked again (posted before, value unchanged): only their
    // record's running figures were written anew.
    int walked = 0;
    int failed = 0;
    QString firstError;
    // Lines left out of a committed unit because a figure of theirs is no number or too
    // large to store, each naming its document and item.
    QStringList refused;
};

// Returns when the queue is empty (units that failed stay queued for the next call),
// when `stop` is set (checked between units), or after maxUnits units (-1: no limit).
// `progress` gets one line per unit.
CStockDrainResult DrainStockQueue(CZDataSource& db, const std::atomic<bool>& stop,
                                  const std::function<void(const QString& line)>& progress = {}, int maxUnits = -1);

// The name under which a worker claims an item for the length of its unit's transaction
// (TryTransactionLock): a worker that cannot claim it leaves the item, or a note of it,
// to the holder.
QString StockItemClaim(const QString& itemCode);

// One committed unit of the drain, as the processing hook sees it.
struct CStockDrainUnit {
    QStringList noteNos;        // the notes of a processdoc unit, in number order; else empty
    QStringList notesMarked;    // of them, those it marked (not one whose item it cut short)
    QStringList itemCodes;      // the items rebuilt
    QList<qint64> requestRows;  // RowOrder of every ProcessStock request it worked off
    // The run of the unit that committed: 1, or more after the server aborted a run for
    // another writer's sake and it ran again whole (RunRetryingConflicts). Planning again
    // under the locks of documents changed since its snapshot is part of one run.
    int run = 1;
    // How often it planned again with the documents another writer changed since its
    // snapshot locked first.
    int plannedAgain = 0;
    int movements = 0;          // the movements it posted onto its items
    int walked = 0;             // the movements its replays walked again without posting
};
// About the most movements a unit posts before it leaves the rest to the next unit
// (kMovementsPerUnit, stock_queue.cpp); for drains started from now on. Tests set it low
// to cut small backlogs; 0 or less puts back the program's bound.
void SetStockDrainMovementsPerUnit(int most);
// Called after each committed unit, on the draining thread (tests count processings).
// An empty function removes the hook.
void SetStockDrainHook(std::function<void(const CStockDrainUnit&)> hook);
