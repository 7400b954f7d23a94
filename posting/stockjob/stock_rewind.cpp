// Work dated before where the drain left an item replays the item from the day of that
// work, not from its period's first day: a drain's cost follows its work, whatever the
// dates. What the drain posted since the mark's period is recorded movement by movement
// (stock_posted_moves.h), so the item's state as it stood before that day is known
// without replaying what came before it: the figures are those the last movement before
// the day left, and the balances lose what the movements from the day on moved. The
// movements from the day on are then posted again in the rebuild's order, so the figures
// come out as a rebuild from the period's first day leaves them.
//
// The balance rows only the movements taken back had made go with them, as a rebuild
// would not make them: the warehouse-period rows of later periods (the replay makes them
// again, carrying in the balances before them), and a place's row of the day's period or
// its current balance that no movement before the day made. Lots are not taken back (a
// drawing that emptied a lot leaves no trace of the amount it took): an item costed by
// lots is rebuilt from its period.

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/movement_kinds.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_posted_moves.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// The place of balance row `a` as balance row `b`'s (NULL and '' alike).
QString samePlace(const QString& a, const QString& b)
{
    return QStringLiteral(
               "COALESCE(%1.WHCode,'')=COALESCE(%2.WHCode,'') AND COALESCE(%1.ShelfCode,'')=COALESCE(%2.ShelfCode,'') "
               "AND COALESCE(%1.UnitCode,'')=COALESCE(%2.UnitCode,'')")
        .arg(a, b);
}

}  // namespace

int CStockJob::rewindItem(const QString& itemCode, const QDate& day, const stockjob::CReplayMark& mark,
                          stockjob::CReplayMarks& marks, QMap<QString, int>& unsettled)
{
    const auto held = m_unitItems.find(itemCode.toUpper());
    const int period = BalancePeriodOf(day);
    if (held == m_unitItems.end() || !held->postable || (held->costType == 1 && Settings().LotStatus == 0) ||
        period < 0)
        return 0;
    UnitItem& item = *held;
    bool backed = false;
    if (!stockjob::PostedMovesBackMark(m_db, itemCode, mark, &backed))
        return -1;
    if (!backed)
        return 0;

    // The figures the last movement before the day left, or those the mark's rebuild
    // started from.
    QDate lastDay;
    stockjob::CItemFigures figures;
    bool found = false;
    if (!stockjob::LastPostedMoveBefore(m_db, itemCode, day, &lastDay, &figures, &found))
        return -1;
    if (!found)
        figures = rebuildStartFigures(itemCode, mark.anchorPeriod);
    if (!takeBackFrom(item, day, period) || !stockjob::ForgetPostedMoves(m_db, itemCode, day))
        return -1;
    item.stockQty = figures.stockQty;
    item.averageCost = figures.averageCost;
    item.amount = figures.amount;
    item.changed = true;

    // The movements from the day on, after those of the last day posted before it: these
    // are only digested, for the mark the item leaves.
    QVariantList values;
    CZRowset movements(&m_db);
    if (!movements.Open(
            stockjob::MovementQuery(Settings().UseExpCost == 1, {itemCode}, found ? lastDay : day, {}, values),
            values))
        return -1;
    stockjob::CReplayDigest posted;
    for (; !movements.IsEOF() && movements.dateValue(QStringLiteral("DocDate")) < day; movements.FetchRow())
        posted.Add(movements);
    if (!movements.IsEOF()) {
        const HeldPosting posting(*this, item, true);
        postRows(movements, 1, -1, [&posted](const CZRowset& movement) { posted.Add(movement); });
    }
    if (StopFlag() != 0)
        return -1;
    unsettled.insert(itemCode, qMin(period, unsettled.value(itemCode, period)));
    marks.Leave(itemCode, mark.anchorPeriod, mark.anchorPeriod > 1 ? PeriodStart(mark.anchorPeriod) : QDate(),
                posted);
    return 1;
}

bool CStockJob::takeBackFrom(const UnitItem& item, const QDate& day, int period)
{
    std::vector<stockjob::CPostedMove> sums;
    if (!stockjob::PostedMovesFrom(m_db, item.code, day, sums))
        return false;
    // Work on or after the last day posted takes nothing back, and no row goes.
    if (sums.empty())
        return true;
    for (const stockjob::CPostedMove& sum : sums) {
        const int back = -stockjob::MovementKindOf(sum.myType).direction;
        UpdateWarehouseBalance(item.code, sum.whCode, sum.shelfCode, sum.unitCode, sum.qty, sum.amount, back);
        if (sum.period >= 0) {
            UpdatePeriodBalance(item.code, item.stockUnit, sum.period, sum.myType, sum.stockQty, sum.amount, -1);
            UpdateWarehousePeriodBalance(item.code, sum.whCode, sum.shelfCode, sum.unitCode, sum.period, sum.qty,
                                         sum.amount, back);
        }
        if (item.unitType == 1)
            UpdatePackingQty(sum.period, item.code, sum.unitCode, sum.qty, back);
    }
    // A movement before the day at the row's place.
    const auto earlier = [](const QString& table) {
        return QStringLiteral("SELECT 1 FROM KXStkPostedMove m WHERE m.ItemCode=%1.ItemCode AND %2 AND m.DocDate<?")
            .arg(table, samePlace(QStringLiteral("m"), table));
    };
    const QString warehouse = QStringLiteral("KXStkWarehouse");
    const QString periodRows = QStringLiteral("KXStkWHPeriodBal");
    return m_db.Execute(QStringLiteral("DELETE FROM KXStkWHPeriodBal WHERE ItemCode=? AND PeriodNo>?"),
                        {item.code, period}) >= 0 &&
           m_db.Execute(QStringLiteral("DELETE FROM KXStkWHPeriodBal WHERE ItemCode=? AND PeriodNo=? AND NOT EXISTS "
                                       "(%1 AND m.PeriodNo=KXStkWHPeriodBal.PeriodNo)")
                            .arg(earlier(periodRows)),
                        {item.code, period, day}) >= 0 &&
           m_db.Execute(QStringLiteral("DELETE FROM KXStkWarehouse WHERE ItemCode=? AND NOT EXISTS (%1) AND NOT EXISTS "
                                       "(SELECT 1 FROM KXStkWHPeriodBal b WHERE b.ItemCode=KXStkWarehouse.ItemCode AND "
                                       "%2 AND b.PeriodNo<=?)")
                            .arg(earlier(warehouse), samePlace(QStringLiteral("b"), warehouse)),
                        {item.code, day, period}) >= 0;
}
