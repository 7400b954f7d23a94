#include "posting/stockjob/stock_queue.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <mutex>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

namespace {

std::mutex g_hookLock;
std::function<void(const CStockDrainUnit&)> g_hook;

constexpr int kGoodsReturnDocType = 5;
constexpr int kDeleteChunk = 200;
constexpr int kQueueUnreadable = -2;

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

// One item of a unit: its pending requests are taken, its figures brought up to its
// movements from the earliest date on, its sold lines' returnable quantities recomputed
// and the requests deleted. The bills whose lines changed are collected for the caller.
class CItemRebuild {
public:
    CItemRebuild(CStockJob& job, CStockDrainUnit& unit, QSet<QString>& bills) : m_job(job), m_unit(unit), m_bills(bills)
    {
    }

    // earliest: a date the rebuild must cover besides the requests' (invalid: none).
    bool Run(const QString& itemCode, QDate earliest)
    {
        CZDataSource& db = m_job.DataSource();
        QList<qint64> rows;
        bool undated = false;
        CZRowset requests(&db);
        if (!requests.Open(
                QStringLiteral("SELECT RowOrder,DocDate FROM ProcessStock WHERE ItemCode=? ORDER BY RowOrder") +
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
// bills go in order, so two workers never wait for each other's bills.
bool markReturnedBills(CZDataSource& db, const QSet<QString>& bills)
{
    QStringList ordered(bills.begin(), bills.end());
    std::sort(ordered.begin(), ordered.end());
    for (const QString& bill : ordered)
        if (db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote=CASE WHEN EXISTS (SELECT 1 FROM "
                                      "KXArInvoiceSub s WHERE s.DocNo=? AND s.CnQty>0.0 AND s.PosStatus<>0) "
                                      "THEN 0 ELSE 1 END WHERE PosStatus<>0 AND DocNo=?"),
                       {bill, bill}) < 0)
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
        CZTransaction transaction(m_db);
        if (!transaction.StartTransaction()) {
            fail(result, m_db.lastError());
            return -1;
        }
        CStockDrainUnit unit;
        QString key;
        const int claimed = note ? noteUnit(unit, key) : itemUnit(unit, key);
        // Refusals count only with the unit they were met in.
        const QStringList refused = m_job.TakeRefusedLines();
        if (claimed <= 0) {
            transaction.Abort();
            if (claimed < 0) {
                fail(result, m_db.lastError());
                // Without a claimed unit there is nothing to set aside: the queue cannot be read.
                if (key.isEmpty())
                    return kQueueUnreadable;
                (note ? m_failedNotes : m_failedItems) << key;
            }
            return claimed;
        }
        if (!transaction.Commit()) {
            (note ? m_failedNotes : m_failedItems) << key;
            fail(result, transaction.lastError());
            return -1;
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

    // A goods-return note: each of its items in code order, its receivables, then the
    // mark the note's ledger posting waits for, all in this one transaction.
    int noteUnit(CStockDrainUnit& unit, QString& key)
    {
        QVariantList values = {kGoodsReturnDocType};
        const QString exclude = notIn(QStringLiteral("DocNo"), m_failedNotes, values);
        CZRowset rows(&m_db);
        if (!rows.Open(
                QStringLiteral("SELECT DocNo FROM processdoc WHERE DocType=?%1 ORDER BY DocNo LIMIT 1").arg(exclude) +
                    stockjob::ForUpdateSkipLocked(m_db),
                values))
            return -1;
        if (rows.IsEOF())
            return 0;
        key = rows.GetFieldValue(QStringLiteral("DocNo"));
        unit.noteNo = key;
        rows.Close();
        // Taken off first: a row the note's next save adds from now on stays for the next
        // round, and everything read below already sees that save's lines.
        if (m_db.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo=? AND DocType=?"),
                         {key, kGoodsReturnDocType}) < 0)
            return -1;

        QDate noteDate;
        if (!rows.Open(QStringLiteral("SELECT DocDate FROM KXCreditNote WHERE DocNo=?"), {key}))
            return -1;
        if (!rows.IsEOF())
            noteDate = rows.dateValue(QStringLiteral("DocDate"));
        rows.Close();
        // The note's items are locked in code order before anything is written: two
        // notes never hold each other's items.
        QStringList items;
        if (!rows.Open(QStringLiteral("SELECT DISTINCT s.ItemCode FROM KXCreditNoteSub s JOIN KXITEM i ON "
                                      "i.Code=s.ItemCode WHERE s.DocNo=? ORDER BY s.ItemCode"),
                       {key}))
            return -1;
        for (; !rows.IsEOF(); rows.FetchRow())
            items << rows.GetFieldValue(QStringLiteral("ItemCode"));
        rows.Close();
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

    // An item nobody else holds, with every request of it that is pending now.
    int itemUnit(CStockDrainUnit& unit, QString& key)
    {
        QVariantList values;
        const QString exclude = notIn(QStringLiteral("p.ItemCode"), m_failedItems, values);
        CZRowset rows(&m_db);
        if (!rows.Open(QStringLiteral("SELECT p.ItemCode FROM ProcessStock p JOIN KXITEM i ON i.Code=p.ItemCode "
                                      "WHERE 1=1%1 ORDER BY p.RowOrder LIMIT 1")
                               .arg(exclude) +
                           stockjob::ForUpdateSkipLocked(m_db, QStringLiteral("i")),
                       values))
            return -1;
        if (rows.IsEOF()) {
            rows.Close();
            return orphanRequests(unit);
        }
        key = rows.GetFieldValue(QStringLiteral("ItemCode"));
        rows.Close();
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
