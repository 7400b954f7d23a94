// Work dated before where the drain left an item replays the item from the day of that
// work, not from its period's first day: a drain's cost follows its work, whatever the
// dates. What the drain posted since the mark's period is recorded movement by movement
// (stock_posted_moves.h), so the item's state as it stood before that day is known
// without replaying what came before it: the figures are those the last movement before
// the day left, and the balances lose what the movements from the day on moved. The
// movements from the day on are then posted again in the rebuild's order, so the figures
// come out as a rebuild from the period's first day leaves them.
//
// Nor does it replay the day's movements that still stand as they were posted: each
// recorded row digests the movement it posted, so the leading movements from the day on
// that are, one by one and in order, those the rows recorded are kept with their rows, and
// the replay starts from the first that differs (a bill slipped in, a line changed or
// cancelled, a return), its figures those the last kept row left. A batch of bills of an
// earlier day thus costs its own movements and those after them, not the day again; a
// row recorded without a digest keeps nothing. On a long day the leading movements that
// stand are found without reading them (stock_kept_prefix.cpp). The movements after the
// first that differs that were posted before take nothing from the unit's bound (its new
// movements do): a unit never stops a replay behind where the item stood for want of
// bound. Those of them whose value comes out as posted are only walked again
// (stock_walk.cpp), the others posted again,
// so a late bill beside today's tills costs its own movements and those whose value it
// moves, and a walk of the movements after it. The rows kept lie in the day's period: the
// balance rows of later periods go and are made again by the replay, so a movement of
// theirs is replayed. An item costed by lots, whose lots' record is by day, keeps none and
// replays from its day.
//
// The balance rows only the movements taken back had made go with them, as a rebuild
// would not make them: the warehouse-period rows of later periods at once (the replay makes
// them again, carrying in the balances before them), and, once the unit's movements are
// recorded, a place's row of the day's period, or its current balance, that no movement
// made any more. A unit takes all the items it replays through each step at once: one
// statement per step for the unit, the undo sent as joint writes (stock_held_writes.h).
// An item costed by lots gets its lots back as they stood before the day: each lot the
// movements from the day on drew on or gave back to takes the balance recorded before the
// first of them (a drawing that emptied a lot set its amount to nothing, so only the
// balance before it tells what it took), its period quantities lose what they moved, and
// the lots and drawings dated from the day on go, as the replay makes them again.

#include <QSet>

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

bool CStockJob::readRewinds(const QList<UnitWork>& items, const stockjob::CReplayMarks& marks,
                            QHash<QString, Rewind>& rewinds, QStringList& refused)
{
    rewinds.clear();
    QList<stockjob::CItemDay> asked;
    QList<stockjob::CReplayMark> askedMarks;
    for (const UnitWork& item : items) {
        if (!item.rewinds || item.followsMark)
            continue;
        const auto held = m_unitItems.constFind(item.code.toUpper());
        const stockjob::CReplayMark mark = marks.Of(item.code);
        if (held == m_unitItems.cend() || !held->postable || (keepsLots(*held) && !mark.keepsLots) ||
            BalancePeriodOf(item.earliest) < 0) {
            refused << item.code;
            continue;
        }
        asked.append({item.code, item.earliest});
        askedMarks << mark;
    }
    QHash<QString, stockjob::CRewindStart> starts;
    if (!stockjob::ReadRewindStarts(m_db, asked, askedMarks, starts))
        return false;
    QList<QPair<QString, int>> fromAnchor;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const QString& code = asked[i].first;
        const stockjob::CRewindStart start = starts.value(code.toUpper());
        if (!start.backed) {
            refused << code;
            continue;
        }
        rewinds.insert(code.toUpper(), {code, asked[i].second, BalancePeriodOf(asked[i].second),
                                        askedMarks[i].anchorPeriod, askedMarks[i].keepsLots, start, 0, 0});
        if (!start.found)
            fromAnchor.append({code, askedMarks[i].anchorPeriod});
    }
    // No movement posted before the day: the figures the mark's rebuild started from.
    const QHash<QString, stockjob::CItemFigures> figures = rebuildStartFigures(fromAnchor);
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        rewinds[it.key()].start.figures = it.value();
    return true;
}

bool CStockJob::takeBack(QHash<QString, Rewind>& rewinds, CZRowset& movements)
{
    if (rewinds.isEmpty())
        return true;
    if (!skipKeptPrefixes(rewinds))
        return false;
    // The items' movements from the last day each posted before its day, or from after
    // those of its day skipped; each item's rows lie together.
    QList<stockjob::CItemDay> readFrom;
    QHash<QString, stockjob::CMovementKey> after;
    for (const Rewind& rewind : std::as_const(rewinds)) {
        if (rewind.skippedRows > 0) {
            readFrom.append({rewind.code, rewind.day});
            after.insert(rewind.code.toUpper(), rewind.readAfter);
        } else {
            readFrom.append({rewind.code, rewind.start.found ? rewind.start.lastDay : rewind.day});
        }
    }
    QVariantList values;
    movements.SetDataSource(&m_db);
    if (!movements.Open(stockjob::MovementQueryFrom(Settings().UseExpCost == 1, readFrom, values, after), values))
        return false;
    for (int row = 0; !movements.IsEOF(); movements.FetchRow(), ++row) {
        const auto at = rewinds.find(movements.GetFieldValue(QStringLiteral("ItemCode")).toUpper());
        if (at == rewinds.end())
            continue;
        if (at->endRow == 0)
            at->firstRow = row;
        at->endRow = row + 1;
    }
    if (!keepUnchangedRows(rewinds, movements))
        return false;

    QList<stockjob::CItemFrom> from;
    for (const Rewind& rewind : std::as_const(rewinds))
        from.append({rewind.code, rewind.day, rewind.fromRow});
    std::vector<stockjob::CPostedMove> sums;
    if (!stockjob::PostedMovesFrom(m_db, from, sums) || !putLotsBack(rewinds))
        return false;
    // What the movements moved is taken back from the balance rows, held and sent at once.
    QSet<QString> taking;
    for (const stockjob::CPostedMove& sum : sums) {
        const QString key = sum.itemCode.toUpper();
        taking.insert(key);
        UnitItem& item = m_unitItems[key];
        const HeldPosting posting(*this, item, true);
        moveBalancesBy(item, sum, -1);
    }
    if (!m_held.Flush(m_db))
        return false;

    // The warehouse-period rows of later periods go: their balances carried in change
    // with the day's period, and the replay makes them again.
    QStringList later;
    QVariantList laterValues;
    for (Rewind& rewind : rewinds) {
        rewind.tookBack = taking.contains(rewind.code.toUpper());
        if (!rewind.tookBack)
            continue;
        later << QStringLiteral("(ItemCode=? AND PeriodNo>?)");
        laterValues << rewind.code << rewind.period;
    }
    return later.isEmpty() || (deleteOfItems(taking, "KXStkWHPeriodBal", later, laterValues) &&
                               stockjob::ForgetPostedMovesFrom(m_db, from));
}

void CStockJob::moveBalancesBy(const UnitItem& item, const stockjob::CPostedMove& sum, int sign)
{
    const int way = stockjob::MovementKindOf(sum.myType).direction * sign;
    UpdateWarehouseBalance(item.code, sum.whCode, sum.shelfCode, sum.unitCode, sum.qty, sum.amount, way);
    if (sum.period >= 0) {
        UpdatePeriodBalance(item.code, item.stockUnit, sum.period, sum.myType, sum.stockQty, sum.amount, sign);
        UpdateWarehousePeriodBalance(item.code, sum.whCode, sum.shelfCode, sum.unitCode, sum.period, sum.qty,
                                     sum.amount, way);
    }
    if (item.unitType == 1)
        UpdatePackingQty(sum.period, item.code, sum.unitCode, sum.qty, way);
}

bool CStockJob::keepUnchangedRows(QHash<QString, Rewind>& rewinds, CZRowset& movements)
{
    // The rows posted from the day on, or after those of the movements skipped.
    QList<stockjob::CItemFrom> from;
    for (const Rewind& rewind : std::as_const(rewinds))
        if (!keepsLots(m_unitItems[rewind.code.toUpper()]))
            from.append({rewind.code, rewind.day, rewind.skippedRows > 0 ? rewind.fromRow : 0});
    QHash<QString, std::vector<stockjob::CPostedRow>> posted;
    if (!stockjob::PostedRowsFrom(m_db, from, posted))
        return false;
    for (auto it = posted.cbegin(); it != posted.cend(); ++it) {
        const auto at = rewinds.find(it.key());
        if (at == rewinds.end())
            continue;
        Rewind& rewind = *at;
        const std::vector<stockjob::CPostedRow>& rows = it.value();
        int row = rewind.firstRow;
        for (; row < rewind.endRow && movements.MoveTo(row) &&
               movements.dateValue(QStringLiteral("DocDate")) < rewind.day;
             ++row) {
        }
        // The rows that stand: the same movements, in the same order, as those posted, in
        // the day's period only (the balance rows of later periods are made again whole).
        size_t kept = 0;
        for (; kept < rows.size() && row < rewind.endRow && movements.MoveTo(row) &&
               BalancePeriodOf(movements.dateValue(QStringLiteral("DocDate"))) == rewind.period &&
               stockjob::MovementDigest(movements) == rows[kept].lineDigest;
             ++kept, ++row) {
        }
        QSet<QByteArray> twice;
        for (size_t again = kept; again < rows.size(); ++again) {
            const QByteArray& digest = rows[again].lineDigest;
            if (digest.isEmpty())
                continue;
            ++rewind.postedAgain[digest];
            if (rewind.postedBefore.contains(digest))
                twice.insert(digest);
            rewind.postedBefore.insert(digest, rows[again]);
        }
        for (const QByteArray& digest : std::as_const(twice))
            rewind.postedBefore.remove(digest);
        if (kept == 0)
            continue;
        rewind.keptRows = int(kept);
        rewind.fromRow = rows[kept - 1].rowOrder + 1;
        rewind.start.figures = rows[kept - 1].figures;
    }
    return true;
}

bool CStockJob::putLotsBack(const QHash<QString, Rewind>& rewinds)
{
    QList<stockjob::CItemDay> days;
    for (const Rewind& rewind : rewinds)
        if (keepsLots(m_unitItems[rewind.code.toUpper()]))
            days.append({rewind.code, rewind.day});
    if (days.isEmpty())
        return true;
    std::vector<stockjob::CLotTakeBack> lots;
    if (!stockjob::PostedLotMovesFrom(m_db, days, lots))
        return false;
    for (const stockjob::CLotTakeBack& lot : lots) {
        QString assignments = QStringLiteral("BalQty=?,BalAmount=?");
        QVariantList values = {lot.balQty, lot.balAmount};
        // A quantity moved from a period on moved every period's balance from there on.
        for (int column = 1; column <= stockjob::kLastPeriod; ++column) {
            double moved = 0;
            for (auto it = lot.qtyFromPeriod.cbegin(); it != lot.qtyFromPeriod.cend(); ++it)
                if (it.key() >= stockjob::kOpeningPeriod && qMax(it.key(), 1) <= column)
                    moved += it.value();
            if (moved == 0)
                continue;
            assignments += QStringLiteral(",BalQtyPeriod%1=BalQtyPeriod%1-?").arg(column);
            values << moved;
        }
        if (m_db.Execute(QStringLiteral("UPDATE KXLotMaster SET %1 WHERE ItemCode=? AND LotNumber=?").arg(assignments),
                         values << lot.itemCode << lot.lotNumber) < 0)
            return false;
    }
    QVariantList values;
    const QString fromDay = stockjob::ItemDayConditions(days, ">=", values);
    return m_db.Execute(QStringLiteral("DELETE FROM KXLotOut WHERE %1").arg(fromDay), values) >= 0 &&
           m_db.Execute(QStringLiteral("DELETE FROM KXLotMaster WHERE %1").arg(fromDay), values) >= 0;
}

bool CStockJob::replayFromDay(Rewind& rewind, CZRowset& movements, stockjob::CReplayMarks& marks,
                              QMap<QString, int>& unsettled)
{
    UnitItem& item = m_unitItems[rewind.code.toUpper()];
    const stockjob::CItemFigures& figures = rewind.start.figures;
    item.stockQty = figures.stockQty;
    item.averageCost = figures.averageCost;
    item.amount = figures.amount;
    item.changed = true;

    // The movements read before the day, and those of the day on that stand as posted.
    int row = rewind.firstRow;
    for (; row < rewind.endRow && movements.MoveTo(row) && movements.dateValue(QStringLiteral("DocDate")) < rewind.day;
         ++row) {
    }
    row = qMin(row + rewind.keptRows, rewind.endRow);
    const int end = row < rewind.endRow && movements.MoveTo(row) ? boundedReplayEnd(rewind, movements, row) : row;
    // They are only digested, for the mark the item leaves: the movements of its last day,
    // those skipped among them read for it.
    const QDate lastDay = end > rewind.firstRow && movements.MoveTo(end - 1)
                              ? movements.dateValue(QStringLiteral("DocDate"))
                          : rewind.skippedRows > 0 ? rewind.day
                                                   : QDate();
    stockjob::CReplayDigest posted;
    if (rewind.skippedRows > 0 && lastDay == rewind.day && !digestSkippedRows(rewind, posted))
        return false;
    for (int kept = rewind.firstRow; kept < row && movements.MoveTo(kept); ++kept)
        if (movements.dateValue(QStringLiteral("DocDate")) == lastDay)
            posted.Add(movements);
    if (row < end && movements.MoveTo(row)) {
        const HeldPosting posting(*this, item, true);
        // What the movements walked again moved goes back to the balances in one write per
        // balance row, not one per movement: before the next movement posted (a balance row
        // of a later period it makes carries in the day's period's), and after the last.
        QHash<QString, stockjob::CPostedMove> walked;
        const auto giveBack = [&] {
            for (const stockjob::CPostedMove& sum : std::as_const(walked))
                moveBalancesBy(item, sum, 1);
            walked.clear();
        };
        postRows(
            movements, 1, end, [&posted](const CZRowset& movement) { posted.Add(movement); },
            [&](const CZRowset& movement) {
                if (walkPosted(item, movement, rewind, walked))
                    return true;
                giveBack();
                return false;
            });
        giveBack();
    }
    if (StopFlag() != 0)
        return false;
    unsettled.insert(rewind.code, qMin(rewind.period, unsettled.value(rewind.code, rewind.period)));
    leaveMark(rewind.code, rewind.anchorPeriod, posted, rewind.keepsLots, marks);
    return true;
}

bool CStockJob::deleteOfItems(const QSet<QString>& items, const char* table, const QStringList& conditions,
                              const QVariantList& values)
{
    // The items' codes first, so that the engines find the rows by the item's index before
    // they weigh each item's condition.
    QStringList marks;
    QVariantList codes;
    for (const QString& item : items) {
        marks << QStringLiteral("?");
        codes << item;
    }
    return m_db.Execute(QStringLiteral("DELETE FROM %1 WHERE ItemCode IN (%2) AND (%3)")
                            .arg(QLatin1String(table), marks.join(QLatin1Char(',')),
                                 conditions.join(QStringLiteral(" OR "))),
                        codes + values) >= 0;
}

bool CStockJob::dropRowsTakenBack(const QHash<QString, Rewind>& rewinds)
{
    // Once the unit's movements are recorded: a place's row of the day's period that no
    // movement of that period made, and a current balance of a place no movement made.
    QSet<QString> items;
    QStringList periodRows;
    QVariantList periodValues;
    for (const Rewind& rewind : rewinds) {
        if (!rewind.tookBack)
            continue;
        items.insert(rewind.code.toUpper());
        periodRows << QStringLiteral("(ItemCode=? AND PeriodNo=?)");
        periodValues << rewind.code << rewind.period;
    }
    if (items.isEmpty())
        return true;
    const auto made = [](const QString& table, const QString& also) {
        return QStringLiteral("EXISTS (SELECT 1 FROM KXStkPostedMove m WHERE m.ItemCode=%1.ItemCode AND %2%3)")
            .arg(table, samePlace(QStringLiteral("m"), table), also);
    };
    const QString period = QStringLiteral("KXStkWHPeriodBal");
    const QString place = QStringLiteral("KXStkWarehouse");
    return deleteOfItems(items, "KXStkWHPeriodBal",
                         {QStringLiteral("(%1) AND NOT %2")
                              .arg(periodRows.join(QStringLiteral(" OR ")),
                                   made(period, QStringLiteral(" AND m.PeriodNo=KXStkWHPeriodBal.PeriodNo")))},
                         periodValues) &&
           deleteOfItems(items, "KXStkWarehouse",
                         {QStringLiteral("NOT %1 AND NOT EXISTS (SELECT 1 FROM KXStkWHPeriodBal b WHERE "
                                         "b.ItemCode=KXStkWarehouse.ItemCode AND %2)")
                              .arg(made(place, {}), samePlace(QStringLiteral("b"), place))},
                         {});
}
