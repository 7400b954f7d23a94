/*
 * Keeps a record of posted stock movements and lot movements in two tables, so that a replay can
 * start again from an earlier point. Movements gathered in memory are written in batches; the
 * readers then find the figures to start from, the rows to compare and the sums to take back, and
 * the deleting functions drop what is replayed or no longer needed. RowOrder stands for posting
 * order throughout. A caller has to read what it needs from a stretch of rows before forgetting
 * it. Results are keyed by upper-cased item code wherever they are returned in a hash.
 */
#include "posting/stockjob/stock_posted_moves.h"

#include <QStringList>

#include "framework/core/text_or_null.h"
#include "platform/db/insert_batch.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_replay_mark.h"

namespace stockjob {

// Each buffer is emptied before its flush, so a second call does not write the same movements
// twice, and movements whose flush failed are not kept for another try. When the first batch
// fails, the lot movements are still in memory and unwritten.
bool CPostedMoves::Write(CZDataSource& db)
{
    if (!m_moves.empty()) {
        CInsertBatch batch(QStringLiteral("KXStkPostedMove"));
        const QString columns = QStringLiteral(
            "ItemCode,DocDate,PeriodNo,MyType,WHCode,ShelfCode,UnitCode,Qty,StockQty,Amount,ItemQty,ItemCost,"
            "ItemAmount,LineDigest");
        // The values match the column list by position, so a new column has to go into both at the
        // same place.
        for (const CPostedMove& m : m_moves)
            batch.AddValues(columns, {m.itemCode, m.docDate, m.period, m.myType, m.whCode, m.shelfCode, m.unitCode,
                                      m.qty, m.stockQty, m.amount, m.itemQty, m.itemCost, m.itemAmount,
                                      TextOrNull(QString::fromLatin1(m.lineDigest))});
        m_moves.clear();
        if (!batch.Flush(db))
            return false;
    }
    if (m_lotMoves.empty())
        return true;
    CInsertBatch batch(QStringLiteral("KXStkPostedLotMove"));
    const QString columns = QStringLiteral("ItemCode,DocDate,LotNumber,PeriodNo,Qty,BalQty,BalAmount");
    for (const CPostedLotMove& m : m_lotMoves)
        batch.AddValues(columns, {m.itemCode, m.docDate, m.lotNumber, m.period, m.qty, m.balQty, m.balAmount});
    m_lotMoves.clear();
    return batch.Flush(db);
}

// Appends to values and never clears them, so the caller's list must already hold the values of
// any marks that stand earlier in its statement. Items A and B give the values A, B, A, day of A,
// B, day of B. The operator is pasted into the SQL text and must be a fixed one. An empty list
// would give an empty IN (), which is why the callers return before coming here.
QString ItemDayConditions(const QList<CItemDay>& items, const char* op, QVariantList& values)
{
    // The items' codes first, so that the engines find their rows by the item's index
    // before they weigh each item's day.
    QStringList marks;
    QStringList conditions;
    for (const CItemDay& item : items) {
        marks << QStringLiteral("?");
        values << item.first;
    }
    // A second loop, because the values must follow the marks: all codes of the IN list first,
    // then the pairs.
    for (const CItemDay& item : items) {
        conditions << QStringLiteral("(ItemCode=? AND DocDate%1?)").arg(QLatin1String(op));
        values << item.first << item.second;
    }
    return QStringLiteral("(ItemCode IN (%1) AND (%2))")
        .arg(marks.join(QLatin1Char(',')), conditions.join(QStringLiteral(" OR ")));
}

// Like ItemDayConditions, but each item may start at a row instead of a day, which lets a replay
// begin in the middle of a day.
QString ItemFromConditions(const QList<CItemFrom>& items, QVariantList& values)
{
    QStringList marks;
    QStringList conditions;
    for (const CItemFrom& item : items) {
        marks << QStringLiteral("?");
        values << item.itemCode;
    }
    for (const CItemFrom& item : items) {
        // A row number above zero wins over the day. Item A from row 57 and item B with row 0 give
        // the values A, B, A, 57, B, day of B.
        if (item.fromRow > 0) {
            conditions << QStringLiteral("(ItemCode=? AND RowOrder>=?)");
            values << item.itemCode << item.fromRow;
        } else {
            conditions << QStringLiteral("(ItemCode=? AND DocDate>=?)");
            values << item.itemCode << item.day;
        }
    }
    return QStringLiteral("(ItemCode IN (%1) AND (%2))")
        .arg(marks.join(QLatin1Char(',')), conditions.join(QStringLiteral(" OR ")));
}

// The marks run parallel to the items, so there must be one for each item at the same index. The
// starts are complete only when the result is true; after a failed query they may be partly
// filled.
bool ReadRewindStarts(CZDataSource& db, const QList<CItemDay>& items, const QList<CReplayMark>& marks,
                      QHash<QString, CRewindStart>& starts)
{
    starts.clear();
    if (items.isEmpty())
        return true;
    QList<CItemDay> markDays;
    for (qsizetype i = 0; i < items.size(); ++i) {
        markDays.append({items[i].first, marks[i].lastDate});
        // Each item gets an entry at once, so one with no earlier row is still present, with its
        // default figures.
        starts.insert(items[i].first.toUpper(), {});
    }
    QVariantList values;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT ItemCode,COUNT(*) AS N FROM KXStkPostedMove WHERE %1 GROUP BY ItemCode")
                       .arg(ItemDayConditions(markDays, "=", values)),
                   values))
        return false;
    QHash<QString, int> counts;
    for (; !rows.IsEOF(); rows.FetchRow())
        counts.insert(rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper(), rows.GetFieldValueInt(QStringLiteral("N")));
    rows.Close();
    // An item is backed when the rows recorded on its mark's last date are as many as the mark
    // counted: 3 against 3 is backed, 2 against 3 is not. An item without rows counts as 0.
    for (qsizetype i = 0; i < items.size(); ++i)
        starts[items[i].first.toUpper()].backed = counts.value(items[i].first.toUpper()) == marks[i].lineCount;

    // The helper appends, so the values of the first query have to go before the list is used
    // again.
    values.clear();
    // The highest RowOrder before the item's day is the last one posted, and its figures are the
    // start. With rows 41 and 42 before the day and 43 on it, row 42 is taken.
    if (!rows.Open(QStringLiteral("SELECT ItemCode,DocDate,ItemQty,ItemCost,ItemAmount FROM KXStkPostedMove WHERE "
                                  "RowOrder IN (SELECT MAX(RowOrder) FROM KXStkPostedMove WHERE %1 GROUP BY ItemCode)")
                       .arg(ItemDayConditions(items, "<", values)),
                   values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CRewindStart& start = starts[rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper()];
        start.found = true;
        start.lastDay = rows.dateValue(QStringLiteral("DocDate"));
        start.figures.stockQty = rows.value(QStringLiteral("ItemQty")).toDouble();
        start.figures.averageCost = rows.value(QStringLiteral("ItemCost")).toDouble();
        start.figures.amount = rows.value(QStringLiteral("ItemAmount")).toDouble();
    }
    return true;
}

// Rows come in posting order within each item. An item with no rows from its start on has no entry
// in the hash.
bool PostedRowsFrom(CZDataSource& db, const QList<CItemFrom>& items, QHash<QString, std::vector<CPostedRow>>& rows)
{
    rows.clear();
    if (items.isEmpty())
        return true;
    QVariantList values;
    CZRowset read(&db);
    if (!read.Open(
            QStringLiteral("SELECT ItemCode,RowOrder,LineDigest,ItemQty,ItemCost,ItemAmount,PeriodNo,StockQty,Amount "
                           "FROM KXStkPostedMove WHERE %1 ORDER BY RowOrder")
                .arg(ItemFromConditions(items, values)),
            values))
        return false;
    for (; !read.IsEOF(); read.FetchRow()) {
        CPostedRow row;
        row.rowOrder = read.value(QStringLiteral("RowOrder")).toLongLong();
        // Write stores the digest as Latin-1 text, so this gives the same bytes back; a NULL
        // becomes an empty digest.
        row.lineDigest = read.value(QStringLiteral("LineDigest")).toString().toLatin1();
        row.figures.stockQty = read.value(QStringLiteral("ItemQty")).toDouble();
        row.figures.averageCost = read.value(QStringLiteral("ItemCost")).toDouble();
        row.figures.amount = read.value(QStringLiteral("ItemAmount")).toDouble();
        row.period = read.GetFieldValueInt(QStringLiteral("PeriodNo"));
        row.stockQty = read.value(QStringLiteral("StockQty")).toDouble();
        row.amount = read.value(QStringLiteral("Amount")).toDouble();
        rows[read.GetFieldValue(QStringLiteral("ItemCode")).toUpper()].push_back(row);
    }
    return true;
}

// Each result is a sum and not a single movement: two rows of 5 and -2 with the same keys come
// back as one of 3. The day, the item's figures and the digest are not filled in.
bool PostedMovesFrom(CZDataSource& db, const QList<CItemFrom>& items, std::vector<CPostedMove>& sums)
{
    sums.clear();
    if (items.isEmpty())
        return true;
    QVariantList values;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT ItemCode,PeriodNo,MyType,WHCode,ShelfCode,UnitCode,SUM(Qty) AS Qty,"
                                  "SUM(StockQty) AS StockQty,SUM(Amount) AS Amount FROM KXStkPostedMove WHERE %1 "
                                  "GROUP BY ItemCode,PeriodNo,MyType,WHCode,ShelfCode,UnitCode")
                       .arg(ItemFromConditions(items, values)),
                   values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CPostedMove sum;
        sum.itemCode = rows.GetFieldValue(QStringLiteral("ItemCode"));
        sum.period = rows.GetFieldValueInt(QStringLiteral("PeriodNo"));
        sum.myType = rows.GetFieldValueInt(QStringLiteral("MyType"));
        sum.whCode = rows.value(QStringLiteral("WHCode")).toString();
        sum.shelfCode = rows.value(QStringLiteral("ShelfCode")).toString();
        sum.unitCode = rows.value(QStringLiteral("UnitCode")).toString();
        sum.qty = rows.value(QStringLiteral("Qty")).toDouble();
        sum.stockQty = rows.value(QStringLiteral("StockQty")).toDouble();
        sum.amount = rows.value(QStringLiteral("Amount")).toDouble();
        sums.push_back(sum);
    }
    return true;
}

// A lot needs its balance from before the first movement, but its quantities from all of them. A
// lot that stood at 10 and moved by -4 and 1 in period 3 and by -2 in period 4 comes back with
// balance 10, -3 for period 3 and -2 for period 4. The order by RowOrder is what makes the first
// row met the right one.
bool PostedLotMovesFrom(CZDataSource& db, const QList<CItemDay>& items, std::vector<CLotTakeBack>& lots)
{
    lots.clear();
    if (items.isEmpty())
        return true;
    QVariantList values;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT ItemCode,LotNumber,PeriodNo,Qty,BalQty,BalAmount FROM KXStkPostedLotMove "
                                  "WHERE %1 ORDER BY RowOrder")
                       .arg(ItemDayConditions(items, ">=", values)),
                   values))
        return false;
    QHash<QString, size_t> at;  // by upper-cased item and lot
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString item = rows.GetFieldValue(QStringLiteral("ItemCode"));
        const QString lot = rows.GetFieldValue(QStringLiteral("LotNumber"));
        // The tab keeps the two codes apart, so that item A1 with lot 1 is not taken for item A
        // with lot 11.
        const QString key = item.toUpper() + QChar(u'\t') + lot.toUpper();
        auto found = at.constFind(key);
        if (found == at.cend()) {
            // The first movement that touched the lot: its balance before it.
            found = at.insert(key, lots.size());
            // The index stored just above is the size before this append, hence this element's
            // place. An index stays good when the vector grows, where a pointer would not.
            lots.push_back({item, lot, rows.value(QStringLiteral("BalQty")).toDouble(),
                            rows.value(QStringLiteral("BalAmount")).toDouble(), {}});
        }
        lots[*found].qtyFromPeriod[rows.GetFieldValueInt(QStringLiteral("PeriodNo"))] +=
            rows.value(QStringLiteral("Qty")).toDouble();
    }
    return true;
}

// Lot movements are cut by day even for an item that starts at a row, since their table has its
// own RowOrder. The day must therefore be set in either case. Deleting no rows counts as success.
bool ForgetPostedMovesFrom(CZDataSource& db, const QList<CItemFrom>& items)
{
    if (items.isEmpty())
        return true;
    QVariantList values;
    const QString conditions = ItemFromConditions(items, values);
    QList<CItemDay> days;
    for (const CItemFrom& item : items)
        days.append({item.itemCode, item.day});
    QVariantList dayValues;
    const QString fromDay = ItemDayConditions(days, ">=", dayValues);
    return db.Execute(QStringLiteral("DELETE FROM KXStkPostedMove WHERE %1").arg(conditions), values) >= 0 &&
           db.Execute(QStringLiteral("DELETE FROM KXStkPostedLotMove WHERE %1").arg(fromDay), dayValues) >= 0;
}

bool ForgetPostedMoves(CZDataSource& db, const QString& itemCode)
{
    return db.Execute(QStringLiteral("DELETE FROM KXStkPostedMove WHERE ItemCode=?"), {itemCode}) >= 0 &&
           db.Execute(QStringLiteral("DELETE FROM KXStkPostedLotMove WHERE ItemCode=?"), {itemCode}) >= 0;
}

// Leaves the last movement before each item's day in place, because ReadRewindStarts takes its
// figures from it. With rows 41 and 42 before the day, 41 goes and 42 stays. Lot movements before
// the day all go.
bool ForgetPostedMovesBefore(CZDataSource& db, const QList<CItemDay>& items)
{
    if (items.isEmpty())
        return true;
    QVariantList values;
    const QString before = ItemDayConditions(items, "<", values);
    // The condition stands twice in the first statement, so its values are needed twice.
    QVariantList twice = values;
    twice += values;
    return db.Execute(QStringLiteral("DELETE FROM KXStkPostedMove WHERE %1 AND RowOrder NOT IN (SELECT MAX(RowOrder) "
                                     "FROM KXStkPostedMove WHERE %1 GROUP BY ItemCode)")
                          .arg(before),
                      twice) >= 0 &&
           db.Execute(QStringLiteral("DELETE FROM KXStkPostedLotMove WHERE %1").arg(before), values) >= 0;
}

}  // namespace stockjob
