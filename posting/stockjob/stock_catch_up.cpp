// The drain's work on one item follows the new movements, not the item's history. Where
// the last drain left the item is marked (stock_replay_mark.h): the period it rebuilt from
// and the latest day it posted. When the new work starts on or after that day, in that
// period, and that day's movements are still the ones it posted, only the movements after
// them are posted, onto the figures as they stand. A rebuild from the same period would
// start from the same balances and post the same movements in the same order before
// them, so the figures come out the same. Work dated earlier, or in a later period, is
// replayed from its own day (stock_rewind.cpp); anything else (work dated before the
// mark's period, a marked movement that changed or went, an item without a mark) rebuilds
// the item from the period of its earliest work, as a rebuild always did. A unit may stop
// an item short (SetMovementsPerUnit): its mark then lies within a day, and the next unit
// follows it whatever the period (stock_queue.cpp).
//
// The record of posted movements a replay from a day needs reaches back to the mark's
// period only, so the mark does not stay behind the work: the mark an item leaves keeps
// the period before its latest day's at the furthest (work of the day before, on the first
// of a period, still replays from its day), and the movements recorded before that period
// are forgotten in the same unit, all but the latest, whose figures a replay from that
// period starts from.
//
// A unit's items are read once (LoadUnitItems), the movements of the items it posts after
// their marks in one read per period they were rebuilt from, and what those movements
// write to the item and balance rows is held back and sent together once every item is
// done (stock_held_writes.h): the unit's statements follow its periods and tables, not
// its items.

#include <QHash>
#include <algorithm>
#include <map>

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

bool CStockJob::LoadUnitItems(const QStringList& itemCodes)
{
    m_unitItems.clear();
    forgetHeldWrites();
    m_holdItem = nullptr;
    m_packingRates.clear();
    if (itemCodes.isEmpty())
        return true;
    QStringList marks;
    QVariantList values;
    for (const QString& code : itemCodes) {
        marks << QStringLiteral("?");
        values << code;
    }
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT Code,UnitType,DefStkUnitCode,StockQty,AverageCost,Amount,CostType,StockType "
                                  "FROM KXITEM WHERE Code IN (%1) ORDER BY Code")
                           .arg(marks.join(QLatin1Char(','))) +
                       stockjob::ForUpdate(m_db),
                   values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        UnitItem item = unitItemOf(rows);
        item.stockQty = rows.value(QStringLiteral("StockQty")).toDouble();
        item.averageCost = rows.value(QStringLiteral("AverageCost")).toDouble();
        item.amount = rows.value(QStringLiteral("Amount")).toDouble();
        m_unitItems.insert(item.code.toUpper(), item);
    }
    return true;
}

int CStockJob::CatchUpStart(const QDate& earliest)
{
    const int period = earliest.isValid() ? PeriodOf(earliest) : -1;
    return period > 1 ? period : 1;
}

bool CStockJob::FollowsMark(const QDate& earliest, const stockjob::CReplayMark& mark)
{
    return mark.IsSet() && earliest.isValid() && earliest >= mark.lastDate &&
           mark.anchorPeriod == CatchUpStart(earliest);
}

bool CStockJob::MayRewind(const QDate& earliest, const stockjob::CReplayMark& mark)
{
    return mark.IsSet() && earliest.isValid() && BalancePeriodOf(earliest) >= 0 &&
           (mark.anchorPeriod <= 1 || earliest >= PeriodStart(mark.anchorPeriod));
}

bool CStockJob::CatchUpItems(const QList<UnitWork>& items, stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled,
                             QStringList* outgrown)
{
    // The items whose new work follows their marks, by the period they were rebuilt from,
    // and the earliest mark of each such period.
    QMap<int, QStringList> following;
    QMap<int, QDate> fromOf;
    for (const UnitWork& item : items) {
        const stockjob::CReplayMark mark = marks.Of(item.code);
        if (!item.followsMark || !m_unitItems.contains(item.code.toUpper()))
            continue;
        const int start = mark.anchorPeriod;
        following[start] << item.code;
        if (!fromOf.contains(start) || mark.lastDate < fromOf[start])
            fromOf[start] = mark.lastDate;
    }
    // Their movements, one read per period: each item's rows lie together, in the order
    // a rebuild posts them.
    std::map<int, CZRowset> movementsOf;
    QHash<QString, QPair<int, int>> rowsOf;  // by upper-cased code: first row and past the last
    for (auto it = following.cbegin(); it != following.cend(); ++it) {
        CZRowset& movements = movementsOf[it.key()];
        movements.SetDataSource(&m_db);
        QVariantList values;
        if (!movements.Open(
                stockjob::MovementQuery(Settings().UseExpCost == 1, it.value(), fromOf[it.key()], {}, values), values))
            return false;
        for (int row = 0; !movements.IsEOF(); movements.FetchRow(), ++row) {
            const QString code = movements.GetFieldValue(QStringLiteral("ItemCode")).toUpper();
            auto at = rowsOf.find(code);
            if (at == rowsOf.end())
                rowsOf.insert(code, {row, row + 1});
            else
                at->second = row + 1;
        }
    }

    // The items replayed from their days: those that cannot be are rebuilt.
    QHash<QString, Rewind> rewinds;
    QStringList refused;
    if (!readRewinds(items, marks, rewinds, refused))
        return false;
    if (!refused.isEmpty() && outgrown) {
        *outgrown << refused;
        return false;
    }
    m_moves.Clear();
    m_movedAnchors.clear();
    m_cutShort.clear();
    m_outOfReach.clear();
    m_postedBeforeUnit = m_movementsPosted;
    m_replayedInUnit = 0;
    m_recordMoves = true;
    CZRowset rewound;
    bool ok = takeBack(rewinds, rewound);
    for (const UnitWork& item : items) {
        if (!ok)
            break;
        const QString& code = item.code;
        const int start = CatchUpStart(item.earliest);
        if (const auto rewind = rewinds.find(code.toUpper()); rewind != rewinds.end()) {
            ok = replayFromDay(*rewind, rewound, marks, unsettled);
            continue;
        }
        const stockjob::CReplayMark mark = marks.Of(code);
        if (item.followsMark && following.value(mark.anchorPeriod).contains(code)) {
            const QPair<int, int> rows = rowsOf.value(code.toUpper(), {0, 0});
            const int appended = appendAfterMark(code, mark, movementsOf[mark.anchorPeriod], rows.first, rows.second,
                                                 marks, unsettled);
            if (appended < 0 || (appended == 0 && outgrown)) {
                if (appended == 0)
                    *outgrown << code;
                ok = false;
                break;
            }
            if (appended > 0)
                continue;
        }
        StartPeriod = start;
        DateFrom = {};
        DateTo = {};
        stockjob::CReplayDigest posted;
        if (!ReprocessItem(code, {}, &posted)) {
            ok = false;
            break;
        }
        leaveMark(code, start, posted, true, marks);
    }
    m_recordMoves = false;
    // A cost to write to a sale the unit did not lock: it runs again with more locked.
    ok = ok && m_outOfReach.isEmpty() && flushHeldWrites() && m_moves.Write(m_db) && dropRowsTakenBack(rewinds) &&
         stockjob::ForgetPostedMovesBefore(m_db, m_movedAnchors);
    m_moves.Clear();
    m_movedAnchors.clear();
    forgetHeldWrites();
    m_unitItems.clear();
    return ok;
}

int CStockJob::unitBound() const
{
    return std::max(m_movementsPerUnit - (m_movementsPosted - m_postedBeforeUnit - m_replayedInUnit),
                    std::max(m_leastPerItem, 1));
}

int CStockJob::boundedEnd(const QString& itemCode, int row, int end)
{
    if (m_movementsPerUnit < 0)
        return end;
    const int most = unitBound();
    if (end - row <= most)
        return end;
    m_cutShort << itemCode;
    return row + most;
}

int CStockJob::boundedReplayEnd(Rewind& rewind, CZRowset& movements, int row)
{
    if (m_movementsPerUnit < 0)
        return rewind.endRow;
    int most = unitBound();
    for (; row < rewind.endRow && movements.MoveTo(row); ++row) {
        const auto again = rewind.postedAgain.find(stockjob::MovementDigest(movements));
        if (again != rewind.postedAgain.end() && *again > 0) {
            --*again;
            ++m_replayedInUnit;
            continue;
        }
        if (most == 0) {
            m_cutShort << rewind.code;
            break;
        }
        --most;
    }
    return row;
}

int CStockJob::appendAfterMark(const QString& itemCode, const stockjob::CReplayMark& mark, CZRowset& movements,
                               int first, int end, stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled)
{
    // The item's rows from the mark's day on.
    int row = first;
    for (; row < end && movements.MoveTo(row) && movements.dateValue(QStringLiteral("DocDate")) < mark.lastDate;
         ++row) {
    }
    stockjob::CReplayDigest posted;
    for (; posted.Count() < mark.lineCount && row < end && movements.MoveTo(row); ++row) {
        if (movements.dateValue(QStringLiteral("DocDate")) != mark.lastDate)
            break;
        posted.Add(movements);
    }
    if (posted.Count() != mark.lineCount || posted.Digest() != mark.digest)
        return 0;

    // The movements still unposted, in the rebuild's order, onto the figures read for the
    // unit; their writes are held back for the unit.
    // The earliest period they move: its balances and every later one's are settled once
    // the unit's items are posted.
    int firstPeriod = -1;
    if (row < end && movements.MoveTo(row)) {
        const HeldPosting posting(*this, m_unitItems[itemCode.toUpper()], true);
        postRows(movements, 1, boundedEnd(itemCode, row, end), [&](const CZRowset& movement) {
            posted.Add(movement);
            const int period = BalancePeriodOf(movement.dateValue(QStringLiteral("DocDate")));
            if (period >= stockjob::kOpeningPeriod && (firstPeriod < 0 || period < firstPeriod))
                firstPeriod = period;
        });
    }
    if (StopFlag() != 0)
        return -1;
    if (firstPeriod >= stockjob::kOpeningPeriod)
        unsettled.insert(itemCode, firstPeriod);
    leaveMark(itemCode, mark.anchorPeriod, posted, mark.keepsLots, marks);
    return 1;
}

void CStockJob::leaveMark(const QString& itemCode, int anchorPeriod, const stockjob::CReplayDigest& posted,
                          bool keepsLots, stockjob::CReplayMarks& marks)
{
    int anchor = anchorPeriod;
    const int behind = posted.Count() > 0 ? BalancePeriodOf(posted.Day()) - 1 : -1;
    if (behind > qMax(anchor, 1) && PeriodStart(behind).isValid()) {
        anchor = behind;
        m_movedAnchors.append({itemCode, PeriodStart(anchor)});
    }
    marks.Leave(itemCode, anchor, anchor > 1 ? PeriodStart(anchor) : QDate(), posted, keepsLots);
}
