#include "posting/stockjob/stock_queue.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <mutex>

#include "framework/core/app_context.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/sale_locks.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

namespace {

std::mutex g_hookLock;
std::function<void(const CStockDrainUnit&)> g_hook;

constexpr int kGoodsReturnDocType = 5;
constexpr int kDeleteChunk = 200;
constexpr int kQueueUnreadable = -2;
// The most requests of one item a unit takes: the rest wait for the next unit, so that a
// unit (and the locks it holds beside the tills) stays small after a busy day.
constexpr int kRequestsPerUnit = 200;
// The items an item unit looks at before it leaves the round to the other workers, found
// among the oldest requests.
constexpr int kItemCandidates = 8;
constexpr int kCandidateRequests = 64;

// The name under which a unit claims an item (TryTransactionLock).
QString itemClaim(const QString& itemCode) { return QStringLiteral("stock item ") + itemCode.toUpper(); }

// " IN (?,...)" for the keys, appended to values.
QString inList(const QStringList& keys, QVariantList& values)
{
    QStringList marks;
    for (const QString& key : keys) {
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
    for (qsizetype from = 0; from < rows.size(); from += kDeleteChunk) {
        const QList<qint64> chunk = rows.mid(from, kDeleteChunk);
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

// Before a unit writes anything: the sales and goods returns whose lines the rebuild of
// the items may write (their lines dated from the period of their earliest request or
// earliest (invalid: the whole history), and the sold lines not yet looked at), with the
// note of a note unit and its sale, locked in the order every writer of a sale takes
// them. The unit's transaction sees one snapshot, so every line it writes later belongs
// to a document locked here.
bool lockDocumentsOfItems(CStockJob& job, const QStringList& items, QDate earliest, const QString& noteNo)
{
    CZDataSource& db = job.DataSource();
    // SQLite's writer holds the whole database already.
    if (db.engine() != DbEngine::PostgreSQL)
        return true;
    bool undated = false;
    for (const QString& item : items) {
        CZRowset requests(&db);
        if (!requests.Open(QStringLiteral("SELECT DocDate FROM ProcessStock WHERE ItemCode=? ORDER BY RowOrder LIMIT %1")
                               .arg(kRequestsPerUnit),
                           {item}))
            return false;
        for (; !requests.IsEOF(); requests.FetchRow()) {
            const QDate date = requests.dateValue(QStringLiteral("DocDate"));
            if (!date.isValid())
                undated = true;
            else if (!earliest.isValid() || date < earliest)
                earliest = date;
        }
    }
    const int period = undated ? -1 : job.PeriodOf(earliest);
    const QDate from = period > 1 ? job.PeriodStart(period) : QDate();
    QVariantList saleValues;
    QVariantList noteValues;
    QString sales = QStringLiteral("1=0");
    QString notes = QStringLiteral("1=0");
    if (!items.isEmpty()) {
        sales = QStringLiteral("DocNo IN (SELECT DocNo FROM KXArInvoiceSub WHERE ItemCode") + inList(items, saleValues) +
                (from.isValid() ? QStringLiteral(" AND (COALESCE(IsProcess,0)=0 OR DocDate>=?))") : QStringLiteral(")"));
        notes = QStringLiteral("DocNo IN (SELECT DocNo FROM KXCreditNoteSub WHERE ItemCode") + inList(items, noteValues) +
                (from.isValid() ? QStringLiteral(" AND DocDate>=?)") : QStringLiteral(")"));
        if (from.isValid()) {
            saleValues << from;
            noteValues << from;
        }
    }
    if (!noteNo.isEmpty()) {
        sales += QStringLiteral(" OR DocNo IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE DocNo=?)");
        saleValues << noteNo;
        notes += QStringLiteral(" OR DocNo=?");
        noteValues << noteNo;
    }
    return LockSalesWhere(db, sales, saleValues) && LockReturnsWhere(db, notes, noteValues);
}

// One item of a unit: its pending requests are taken, its figures brought up to its
// movements from the earliest date on, its sold lines' returnable quantities recomputed
// and the requests deleted. The bills whose lines changed are collected for the caller.
class CItemRebuild {
public:
    CItemRebuild(CStockJob& job, CStockDrainUnit& unit, QSet<QString>& bills) : m_job(job), m_unit(unit), m_bills(bills)
    {
    }

    // earliest: a date the rebuild must cover besides the requests' (invalid: none). The
    // documents it may write are locked already (lockDocumentsOfItems).
    bool Run(const QString& itemCode, QDate earliest)
    {
        CZDataSource& db = m_job.DataSource();
        QList<qint64> rows;
        bool undated = false;
        CZRowset requests(&db);
        if (!requests.Open(QStringLiteral("SELECT RowOrder,DocDate FROM ProcessStock WHERE ItemCode=? ORDER BY RowOrder "
                                          "LIMIT %1")
                                   .arg(kRequestsPerUnit) +
                               stockjob::ForUpdate(db),
                           {itemCode}))
            return false;
        for (; !requests.IsEOF(); requests.FetchRow()) {
            rows << requests.value(QStringLiteral("RowOrder")).toLongLong();
            const QDate date = requests.dateValue(QStringLiteral("DocDate"));
            if (!date.isValid())
                undated = true;
            else if (!earliest.isValid() || date < earliest)
                earliest = date;
        }
        requests.Close();

        // A request holds only an item and a date: the item's movements from that date on
        // are the work (a request without a date: its whole history).
        if (undated)
            earliest = {};
        if (!m_job.CatchUpItem(itemCode, earliest))
            return false;

        // Written so that the item's index finds them, whatever the item's history.
        const QString unsold = QStringLiteral("ItemCode=? AND (IsProcess=0 OR IsProcess IS NULL)");
        const QVariantList item = {itemCode};
        CZRowset sold(&db);
        if (!sold.Open(QStringLiteral("SELECT DISTINCT DocNo FROM KXARInvoiceSub WHERE ") + unsold, item))
            return false;
        for (; !sold.IsEOF(); sold.FetchRow())
            m_bills.insert(sold.GetFieldValue(QStringLiteral("DocNo")));
        sold.Close();
        // What a sold line may still give back: its quantity less the live returns of it.
        if (db.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET CnQty=Qty-COALESCE((SELECT SUM(c.DiscQty) "
                                      "FROM KXCreditNoteSub c JOIN KXCreditNote h ON h.DocNo=c.DocNo "
                                      "WHERE c.InvoiceNo=KXARInvoiceSub.DocNo AND c.ItemCode=KXARInvoiceSub.ItemCode "
                                      "AND c.RefLineNumber=KXARInvoiceSub.LineNumber AND c.IsCancel=0 AND "
                                      "c.TransState=0 AND h.IsCancel=0),0),IsProcess=1 WHERE ") +
                           unsold,
                       item) < 0)
            return false;
        if (!deleteRequests(db, rows))
            return false;
        m_unit.itemCodes << itemCode;
        m_unit.requestRows += rows;
        return true;
    }

private:
    CStockJob& m_job;
    CStockDrainUnit& m_unit;
    QSet<QString>& m_bills;
};

// A sale returned in full is marked, one with a returnable quantity left is not. The
// bills go in order, so two workers never wait for each other's bills. A mark that stands
// is not written again: a sale rewritten for nothing would make every unit that read it
// before run again.
bool markReturnedBills(CZDataSource& db, const QSet<QString>& bills)
{
    QStringList ordered(bills.begin(), bills.end());
    std::sort(ordered.begin(), ordered.end());
    const QString mark = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM KXArInvoiceSub s WHERE s.DocNo=? AND "
                                        "s.CnQty>0.0 AND s.PosStatus<>0) THEN 0 ELSE 1 END");
    for (const QString& bill : ordered)
        if (db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote=%1 WHERE PosStatus<>0 AND DocNo=? AND "
                                      "COALESCE(IsCreditnote,-1)<>%1")
                           .arg(mark),
                       {bill, bill, bill}) < 0)
            return false;
    return true;
}

class CDrain {
public:
    CDrain(CZDataSource& db, const std::function<void(const QString&)>& progress)
        : m_db(db), m_progress(progress), m_job(db)
    {
        m_job.JobType = StockJobReprocessItems;
    }

    // 1 when a unit was worked off, 0 when there was none to claim, -1 when it failed
    // (it is set aside for the rest of this drain), kQueueUnreadable when no claim could be made.
    int NextNote(CStockDrainResult& result) { return runUnit(result, true); }
    int NextItem(CStockDrainResult& result) { return runUnit(result, false); }

private:
    int runUnit(CStockDrainResult& result, bool note)
    {
        CStockDrainUnit unit;
        QString key;
        QString error;
        QStringList refused;
        int claimed = 0;
        // A unit the server aborted for another writer's sake runs again whole.
        const UnitRun run = RunRetryingConflicts(m_db, [&] {
            unit = {};
            key.clear();
            error.clear();
            CZTransaction transaction(m_db);
            if (!transaction.StartSnapshotTransaction()) {
                error = m_db.lastError();
                claimed = kQueueUnreadable;
                return false;
            }
            claimed = note ? noteUnit(unit, key) : itemUnit(unit, key);
            // Refusals count only with the unit they were met in.
            refused = m_job.TakeRefusedLines();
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
        });
        if (run == UnitRun::Conflicted) {
            error = AppText("STOCKJOB_UNIT_CONFLICT").arg(key);
            claimed = -1;
        }
        if (run != UnitRun::Done) {
            if (claimed == kQueueUnreadable) {
                fail(result, error);
                return kQueueUnreadable;
            }
            if (claimed < 0) {
                fail(result, error);
                // Without a claimed unit there is nothing to set aside: the queue cannot be read.
                if (key.isEmpty())
                    return kQueueUnreadable;
                (note ? m_failedNotes : m_failedItems) << key;
            }
            return claimed;
        }
        ++result.units;
        result.requests += int(unit.requestRows.size());
        result.refused += refused;
        if (note) {
            ++result.notes;
            WakeGLStartWaiters();
        }
        if (m_progress)
            m_progress(note ? AppText("STOCKJOB_DRAIN_NOTE").arg(unit.noteNo, unit.itemCodes.join(QLatin1Char(',')))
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

    // A goods-return note: its sale and the documents its items' rebuild writes locked
    // first, then each of its items in code order, its receivables, then the mark the
    // note's ledger posting waits for, all in this one transaction.
    int noteUnit(CStockDrainUnit& unit, QString& key)
    {
        QVariantList values = {kGoodsReturnDocType};
        const QString exclude = notIn(QStringLiteral("DocNo"), m_failedNotes + m_busyNotes, values);
        CZRowset rows(&m_db);
        if (!rows.Open(
                QStringLiteral("SELECT DocNo FROM processdoc WHERE DocType=?%1 ORDER BY DocNo LIMIT 1").arg(exclude),
                values))
            return -1;
        if (rows.IsEOF())
            return 0;
        const QString candidate = rows.GetFieldValue(QStringLiteral("DocNo"));
        rows.Close();
        // Another worker's note is left to it: the claim never waits, so it may come first.
        bool claimed = false;
        if (!TryTransactionLock(m_db, QStringLiteral("stock note ") + candidate, &claimed))
            return -1;
        if (!claimed) {
            m_busyNotes << candidate;
            return noteUnit(unit, key);
        }
        key = candidate;
        unit.noteNo = key;

        QDate noteDate;
        if (!rows.Open(QStringLiteral("SELECT DocDate FROM KXCreditNote WHERE DocNo=?"), {key}))
            return -1;
        if (!rows.IsEOF())
            noteDate = rows.dateValue(QStringLiteral("DocDate"));
        rows.Close();
        QStringList items;
        if (!rows.Open(QStringLiteral("SELECT DISTINCT s.ItemCode FROM KXCreditNoteSub s JOIN KXITEM i ON "
                                      "i.Code=s.ItemCode WHERE s.DocNo=? ORDER BY s.ItemCode"),
                       {key}))
            return -1;
        for (; !rows.IsEOF(); rows.FetchRow())
            items << rows.GetFieldValue(QStringLiteral("ItemCode"));
        rows.Close();
        // Its items are claimed as an item unit claims them: a note whose item another
        // worker is rebuilding now waits for a later round.
        for (const QString& item : items) {
            if (!TryTransactionLock(m_db, itemClaim(item), &claimed))
                return -1;
            if (!claimed) {
                m_busyNotes << candidate;
                key.clear();
                unit = {};
                return noteUnit(unit, key);
            }
        }
        if (!lockDocumentsOfItems(m_job, items, noteDate, key))
            return -1;
        // Taken off under the note's lock: a row the note's next save adds from now on
        // stays for the next round, and everything read below already sees that save's lines.
        if (m_db.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo=? AND DocType=?"),
                         {key, kGoodsReturnDocType}) < 0)
            return -1;
        // Their requests, then the items in code order, before anything is written: two
        // notes never hold each other's items, nor a note an item unit's requests.
        if (!items.isEmpty()) {
            QVariantList itemValues;
            if (!rows.Open(QStringLiteral("SELECT RowOrder FROM ProcessStock WHERE ItemCode%1 ORDER BY RowOrder")
                                   .arg(inList(items, itemValues)) +
                               stockjob::ForUpdate(m_db),
                           itemValues))
                return -1;
            rows.Close();
        }
        for (const QString& item : items)
            if (!rows.Open(QStringLiteral("SELECT Code FROM KXITEM WHERE Code=?") + stockjob::ForUpdate(m_db), {item}))
                return -1;
        rows.Close();

        QSet<QString> bills;
        CItemRebuild rebuild(m_job, unit, bills);
        for (const QString& item : items)
            if (!rebuild.Run(item, noteDate))
                return -1;
        if (!markReturnedBills(m_db, bills))
            return -1;
        // A note saved again: what its last drain applied goes before its lines now apply.
        m_job.PostReceivable(key, -1);
        m_job.PostReceivable(key, 1);
        if (m_db.Execute(QStringLiteral("UPDATE KXCreditNote SET GLStartPosting=1 WHERE DocNo=?"), {key}) < 0)
            return -1;
        return 1;
    }

    // An item nobody else holds, with the first of its requests that are pending now.
    int itemUnit(CStockDrainUnit& unit, QString& key)
    {
        QVariantList values;
        const QString exclude = notIn(QStringLiteral("p.ItemCode"), m_failedItems, values);
        CZRowset rows(&m_db);
        // The oldest requests' items; the claim that never waits comes before every lock.
        if (!rows.Open(QStringLiteral("SELECT p.ItemCode FROM ProcessStock p JOIN KXITEM i ON i.Code=p.ItemCode "
                                      "WHERE 1=1%1 ORDER BY p.RowOrder LIMIT %2")
                               .arg(exclude)
                               .arg(kCandidateRequests),
                       values))
            return -1;
        QStringList candidates;
        for (; !rows.IsEOF() && candidates.size() < kItemCandidates; rows.FetchRow())
            if (const QString item = rows.GetFieldValue(QStringLiteral("ItemCode")); !candidates.contains(item))
                candidates << item;
        rows.Close();
        if (candidates.isEmpty())
            return orphanRequests(unit);
        for (const QString& candidate : candidates) {
            bool claimed = false;
            if (!TryTransactionLock(m_db, itemClaim(candidate), &claimed))
                return -1;
            if (claimed) {
                key = candidate;
                break;
            }
        }
        // Every candidate is another worker's now: this round has nothing to take.
        if (key.isEmpty())
            return 0;
        if (!lockDocumentsOfItems(m_job, {key}, {}, {}))
            return -1;
        QSet<QString> bills;
        CItemRebuild rebuild(m_job, unit, bills);
        if (!rebuild.Run(key, {}) || !markReturnedBills(m_db, bills))
            return -1;
        return 1;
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
    QStringList m_failedNotes;
    QStringList m_failedItems;
    QStringList m_busyNotes;  // claimed by another worker in this drain
};

}  // namespace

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
    bool notesLeft = true;
    while (!stop.load() && (maxUnits < 0 || result.units < maxUnits)) {
        const int done = notesLeft ? drain.NextNote(result) : drain.NextItem(result);
        if (done == kQueueUnreadable)
            break;
        if (done == 0) {
            if (!notesLeft)
                break;
            notesLeft = false;
        }
    }
    return result;
}
