// What the stock worker keeps up with beside a shop's tills, read after each of its units
// on the draining connection, between units. Units are counted, not seconds, so the
// figures do not depend on how busy the machine is:
//   - today's sale lines a unit that took their item left without cost although they
//     were stored before it began (none, however late the other work it met: a replay
//     from an earlier day is not cut short before today's lines);
//   - today's lines left without cost longer than one unit's work, whatever the units
//     took (a unit takes only so many items, so a shop selling many items beside a busy
//     worker may wait a few units for its turn);
//   - the units a goods return waited in the queue for its mark;
//   - after the tills stopped: the units run, and the items an item unit took again,
//     each unit having begun after the stop with everything the tills left in its sight
//     (none: what a unit takes it finishes);
//   - the process's memory after the first unit.
// A line or note is seen after unit k when it was committed before the read; unit k+1
// begins after the read, so it has the line in its snapshot. Lines of bills a note took
// back are left out: the note sends them to the worker again, and its own wait counts.
// A line a unit costed may be handed back to the worker before the read after that unit:
// a note removed from its bill marks it not looked at again, its cost kept, and the
// removal, waiting on the bill's lock the unit held, commits as the unit does. The unit
// never saw the line so (it began before the removal), and the read never saw the note:
// the line's wait starts again at the first read that shows it handed back. So does a
// note's: one the unit marked may be queued again before the read after it (cancelled or
// saved again by a desk its mark woke), and that queueing came after the unit.

#pragma once

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <unistd.h>

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_queue.h"

class CWorkerKeepsUp {
public:
    explicit CWorkerKeepsUp(const QDate& today) : m_today(today) {}

    // After a unit committed, on the draining thread and connection.
    void AfterUnit(CZDataSource& db, const CStockDrainUnit& unit)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        ++m_units;
        if (m_figures.residentStart == 0)
            m_figures.residentStart = ResidentMegabytes();
        QSet<QString> items;
        for (const QString& item : unit.itemCodes)
            items.insert(item.trimmed());
        if (m_stopped && ++m_figures.unitsAfterStop > 1 && unit.noteNos.isEmpty())
            for (const QString& item : std::as_const(items))
                if (m_takenAfterStop.contains(item))
                    m_figures.takenAgainAfterStop << item;
                else
                    m_takenAfterStop.insert(item);
        readLines(db, unit, unit.noteNos.isEmpty() ? items : QSet<QString>());
        readNotes(db, unit);
    }
    // The tills have stored their last bill.
    void TillsStopped()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopped = true;
    }

    struct Figures {
        int units = 0;
        int leftByItsUnit = 0;        // lines, added up over the units
        QString firstLeftByItsUnit;    // where that was first seen
        int handedBackUnseen = 0;      // lines seen waiting, then handed back between two reads
        int mostOlderThanAUnit = 0;    // lines, after any unit
        double worstOlderShare = 0;    // the same against today's lines then stored
        int mostOlderAfterUnit = 0;    // the unit after which the most were seen
        int mostUnitsANoteWaited = 0;
        int notesSeen = 0;
        int unitsAfterStop = 0;
        QStringList takenAgainAfterStop;
        double residentStart = 0;  // megabytes
    };
    Figures Read() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        Figures figures = m_figures;
        figures.units = m_units;
        // A note still queued waits at least one unit more than it has so far.
        for (const int seenAt : m_notesQueued)
            figures.mostUnitsANoteWaited = std::max(figures.mostUnitsANoteWaited, m_units - seenAt + 1);
        return figures;
    }

    // The resident memory of this process, in megabytes (0 where it cannot be read).
    static double ResidentMegabytes()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
    }

private:
    // Today's lines without cost; those of `unitItems` seen before this unit began, waiting
    // as they wait now, are what it left.
    void readLines(CZDataSource& db, const CStockDrainUnit& unit, const QSet<QString>& unitItems)
    {
        CZRowset rows(&db);
        if (!rows.Open(QStringLiteral("SELECT s.RowOrder, s.DocNo, s.ItemCode, s.IsProcess, s.SumOfCost "
                                      "FROM KXARInvoiceSub s WHERE s.DocDate = ? "
                                      "AND s.IsCancel = 0 AND (COALESCE(s.IsProcess, 0) <> 1 OR "
                                      "COALESCE(s.SumOfCost, 0) <= 0) AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub n "
                                      "WHERE n.InvoiceNo = s.DocNo)"),
                       {m_today})) {
            left(QStringLiteral("unread: ") + db.lastError());
            return;
        }
        QHash<qint64, Waiting> stillUncosted;
        QList<QPair<QString, QString>> leftNow;  // item, what
        int older = 0;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            const qint64 line = rows.value(0).toLongLong();
            // Not looked at, yet holding a cost: a unit costed it and marked it looked at, and
            // another writer handed it back (a unit never takes the mark off a line).
            const bool handedBack = rows.value(3).toInt() != 1 && rows.value(4).toDouble() > 0;
            Waiting waiting{m_units, handedBack};
            if (const auto seen = m_linesUncosted.constFind(line); seen != m_linesUncosted.cend()) {
                if (handedBack && !seen->handedBack)
                    ++m_figures.handedBackUnseen;
                else
                    waiting.seenAt = seen->seenAt;
            }
            stillUncosted.insert(line, waiting);
            if (m_units - waiting.seenAt >= 2)
                ++older;
            const QString item = rows.GetFieldValue(3).trimmed();
            if (waiting.seenAt < m_units && unitItems.contains(item))
                leftNow.append({item, QStringLiteral("%1 of %2 (line %3, looked at %4, cost %5) seen after unit %6")
                                          .arg(item, rows.GetFieldValue(2).trimmed())
                                          .arg(line)
                                          .arg(rows.GetFieldValue(4), rows.GetFieldValue(5))
                                          .arg(waiting.seenAt)});
        }
        rows.Close();
        for (const auto& [item, what] : std::as_const(leftNow))
            left(m_figures.leftByItsUnit == 0 ? what + unitSaid(db, unit, item) : what);
        m_linesUncosted = stillUncosted;
        if (older <= m_figures.mostOlderThanAUnit)
            return;
        m_figures.mostOlderThanAUnit = older;
        m_figures.mostOlderAfterUnit = m_units;
        CZRowset all(&db);
        const double lines =
            all.Open(QStringLiteral("SELECT COUNT(*) FROM KXARInvoiceSub WHERE DocDate = ?"), {m_today}) && !all.IsEOF()
                ? all.value(0).toDouble()
                : 0;
        m_figures.worstOlderShare = std::max(m_figures.worstOlderShare, lines > 0 ? older / lines : 1.0);
    }
    void readNotes(CZDataSource& db, const CStockDrainUnit& unit)
    {
        for (const QString& marked : unit.notesMarked)
            if (const auto seen = m_notesQueued.constFind(marked.trimmed()); seen != m_notesQueued.cend()) {
                m_figures.mostUnitsANoteWaited = std::max(m_figures.mostUnitsANoteWaited, m_units - seen.value());
                m_notesQueued.erase(seen);
            }
        CZRowset rows(&db);
        if (!rows.Open(QStringLiteral("SELECT DocNo FROM processdoc"))) {
            left(QStringLiteral("queued notes unread: ") + db.lastError());
            return;
        }
        QHash<QString, int> queued;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            const QString note = rows.GetFieldValue(1).trimmed();
            if (!m_notesQueued.contains(note))
                ++m_figures.notesSeen;
            queued.insert(note, m_notesQueued.value(note, m_units));
        }
        for (auto seen = m_notesQueued.cbegin(); seen != m_notesQueued.cend(); ++seen)
            if (!queued.contains(seen.key()))
                m_figures.mostUnitsANoteWaited = std::max(m_figures.mostUnitsANoteWaited, m_units - seen.value());
        m_notesQueued = queued;
    }
    // What the unit that left an item's line did, and what of the item waits now: for the
    // failure's message.
    static QString unitSaid(CZDataSource& db, const CStockDrainUnit& unit, const QString& item)
    {
        CZRowset queued(&db);
        const QString requests =
            queued.Open(QStringLiteral("SELECT COUNT(*) FROM ProcessStock WHERE ItemCode = ?"), {item}) && !queued.IsEOF()
                ? queued.GetFieldValue(1)
                : QStringLiteral("?");
        return QStringLiteral("; the unit took %1 with %2 requests, run %3, planned again %4, %5 movements posted, "
                              "%6 walked; %7 requests of the item queued now")
            .arg(unit.itemCodes.join(QLatin1Char(',')))
            .arg(unit.requestRows.size())
            .arg(unit.run)
            .arg(unit.plannedAgain)
            .arg(unit.movements)
            .arg(unit.walked)
            .arg(requests);
    }
    void left(const QString& what)
    {
        if (m_figures.leftByItsUnit++ == 0)
            m_figures.firstLeftByItsUnit = QStringLiteral("unit %1: %2").arg(m_units).arg(what);
    }

    const QDate m_today;
    mutable std::mutex m_lock;
    int m_units = 0;
    bool m_stopped = false;
    Figures m_figures;
    struct Waiting {
        int seenAt;       // the unit after which it was first seen waiting so
        bool handedBack;  // not looked at, though it holds a cost
    };
    QHash<qint64, Waiting> m_linesUncosted;  // by RowOrder, today's lines without cost
    QHash<QString, int> m_notesQueued;   // note: the unit after which it was first seen queued
    QSet<QString> m_takenAfterStop;      // by item units begun after the tills stopped
};
