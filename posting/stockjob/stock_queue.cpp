#include "posting/stockjob/stock_queue.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "framework/core/app_context.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/sale_locks.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

namespace {

std::mutex g_hookLock;
std::function<void(const CStockDrainUnit&)> g_hook;

constexpr int kGoodsReturnDocType = 5;
constexpr int kDeleteChunk = 200;
// The requests a unit locks or deletes per statement: a backlog's unit takes tens of
// thousands, and a statement per few hundred of them cost it seconds.
constexpr int kRequestChunk = 5000;
constexpr int kQueueUnreadable = -2;
// A unit that must run again at once: an item it planned to post after its mark needs a
// rebuild, whose lines the unit did not lock (it runs again with that item rebuilt).
constexpr int kRunAgain = -3;
// The most requests of one item a unit takes when it posts them after the item's mark:
// the rest wait for the next unit, so that a unit (and the locks it holds beside the
// tills) stays small after a busy day. A unit that replays the item from a day before its
// mark, or rebuilds it, takes them all (takeWholeBacklogs).
constexpr int kRequestsPerUnit = 200;
// The items an item unit looks at before it leaves the round to the other workers, found
// among the oldest requests: it takes all of them that nobody else holds.
constexpr int kItemCandidates = 32;
// The most movements a unit posts onto the items it replays from a day before their marks
// or posts after their marks, whatever the backlog, so that a unit (and the sales it holds
// locked beside the tills and the postings) stays short: each item in code order takes
// what the items before it left, and at least its share (kMovementsPerUnit /
// kItemCandidates), so that no item waits for another's backlog. An item with more left
// leaves its mark after the last movement the unit posted, and a request of the drain's own
// to go on from there (kGoOnRequestType, dated on the mark's day): the next unit follows the
// mark from that point, so every movement is posted once however many units a backlog
// takes. (An item rebuilt from its period is rebuilt whole; a replay's movements that were
// posted before are posted again outside the bound, stock_rewind.cpp.)
constexpr int kMovementsPerUnit = 2000;
std::atomic<int> g_movementsPerUnit{kMovementsPerUnit};
// The request the drain leaves for an item it cut short.
constexpr int kGoOnRequestType = StockJobReprocessItems;

// The most goods-return notes a note unit takes: those queued when it starts, in number
// order, so that notes saved together are marked together and none waits for an item
// unit after the note before it.
constexpr int kNotesPerUnit = 8;

// How often, and how long apart, a drain whose items are done offers again a note whose
// item another worker held.
constexpr int kNoteWaitRounds = 200;
constexpr std::chrono::milliseconds kNoteWaitPause{10};
// How long a unit that failed, or a note another worker claimed, waits before the same
// drain offers it again: a worker beside selling tills may never see its queue empty.
constexpr std::chrono::milliseconds kSetAsidePause{1000};
// How often a unit whose sales or notes another writer changed after its snapshot, before
// it could lock them, runs again at once with them locked first, before that counts as a
// conflict. The unit has written nothing by then.
constexpr int kLockRounds = 10;

using Clock = std::chrono::steady_clock;

// Notes or items a drain leaves out of its claims for a while.
class CSetAside {
public:
    void Add(const QString& key, Clock::duration pause) { m_until.insert(key, Clock::now() + pause); }
    // The keys still waiting; those whose wait is over are offered again.
    QStringList Waiting()
    {
        const Clock::time_point now = Clock::now();
        m_until.removeIf([&](const auto& entry) { return entry.value() <= now; });
        return m_until.keys();
    }

private:
    QHash<QString, Clock::time_point> m_until;
};

// " IN (?,...)" for the keys, appended to values.
template <typename Key>
QString inList(const QList<Key>& keys, QVariantList& values)
{
    QStringList marks;
    for (const Key& key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    return QStringLiteral(" IN (%1)").arg(marks.join(QLatin1Char(',')));
}

void callHook(const CStockDrainUnit& unit)
{
    std::function<void(const CStockDrainUnit&)> hook;
    {
        const std::lock_guard<std::mutex> guard(g_hookLock);
        hook = g_hook;
    }
    if (hook)
        hook(unit);
}

// " AND column NOT IN (?,...)" for the keys, appended to values; empty without keys.
QString notIn(const QString& column, const QStringList& keys, QVariantList& values)
{
    if (keys.isEmpty())
        return {};
    QStringList marks;
    for (const QString& key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    return QStringLiteral(" AND %1 NOT IN (%2)").arg(column, marks.join(QLatin1Char(',')));
}

bool deleteRequests(CZDataSource& db, const QList<qint64>& rows)
{
    for (qsizetype from = 0; from < rows.size(); from += kRequestChunk) {
        const QList<qint64> chunk = rows.mid(from, kRequestChunk);
        QStringList marks;
        QVariantList values;
        for (const qint64 row : chunk) {
            marks << QStringLiteral("?");
            values << row;
        }
        if (db.Execute(
                QStringLiteral("DELETE FROM ProcessStock WHERE RowOrder IN (%1)").arg(marks.join(QLatin1Char(','))),
                values) < 0)
            return false;
    }
    return true;
}

// One item's share of a unit: the requests it works off and the earliest day they need
// (invalid: the item's whole history).
struct CItemWork {
    QString code;
    QList<qint64> rows;
    QList<QDate> days;  // each row's day
    QDate earliest;
    bool wholeHistory = false;
    bool followsMark = false;  // its work is posted after its mark (CStockJob::FollowsMark)
    bool rewinds = false;      // it is replayed from its earliest day (CStockJob::MayRewind)
    bool goesOn = false;       // a unit cut it short: its mark lies within its mark's day

    // Takes the request at the rowset's row (RowOrder, DocDate): its row, and its day into
    // the earliest day needed.
    void take(CZRowset& request)
    {
        rows << request.value(QStringLiteral("RowOrder")).toLongLong();
        const QDate date = request.dateValue(QStringLiteral("DocDate"));
        days << date;
        if (!date.isValid())
            wholeHistory = true;
        else if (!earliest.isValid() || date < earliest)
            earliest = date;
    }

    // Leaves the requests dated before `day` queued, but the drain's own (`goOnRows`): a
    // unit going on with the item replays them once it has caught up. True when any was left.
    bool leaveBefore(const QDate& day, const QSet<qint64>& goOnRows)
    {
        QList<qint64> keptRows;
        QList<QDate> keptDays;
        earliest = {};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (days[i].isValid() && days[i] < day && !goOnRows.contains(rows[i]))
                continue;
            keptRows << rows[i];
            keptDays << days[i];
            if (days[i].isValid() && (!earliest.isValid() || days[i] < earliest))
                earliest = days[i];
        }
        const bool left = keptRows.size() < rows.size();
        rows = keptRows;
        days = keptDays;
        if (wholeHistory)
            earliest = {};
        return left;
    }
};

// The unit's requests of the items (in code order), the oldest first: at most
// kRequestsPerUnit of one item. An item's share reaches back to its oldest request's day;
// a request without a day asks for the item's whole history.
bool readRequests(CZDataSource& db, const QStringList& items, QList<CItemWork>& work)
{
    work.clear();
    QHash<QString, qsizetype> byCode;
    for (const QString& item : items) {
        byCode.insert(item.toUpper(), work.size());
        work.append({item});
    }
    if (items.isEmpty())
        return true;
    QVariantList values;
    CZRowset requests(&db);
    if (!requests.Open(QStringLiteral("SELECT RowOrder,ItemCode,DocDate FROM ProcessStock WHERE ItemCode%1 "
                                      "ORDER BY RowOrder LIMIT %2")
                           .arg(inList(items, values))
                           .arg(kRequestsPerUnit),
                       values))
        return false;
    for (; !requests.IsEOF(); requests.FetchRow()) {
        const auto at = byCode.constFind(requests.GetFieldValue(QStringLiteral("ItemCode")).toUpper());
        if (at == byCode.constEnd() || work[*at].rows.size() >= kRequestsPerUnit)
            continue;
        work[*at].take(requests);
    }
    for (CItemWork& item : work)
        if (item.wholeHistory)
            item.earliest = {};
    return true;
}

// An item the unit replays from a day before its mark, or rebuilds, takes every request of
// it that waits: the replay covers every movement from that day on whatever their number,
// so a backlog dated before its mark (a till left on an earlier day, a return of the day)
// costs one replay, not one per batch of requests.
bool takeWholeBacklogs(CZDataSource& db, const QList<CItemWork*>& items)
{
    if (items.isEmpty())
        return true;
    QHash<QString, CItemWork*> byCode;
    QStringList codes;
    for (CItemWork* item : items) {
        byCode.insert(item->code.toUpper(), item);
        codes << item->code;
        item->rows.clear();
        item->days.clear();
    }
    QVariantList values;
    CZRowset requests(&db);
    if (!requests.Open(QStringLiteral("SELECT RowOrder,ItemCode,DocDate FROM ProcessStock WHERE ItemCode%1 "
                                      "ORDER BY RowOrder")
                           .arg(inList(codes, values)),
                       values))
        return false;
    for (; !requests.IsEOF(); requests.FetchRow())
        if (CItemWork* item = byCode.value(requests.GetFieldValue(QStringLiteral("ItemCode")).toUpper()))
            item->take(requests);
    for (CItemWork* item : items)
        if (item->wholeHistory)
            item->earliest = {};
    return true;
}

// The drain's own requests to go on with the items a unit cut short, whatever their place
// in the queue: each item that has one goes on from within its mark's day. Their rows are
// added to `goOnRows`.
bool takeGoOnRequests(CZDataSource& db, QList<CItemWork>& work, QSet<qint64>& goOnRows)
{
    QHash<QString, CItemWork*> byCode;
    QStringList codes;
    for (CItemWork& item : work) {
        byCode.insert(item.code.toUpper(), &item);
        codes << item.code;
    }
    if (codes.isEmpty())
        return true;
    QVariantList values = {kGoOnRequestType};
    CZRowset requests(&db);
    if (!requests.Open(QStringLiteral("SELECT RowOrder,ItemCode,DocDate FROM ProcessStock WHERE ProcessType=? AND "
                                      "ItemCode%1 ORDER BY RowOrder")
                           .arg(inList(codes, values)),
                       values))
        return false;
    for (; !requests.IsEOF(); requests.FetchRow()) {
        CItemWork* item = byCode.value(requests.GetFieldValue(QStringLiteral("ItemCode")).toUpper());
        if (!item)
            continue;
        item->goesOn = true;
        const qint64 row = requests.value(QStringLiteral("RowOrder")).toLongLong();
        goOnRows.insert(row);
        if (!item->rows.contains(row))
            item->take(requests);
    }
    return true;
}

// Leaves a request to go on with each item the unit cut short, dated on the day of the
// mark it left (written already), so that the next unit follows that mark.
bool queueGoOnRequests(CZDataSource& db, const QStringList& items)
{
    if (items.isEmpty())
        return true;
    QVariantList values = {kGoOnRequestType};
    return db.Execute(QStringLiteral("INSERT INTO ProcessStock (ItemCode,DocDate,ProcessFlag,FlowStatus,ProcessType,"
                                     "ProcessCase) SELECT ItemCode,LastDate,0,1,?,1 FROM KXStkReplayMark WHERE "
                                     "ItemCode%1")
                          .arg(inList(items, values)),
                      values) == items.size();
}

// Which of the unit's items post their work after their marks: all whose marks allow it
// but those in `rebuilt`. An item a unit cut short follows its mark from where that unit
// stopped whatever the period of its mark's day: replayed from that day, it would post
// again what the unit before posted of it, and stop there again.
void planItems(CStockJob& job, const stockjob::CReplayMarks& marks, const QSet<QString>& rebuilt,
               QList<CItemWork>& work)
{
    for (CItemWork& item : work) {
        const stockjob::CReplayMark mark = marks.Of(item.code);
        const bool goesOn = item.goesOn && mark.IsSet() && item.earliest.isValid() && item.earliest >= mark.lastDate;
        item.followsMark =
            !rebuilt.contains(item.code.toUpper()) && (goesOn || job.FollowsMark(item.earliest, mark));
    }
}

// Which of the unit's items that do not follow their marks are replayed from their
// earliest day (their whole backlog taken): all whose marks allow it but those in `rebuilt`.
void planRewinds(CStockJob& job, const stockjob::CReplayMarks& marks, const QSet<QString>& rebuilt,
                 QList<CItemWork>& work)
{
    for (CItemWork& item : work)
        item.rewinds = !item.followsMark && !rebuilt.contains(item.code.toUpper()) &&
                       job.MayRewind(item.earliest, marks.Of(item.code));
}

// The sales and goods returns a unit locked, as the conditions that chose them.
struct CUnitLocks {
    QString sales;
    QVariantList saleValues;
    QString notes;
    QVariantList noteValues;
    bool IsEmpty() const { return sales.isEmpty() && notes.isEmpty(); }
};

// `lockedSales`, when given, gets the numbers of the sales locked (LockSalesWhere).
bool lockSalesAndReturns(CZDataSource& db, const CUnitLocks& locks, QSet<QString>* lockedSales = nullptr)
{
    return locks.IsEmpty() || (LockSalesWhere(db, locks.sales, locks.saleValues, lockedSales) &&
                               LockReturnsWhere(db, locks.notes, locks.noteValues));
}

// Before a unit writes anything: the sales and goods returns whose lines the work on its
// items may write (an item's lines after its mark when its work follows the mark, from its
// earliest day when it is replayed from there, else from the first day of the period its
// rebuild starts from, or all of them for a rebuild of its whole history; and the sold
// lines not yet looked at), with the notes of a note unit and the sales they return goods
// of or credit, then the unit's requests and its items (read for the unit as
// they are locked), in the order every writer of a sale takes them. The unit's
// transaction sees one snapshot, so every line it writes later belongs to a document
// locked here. What it locks, or tried to, is left in `locks`.
// Of the sales of an item replayed from a day (but one in `wideReach`, upper-cased codes)
// only those with lines not yet looked at are locked, its late work: the replay walks the
// other lines again, or posts them again with the cost they hold. One whose cost the late
// work moves makes the unit run again with the item in `wideReach`, its sales from its day
// on locked (CStockJob::SetNarrowLocks).
bool lockUnit(CStockJob& job, const QList<CItemWork>& work, const stockjob::CReplayMarks& marks,
              const QStringList& noteNos, const QSet<QString>& wideReach, CUnitLocks& locks)
{
    CZDataSource& db = job.DataSource();
    QStringList items;
    for (const CItemWork& item : work)
        items << item.code;
    job.SetNarrowLocks({}, {});
    // SQLite's writer holds the whole database already: the items are only read.
    if (db.engine() != DbEngine::PostgreSQL)
        return job.LoadUnitItems(items);
    // Each item's reach, one condition per item so that the items' indexes find the lines.
    // Work that follows its mark writes only lines that came after the mark: the mark's
    // day holds no line it writes but new ones, and a new sold line is one not yet looked
    // at (a changed one of that day shows in the mark's digest, and the unit runs again
    // with the item rebuilt), unless a unit cut the item short within that day: then the
    // rest of the day's lines are its own. Returns have no such flag: their reach keeps the
    // mark's day.
    QStringList saleReach;
    QStringList noteReach;
    QVariantList saleValues;
    QVariantList noteValues;
    QList<qint64> rows;
    QSet<QString> narrow;
    for (const CItemWork& item : work) {
        const int start = job.CatchUpStart(item.earliest);
        const QDate from = item.followsMark ? marks.Of(item.code).lastDate
                           : item.rewinds   ? item.earliest
                                            : (start > 1 ? job.PeriodStart(start) : QDate());
        if (from.isValid()) {
            if (item.rewinds && !wideReach.contains(item.code.toUpper())) {
                narrow.insert(item.code.toUpper());
            } else {
                saleReach << (item.followsMark && !item.goesOn ? QStringLiteral("(ItemCode=? AND DocDate>?)")
                                                               : QStringLiteral("(ItemCode=? AND DocDate>=?)"));
                saleValues << item.code << from;
            }
            noteReach << QStringLiteral("(ItemCode=? AND DocDate>=?)");
            noteValues << item.code << from;
        } else {
            saleReach << QStringLiteral("ItemCode=?");
            noteReach << QStringLiteral("ItemCode=?");
            saleValues << item.code;
            noteValues << item.code;
        }
        rows += item.rows;
    }
    QString sales = QStringLiteral("1=0");
    QString notes = QStringLiteral("1=0");
    if (!items.isEmpty()) {
        // The lines not yet looked at, whatever their day.
        saleReach << stockjob::UnseenSaleLines(items, saleValues);
        sales = QStringLiteral("DocNo IN (SELECT DocNo FROM KXArInvoiceSub WHERE %1)")
                    .arg(saleReach.join(QStringLiteral(" OR ")));
        notes = QStringLiteral("DocNo IN (SELECT DocNo FROM KXCreditNoteSub WHERE %1)")
                    .arg(noteReach.join(QStringLiteral(" OR ")));
    }
    if (!noteNos.isEmpty()) {
        // In the one statement per table: each lock statement takes its rows in number order.
        sales += QStringLiteral(
                     " OR DocNo IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE DocNo%1)"
                     " OR DocNo IN (SELECT InvoiceNo FROM KXInvCreditNote WHERE CreditNoteNo%2)")
                     .arg(inList(noteNos, saleValues), inList(noteNos, saleValues));
        notes += QStringLiteral(" OR DocNo") + inList(noteNos, noteValues);
    }
    locks = {sales, saleValues, notes, noteValues};
    QSet<QString> lockedSales;
    if (!lockSalesAndReturns(db, locks, narrow.isEmpty() ? nullptr : &lockedSales))
        return false;
    job.SetNarrowLocks(narrow, lockedSales);
    std::sort(rows.begin(), rows.end());
    for (qsizetype from = 0; from < rows.size(); from += kRequestChunk) {
        CZRowset locked(&db);
        QVariantList rowValues;
        if (!locked.Open(QStringLiteral("SELECT RowOrder FROM ProcessStock WHERE RowOrder%1 ORDER BY RowOrder")
                                 .arg(inList(rows.mid(from, kRequestChunk), rowValues)) +
                             stockjob::ForUpdate(db),
                         rowValues))
            return false;
    }
    // The items last, locked as they are read for the unit.
    return job.LoadUnitItems(items);
}

// A sale returned in full is marked, one with a returnable quantity left is not. A mark
// that stands is not written again: a sale rewritten for nothing would make every unit
// that read it before run again. The bills are locked already (lockUnit).
bool markReturnedBills(CZDataSource& db, const QSet<QString>& bills)
{
    if (bills.isEmpty())
        return true;
    QStringList ordered(bills.begin(), bills.end());
    std::sort(ordered.begin(), ordered.end());
    const QString mark = QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM KXArInvoiceSub s WHERE "
        "s.DocNo=KXArInvoice.DocNo AND s.CnQty>0.0 AND s.PosStatus<>0) THEN 0 ELSE 1 END");
    for (qsizetype from = 0; from < ordered.size(); from += kDeleteChunk) {
        QVariantList values;
        const QString in = inList(ordered.mid(from, kDeleteChunk), values);
        if (db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote=%1 WHERE PosStatus<>0 AND DocNo%2 AND "
                                      "COALESCE(IsCreditnote,-1)<>%1")
                           .arg(mark, in),
                       values) < 0)
            return false;
    }
    return true;
}

// The items of a unit, in code order, each brought up to its movements from its
// earliest day on; then their sold lines' returnable quantities recomputed, the bills
// whose lines changed marked, and the requests deleted. Everything it writes was locked
// before (lockUnit).
// An item planned to follow its mark whose marked movements changed goes to `outgrown`
// (when given) and nothing is done: its rebuild writes lines the unit did not lock. The
// items the unit cut short are left in `cutShort`.
bool rebuildItems(CStockJob& job, const QList<CItemWork>& work, stockjob::CReplayMarks& marks, QStringList* outgrown,
                  CStockDrainUnit& unit, QStringList& cutShort)
{
    cutShort.clear();
    CZDataSource& db = job.DataSource();
    QStringList items;
    QList<qint64> rows;
    QList<CStockJob::UnitWork> catchUp;
    for (const CItemWork& item : work) {
        items << item.code;
        catchUp.append({item.code, item.earliest, item.followsMark, item.rewinds});
        rows += item.rows;
    }
    if (items.isEmpty())
        return true;
    QMap<QString, int> unsettled;
    if (!job.CatchUpItems(catchUp, marks, unsettled, outgrown) || !job.SettlePeriods(unsettled) || !marks.Write(db))
        return false;
    cutShort = job.TakeCutShortItems();
    QVariantList values;
    const QString unsold = stockjob::UnseenSaleLines(items, values);
    QSet<QString> bills;
    CZRowset sold(&db);
    if (!sold.Open(QStringLiteral("SELECT DISTINCT DocNo FROM KXARInvoiceSub WHERE ") + unsold, values))
        return false;
    for (; !sold.IsEOF(); sold.FetchRow())
        bills.insert(sold.GetFieldValue(QStringLiteral("DocNo")));
    sold.Close();
    // What a sold line may still give back: its quantity less the live returns of it, at the
    // decimals quantities are stored with, so that a line returned in parts of a weighed
    // quantity leaves 0, not the binary remainder of the difference. The returns of a line
    // are found through its bill's (by InvoiceNo's index), their item only checked: by the
    // item's index an engine would walk every return line of the item for each sold line.
    const CCompanyConfig& company = job.Settings();
    if (db.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET CnQty=ROUND(CAST(Qty-COALESCE((SELECT SUM(c.DiscQty) "
                                  "FROM KXCreditNoteSub c JOIN KXCreditNote h ON h.DocNo=c.DocNo "
                                  "WHERE c.InvoiceNo=KXARInvoiceSub.DocNo AND %2 "
                                  "AND c.RefLineNumber=KXARInvoiceSub.LineNumber AND c.IsCancel=0 AND "
                                  "c.TransState=0 AND h.IsCancel=0),0) AS NUMERIC),%1),IsProcess=1 WHERE ")
                           .arg(std::max(company.QtyPoint, company.AmountPoint))
                           .arg(stockjob::CheckedOnly(QStringLiteral("c.ItemCode=KXARInvoiceSub.ItemCode"))) +
                       unsold,
                   values) < 0)
        return false;
    if (!markReturnedBills(db, bills) || !deleteRequests(db, rows) || !queueGoOnRequests(db, cutShort))
        return false;
    unit.itemCodes += items;
    unit.requestRows += rows;
    return true;
}

class CDrain {
public:
    CDrain(CZDataSource& db, const std::function<void(const QString&)>& progress)
        : m_db(db), m_progress(progress), m_job(db)
    {
        m_job.JobType = StockJobReprocessItems;
        const int perUnit = g_movementsPerUnit.load();
        m_job.SetMovementsPerUnit(perUnit, perUnit / kItemCandidates);
    }

    // 1 when a unit was worked off, 0 when there was none to claim, -1 when it failed
    // (it is set aside for a short while), kQueueUnreadable when no claim could be made.
    int NextNote(CStockDrainResult& result) { return runUnit(result, true); }
    int NextItem(CStockDrainResult& result) { return runUnit(result, false); }
    // True when notes were passed over because another worker held one of their items:
    // they are offered again. That worker takes up no note itself, so without this they
    // would wait for the next drain.
    bool OfferWaitingNotesAgain()
    {
        if (m_passedOver.isEmpty())
            return false;
        m_passedOver.clear();
        return true;
    }

private:
    int runUnit(CStockDrainResult& result, bool note)
    {
        CStockDrainUnit unit;
        QStringList keys;
        QString error;
        QStringList refused;
        int claimed = 0;
        int lockRounds = 0;
        int mostLockRounds = 0;
        CUnitLocks lockFirst;
        QStringList lockedFor;  // the unit's keys, whose documents lockFirst holds
        int runs = 0;
        // A unit the server aborted for another writer's sake runs again whole, and plans
        // again under its documents' locks as often as its first run did.
        const UnitRun run = RunRetryingConflicts(m_db, [&] {
            ++runs;
            lockRounds = 0;
            for (;;) {
                unit = {};
                keys = lockedFor;
                error.clear();
                m_locks = {};
                m_job.TakeMovementsPosted();
                m_job.TakeMovementsWalked();
                CZTransaction transaction(m_db);
                if (!transaction.StartSnapshotTransaction()) {
                    error = m_db.lastError();
                    claimed = kQueueUnreadable;
                    return false;
                }
                // The documents that moved under the last round's snapshot are held before
                // this round reads anything: it plans again under them, from a snapshot no
                // later write of theirs can precede.
                if (lockSalesAndReturns(m_db, lockFirst)) {
                    keys.clear();
                    claimed = note ? noteUnit(unit, keys) : itemUnit(unit, keys);
                } else {
                    claimed = -1;
                    m_locks = lockFirst;
                }
                // Refusals count only with the unit they were met in.
                refused = m_job.TakeRefusedLines();
                if (claimed == kRunAgain) {
                    transaction.Abort();
                    continue;
                }
                // Another writer changed a document between this round's snapshot and its
                // lock (the server says so as that writer commits): the round starts again at
                // once, before that writer can take the documents again, with them locked
                // first.
                if (claimed < 0 && m_db.MetConflict() && !m_locks.IsEmpty()) {
                    lockFirst = m_locks;
                    lockedFor = keys;
                    mostLockRounds = std::max(mostLockRounds, ++lockRounds);
                    if (lockRounds < kLockRounds) {
                        transaction.Abort();
                        continue;
                    }
                }
                if (claimed <= 0) {
                    error = m_db.lastError();
                    transaction.Abort();
                    return false;
                }
                if (!transaction.Commit()) {
                    error = transaction.lastError();
                    claimed = -1;
                    return false;
                }
                return true;
            }
        });
        m_rebuilt.clear();
        m_wideReach.clear();
        // A unit given up names what it held back, in the user's language.
        if (run == UnitRun::Conflicted) {
            error = AppText(note ? "STOCKJOB_NOTE_CONFLICT" : "STOCKJOB_UNIT_CONFLICT").arg(keys.join(QLatin1Char(',')));
            claimed = -1;
        }
        if (run != UnitRun::Done) {
            if (claimed == kQueueUnreadable) {
                fail(result, error);
                return kQueueUnreadable;
            }
            if (claimed < 0 && keys.size() > 1) {
                // Which of them failed shows when each goes alone.
                for (const QString& key : keys)
                    (note ? m_soloNotes : m_soloItems).insert(key.toUpper());
                return claimed;
            }
            if (claimed < 0) {
                fail(result, error);
                // Without a claimed unit there is nothing to set aside: the queue cannot be read.
                if (keys.isEmpty())
                    return kQueueUnreadable;
                (note ? m_failedNotes : m_failedItems).Add(keys.first(), kSetAsidePause);
            }
            return claimed;
        }
        unit.run = runs;
        unit.plannedAgain = mostLockRounds;
        ++result.units;
        result.requests += int(unit.requestRows.size());
        unit.movements = m_job.TakeMovementsPosted();
        unit.walked = m_job.TakeMovementsWalked();
        result.movements += unit.movements;
        result.walked += unit.walked;
        result.refused += refused;
        // A note whose item the unit cut short is not marked yet: its next unit goes on.
        if (note && m_notesMarked > 0) {
            result.notes += m_notesMarked;
            WakeGLStartWaiters();
        }
        if (m_progress)
            m_progress(note ? AppText("STOCKJOB_DRAIN_NOTE")
                                  .arg(unit.noteNos.join(QLatin1Char(',')), unit.itemCodes.join(QLatin1Char(',')))
                            : AppText("STOCKJOB_DRAIN_ITEM")
                                  .arg(unit.itemCodes.join(QLatin1Char(',')))
                                  .arg(unit.requestRows.size()));
        if (m_progress)
            for (const QString& line : refused)
                m_progress(line);
        callHook(unit);
        return 1;
    }

    void fail(CStockDrainResult& result, const QString& error)
    {
        ++result.failed;
        if (result.firstError.isEmpty())
            result.firstError = error;
        if (m_progress)
            m_progress(AppText("STOCKJOB_DRAIN_FAILED").arg(error));
    }

    // Goods-return notes (claimNotes): their sales and the documents their items' rebuild
    // writes locked first, then their items in code order, then for each note whose lines
    // the unit costed its receivables and the mark its ledger posting waits for, all in this
    // one transaction. Their numbers go to `keys`.
    int noteUnit(CStockDrainUnit& unit, QStringList& keys)
    {
        m_notesMarked = 0;
        QHash<QString, QStringList> itemsOf;
        if (!claimNotes(keys, itemsOf))
            return -1;
        if (keys.isEmpty())
            return 0;
        unit.noteNos = keys;
        QStringList items;
        QSet<QString> seen;
        for (const QString& note : std::as_const(keys))
            for (const QString& item : itemsOf.value(note))
                if (!seen.contains(item.toUpper())) {
                    seen.insert(item.toUpper());
                    items << item;
                }
        std::sort(items.begin(), items.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // The notes' saves queued their items on their days (the former ones too): what
        // waits of them is the notes' work. An item with nothing waiting has every line it
        // holds posted, the notes' with them; replaying it from a note's day again would post
        // the same movements once more for every note of a busy day.
        QList<CItemWork> work;
        QList<CItemWork*> waiting;
        for (const QString& item : items)
            work.append({item});
        for (CItemWork& item : work)
            waiting << &item;
        if (!takeWholeBacklogs(m_db, waiting))
            return -1;
        work.removeIf([](const CItemWork& item) { return item.rows.isEmpty(); });
        stockjob::CReplayMarks marks;
        if (!planAndLock(work, marks, keys))
            return -1;
        if (const int rebuilt = rebuildItemsOf(work, marks, unit); rebuilt <= 0)
            return rebuilt;
        // An item cut short, or whose work before its mark waits, may not have reached its
        // notes' lines yet: those notes stay queued, unmarked, and their next unit goes on
        // with the item once an item unit has had its turn.
        QSet<QString> unfinished;
        for (const QString& item : m_cutShort + m_leftQueued)
            unfinished.insert(item.toUpper());
        QStringList marked;
        for (const QString& note : std::as_const(keys)) {
            const QStringList noteItems = itemsOf.value(note);
            if (std::none_of(noteItems.begin(), noteItems.end(),
                             [&](const QString& item) { return unfinished.contains(item.toUpper()); }))
                marked << note;
        }
        if (marked.isEmpty())
            return 1;
        // Taken off under the notes' locks: a row a note's next save adds from now on stays
        // for the next round, and everything read above already saw that save's lines.
        QVariantList values = {kGoodsReturnDocType};
        if (m_db.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocType=? AND DocNo") + inList(marked, values),
                         values) < 0)
            return -1;
        // A note saved again: what its last drain applied goes before its lines now apply.
        if (!m_job.LockReceivablesOf(marked))
            return -1;
        for (const QString& note : std::as_const(marked)) {
            m_job.PostReceivable(note, -1);
            m_job.PostReceivable(note, 1);
        }
        values.clear();
        if (m_db.Execute(
                QStringLiteral("UPDATE KXCreditNote SET GLStartPosting=1 WHERE DocNo") + inList(marked, values),
                values) < 0)
            return -1;
        m_notesMarked = int(marked.size());
        unit.notesMarked = marked;
        return 1;
    }

    // The notes of a note unit, into `notes` in number order with their items (those the
    // company has) in `itemsOf`: every queued note this worker can claim, up to
    // kNotesPerUnit, but a note whose shared unit failed goes alone. A note another worker
    // claimed is left to it for a while; one whose item another worker holds waits for a
    // later round. A note is claimed as its items are, as an item unit claims them, with a
    // claim that never waits. The notes' items stay within an item unit's bound, but the
    // first note's.
    bool claimNotes(QStringList& notes, QHash<QString, QStringList>& itemsOf)
    {
        QStringList passed;  // looked at and left this round
        QSet<QString> items;
        for (;;) {
            QVariantList values = {kGoodsReturnDocType};
            const QString exclude = notIn(
                QStringLiteral("DocNo"),
                m_failedNotes.Waiting() + m_busyNotes.Waiting() + m_waitingNotes.Waiting() + passed + notes, values);
            QStringList candidates;
            CZRowset rows(&m_db);
            if (!rows.Open(QStringLiteral("SELECT DocNo FROM processdoc WHERE DocType=?%1 ORDER BY DocNo LIMIT %2")
                               .arg(exclude)
                               .arg(kNotesPerUnit - notes.size()),
                           values))
                return false;
            for (; !rows.IsEOF(); rows.FetchRow())
                candidates << rows.GetFieldValue(QStringLiteral("DocNo"));
            rows.Close();
            if (candidates.isEmpty())
                return true;
            for (const QString& candidate : std::as_const(candidates)) {
                const bool alone = m_soloNotes.contains(candidate.toUpper());
                QStringList noteItems;
                if (!alone || notes.isEmpty()) {
                    if (!rows.Open(QStringLiteral("SELECT DISTINCT s.ItemCode FROM KXCreditNoteSub s JOIN KXITEM i ON "
                                                  "i.Code=s.ItemCode WHERE s.DocNo=? ORDER BY s.ItemCode"),
                                   {candidate}))
                        return false;
                    for (; !rows.IsEOF(); rows.FetchRow())
                        noteItems << rows.GetFieldValue(QStringLiteral("ItemCode"));
                    rows.Close();
                }
                QSet<QString> joined = items;
                for (const QString& item : std::as_const(noteItems))
                    joined.insert(item.toUpper());
                if (!notes.isEmpty() && (alone || joined.size() > kItemCandidates)) {
                    passed << candidate;
                    continue;
                }
                // Another worker's note is left to it: the claim never waits, so it may come first.
                bool claimed = false;
                if (!TryTransactionLock(m_db, QStringLiteral("stock note ") + candidate, &claimed))
                    return false;
                if (!claimed) {
                    m_busyNotes.Add(candidate, kSetAsidePause);
                    passed << candidate;
                    continue;
                }
                // A note whose item another worker is rebuilding now waits for a later round.
                QStringList claims;
                for (const QString& item : std::as_const(noteItems))
                    claims << StockItemClaim(item);
                QList<bool> taken;
                if (!TryTransactionLocks(m_db, claims, &taken))
                    return false;
                if (taken.contains(false)) {
                    m_waitingNotes.Add(candidate, kNoteWaitPause);
                    m_passedOver.insert(candidate);
                    passed << candidate;
                    continue;
                }
                notes << candidate;
                itemsOf.insert(candidate, noteItems);
                items = joined;
                if (alone)
                    return true;
            }
            if (notes.size() >= kNotesPerUnit)
                return true;
        }
    }

    // Items nobody else holds, found among the oldest requests, with the first of their
    // requests that are pending now: a few items share a unit, so a busy day costs few
    // commits, and their requests stay a small fixed batch. An item whose shared unit
    // failed goes alone from then on, so that one item's fault holds back no other.
    int itemUnit(CStockDrainUnit& unit, QStringList& keys)
    {
        QVariantList values;
        const QString exclude = notIn(QStringLiteral("p.ItemCode"), m_failedItems.Waiting(), values);
        CZRowset rows(&m_db);
        // The oldest requests' items; the claim that never waits comes before every lock.
        if (!rows.Open(QStringLiteral("SELECT p.ItemCode FROM ProcessStock p JOIN KXITEM i ON i.Code=p.ItemCode "
                                      "WHERE 1=1%1 ORDER BY p.RowOrder LIMIT %2")
                           .arg(exclude)
                           .arg(kRequestsPerUnit),
                       values))
            return -1;
        QStringList candidates;
        QSet<QString> seen;
        for (; !rows.IsEOF() && candidates.size() < kItemCandidates; rows.FetchRow()) {
            const QString item = rows.GetFieldValue(QStringLiteral("ItemCode"));
            if (!seen.contains(item.toUpper())) {
                seen.insert(item.toUpper());
                candidates << item;
            }
        }
        rows.Close();
        if (candidates.isEmpty())
            return orphanRequests(unit);
        // An item whose shared unit failed goes alone; the others are claimed together.
        QStringList claimedItems;
        QStringList wanted;
        for (const QString& candidate : candidates) {
            const bool alone = m_soloItems.contains(candidate.toUpper());
            if (alone && claimedItems.isEmpty()) {
                bool claimed = false;
                if (!TryTransactionLock(m_db, StockItemClaim(candidate), &claimed))
                    return -1;
                if (claimed)
                    claimedItems << candidate;
            } else if (!alone) {
                wanted << candidate;
            }
        }
        if (claimedItems.isEmpty() && !wanted.isEmpty()) {
            QStringList claims;
            for (const QString& item : wanted)
                claims << StockItemClaim(item);
            QList<bool> taken;
            if (!TryTransactionLocks(m_db, claims, &taken))
                return -1;
            for (qsizetype i = 0; i < wanted.size(); ++i)
                if (taken.value(i))
                    claimedItems << wanted[i];
        }
        // Every candidate is another worker's now: this round has nothing to take.
        if (claimedItems.isEmpty())
            return 0;
        std::sort(claimedItems.begin(), claimedItems.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        keys = claimedItems;
        QList<CItemWork> work;
        if (!readRequests(m_db, claimedItems, work))
            return -1;
        // An item whose requests all lie past the unit's batch waits for the next unit.
        work.removeIf([](const CItemWork& item) { return item.rows.isEmpty(); });
        stockjob::CReplayMarks marks;
        if (!planAndLock(work, marks, {}))
            return -1;
        return rebuildItemsOf(work, marks, unit);
    }

    // The unit's items' marks read, which of them follow their marks decided, and what the
    // unit may write locked (lockUnit).
    bool planAndLock(QList<CItemWork>& work, stockjob::CReplayMarks& marks, const QStringList& noteNos)
    {
        QStringList items;
        for (const CItemWork& item : work)
            items << item.code;
        QSet<qint64> goOnRows;
        if (!takeGoOnRequests(m_db, work, goOnRows) || !marks.Read(m_db, items))
            return false;
        // An item a unit cut short goes on from its mark first: work dated before the mark
        // waits until the item has caught up, then replays it once, so that what the units
        // before posted is not posted again for every late bill and the item moves forward.
        m_leftQueued.clear();
        for (CItemWork& item : work) {
            const stockjob::CReplayMark mark = marks.Of(item.code);
            if (item.goesOn && mark.IsSet() && !m_rebuilt.contains(item.code.toUpper()) &&
                item.leaveBefore(mark.lastDate, goOnRows))
                m_leftQueued << item.code;
        }
        planItems(m_job, marks, m_rebuilt, work);
        QList<CItemWork*> notFollowing;
        for (CItemWork& item : work)
            if (!item.followsMark)
                notFollowing << &item;
        if (!takeWholeBacklogs(m_db, notFollowing))
            return false;
        planRewinds(m_job, marks, m_rebuilt, work);
        return lockUnit(m_job, work, marks, noteNos, m_wideReach, m_locks);
    }

    // rebuildItems for a unit: 1 when done, -1 when it failed, kRunAgain when an item must
    // be rebuilt that the unit planned to post after its mark (PostgreSQL only: on SQLite
    // nothing is locked, and the item is rebuilt at once).
    int rebuildItemsOf(const QList<CItemWork>& work, stockjob::CReplayMarks& marks, CStockDrainUnit& unit)
    {
        QStringList outgrown;
        if (rebuildItems(m_job, work, marks, m_db.engine() == DbEngine::PostgreSQL ? &outgrown : nullptr, unit,
                         m_cutShort))
            return 1;
        for (const QString& item : outgrown)
            m_rebuilt.insert(item.toUpper());
        const QStringList widened = m_job.TakeOutOfReachItems();
        for (const QString& item : widened)
            m_wideReach.insert(item.toUpper());
        return outgrown.isEmpty() && widened.isEmpty() ? -1 : kRunAgain;
    }

    // Requests of items the company does not have: nothing to rebuild, they only go.
    int orphanRequests(CStockDrainUnit& unit)
    {
        CZRowset rows(&m_db);
        if (!rows.Open(QStringLiteral("SELECT p.RowOrder FROM ProcessStock p WHERE NOT EXISTS (SELECT 1 FROM KXITEM i "
                                      "WHERE i.Code=p.ItemCode) ORDER BY p.RowOrder LIMIT %1")
                               .arg(kDeleteChunk) +
                           stockjob::ForUpdateSkipLocked(m_db, QStringLiteral("p")),
                       {}))
            return -1;
        for (; !rows.IsEOF(); rows.FetchRow())
            unit.requestRows << rows.value(QStringLiteral("RowOrder")).toLongLong();
        rows.Close();
        if (unit.requestRows.isEmpty())
            return 0;
        return deleteRequests(m_db, unit.requestRows) ? 1 : -1;
    }

    CZDataSource& m_db;
    const std::function<void(const QString&)>& m_progress;
    CStockJob m_job;
    CSetAside m_failedNotes;
    CSetAside m_failedItems;
    CSetAside m_busyNotes;       // claimed by another worker
    CSetAside m_waitingNotes;    // passed over while another worker held one of their items
    QSet<QString> m_passedOver;  // the same, until offered again once nothing else is left
    CUnitLocks m_locks;          // what the running round locked, or tried to
    QSet<QString> m_soloItems;   // upper-case codes of items whose shared unit failed
    QSet<QString> m_soloNotes;   // upper-case numbers of notes whose shared unit failed
    QSet<QString> m_rebuilt;     // upper-case codes of the unit's items to rebuild when it runs again
    QSet<QString> m_wideReach;   // the same, of items replayed from a day with all its sales locked
    QStringList m_cutShort;      // the items the last unit cut short
    QStringList m_leftQueued;    // the items whose earlier work the last unit left queued
    int m_notesMarked = 0;       // the notes the last note unit marked
};

}  // namespace

QString StockItemClaim(const QString& itemCode) { return QStringLiteral("stock item ") + itemCode.toUpper(); }

void SetStockDrainMovementsPerUnit(int most) { g_movementsPerUnit = most > 0 ? most : kMovementsPerUnit; }

void SetStockDrainHook(std::function<void(const CStockDrainUnit&)> hook)
{
    const std::lock_guard<std::mutex> guard(g_hookLock);
    g_hook = std::move(hook);
}

CStockDrainResult DrainStockQueue(CZDataSource& db, const std::atomic<bool>& stop,
                                  const std::function<void(const QString& line)>& progress, int maxUnits)
{
    CStockDrainResult result;
    CDrain drain(db, progress);
    int waits = 0;
    bool itemsTurn = false;
    while (!stop.load() && (maxUnits < 0 || result.units < maxUnits)) {
        // The queued notes before every item unit: a user waits for their marks, and the
        // requests of selling tills may never run out. After a note unit (it takes the notes
        // queued as it starts) an item unit takes its turn first, so that the notes of a busy
        // day (or one left queued for its item to go on) never stop today's items, and a note
        // saved while any unit runs is taken by the unit after next at the latest.
        int done = itemsTurn ? drain.NextItem(result) : 0;
        itemsTurn = false;
        if (done == 0) {
            done = drain.NextNote(result);
            itemsTurn = done == 1;
            if (done == 0)
                done = drain.NextItem(result);
        }
        if (done == kQueueUnreadable)
            break;
        if (done != 0)
            continue;
        // Nothing to claim: a note passed over for another worker's item is tried again
        // once that unit (a short one) lets the item go, a bounded number of times: past
        // them the note stays queued for the next drain.
        if (waits == kNoteWaitRounds || !drain.OfferWaitingNotesAgain())
            break;
        ++waits;
        std::this_thread::sleep_for(kNoteWaitPause);
    }
    // A unit that replays a day reads the day's movements whole, and the allocator keeps
    // what they took once freed: a worker beside the tills would stay all day at the size
    // of its largest unit. What a pass that worked freed goes back to the system.
#ifdef __GLIBC__
    if (result.units > 0)
        malloc_trim(0);
#endif
    return result;
}
