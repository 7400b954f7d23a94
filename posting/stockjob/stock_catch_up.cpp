// The drain's work on one item follows the new movements, not the item's history. Where
// the last drain left the item is marked (stock_replay_mark.h): the period it rebuilt from
// and the latest day it posted. When the new work starts on or after that day, in that
// period, and that day's movements are still the ones it posted, only the movements after
// them are posted, onto the figures as they stand. A rebuild from the same period would
// start from the same balances and post the same movements in the same order before
// them, so the figures come out the same. Anything else (a movement dated earlier, one
// that changed or went, work in another period, an item without a mark) rebuilds the item
// from the period of its earliest work, as a rebuild always did.

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

bool CStockJob::CatchUpItem(const QString& itemCode, const QDate& earliest, stockjob::CReplayMarks& marks,
                            QMap<QString, int>& unsettled)
{
    const int period = earliest.isValid() ? PeriodOf(earliest) : -1;
    const int start = period > 1 ? period : 1;
    const stockjob::CReplayMark mark = marks.Of(itemCode);
    if (mark.IsSet() && earliest.isValid() && earliest >= mark.lastDate && mark.anchorPeriod == start) {
        const int appended = appendAfterMark(itemCode, mark, marks, unsettled);
        if (appended != 0)
            return appended > 0;
    }

    StartPeriod = start;
    DateFrom = {};
    DateTo = {};
    if (!ReprocessItem(itemCode, {}))
        return false;
    QVariantList values;
    CZRowset movements(&m_db);
    if (!movements.Open(stockjob::MovementQuery(Settings().UseExpCost == 1, itemCode,
                                                start > 1 ? PeriodStart(start) : QDate(), {}, values),
                        values))
        return false;
    stockjob::CReplayDigest posted;
    for (; !movements.IsEOF(); movements.FetchRow())
        posted.Add(movements);
    movements.Close();
    marks.Leave(itemCode, start, start > 1 ? PeriodStart(start) : QDate(), posted);
    return true;
}

int CStockJob::appendAfterMark(const QString& itemCode, const stockjob::CReplayMark& mark,
                               stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled)
{
    QVariantList values;
    CZRowset movements(&m_db);
    if (!movements.Open(stockjob::MovementQuery(Settings().UseExpCost == 1, itemCode, mark.lastDate, {}, values),
                        values))
        return -1;
    stockjob::CReplayDigest posted;
    for (; posted.Count() < mark.lineCount && !movements.IsEOF(); movements.FetchRow()) {
        if (movements.dateValue(QStringLiteral("DocDate")) != mark.lastDate)
            break;
        posted.Add(movements);
    }
    if (posted.Count() != mark.lineCount || posted.Digest() != mark.digest) {
        movements.Close();
        return 0;
    }

    // The movements still unposted, in the rebuild's order.
    // The earliest period they move: its balances and every later one's are settled once
    // the unit's items are posted.
    int firstPeriod = -1;
    const int jobType = JobType;
    JobType = StockJobReprocessItems;
    PostLine(movements, 1, [&](const CZRowset& movement) {
        posted.Add(movement);
        const int period = BalancePeriodOf(movement.dateValue(QStringLiteral("DocDate")));
        if (period >= stockjob::kOpeningPeriod && (firstPeriod < 0 || period < firstPeriod))
            firstPeriod = period;
    });
    JobType = jobType;
    if (StopFlag() != 0)
        return -1;
    if (firstPeriod >= stockjob::kOpeningPeriod)
        unsettled.insert(itemCode, firstPeriod);
    marks.Leave(itemCode, mark.anchorPeriod, mark.anchorPeriod > 1 ? PeriodStart(mark.anchorPeriod) : QDate(), posted);
    return 1;
}
