#include "posting/stockjob/stock_posted_moves.h"

#include "platform/db/insert_batch.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_replay_mark.h"

namespace stockjob {

bool CPostedMoves::Write(CZDataSource& db)
{
    if (m_moves.empty())
        return true;
    CInsertBatch batch(QStringLiteral("KXStkPostedMove"));
    const QString columns = QStringLiteral(
        "ItemCode,DocDate,PeriodNo,MyType,WHCode,ShelfCode,UnitCode,Qty,StockQty,Amount,ItemQty,ItemCost,ItemAmount");
    for (const CPostedMove& m : m_moves)
        batch.AddValues(columns, {m.itemCode, m.docDate, m.period, m.myType, m.whCode, m.shelfCode, m.unitCode, m.qty,
                                  m.stockQty, m.amount, m.itemQty, m.itemCost, m.itemAmount});
    m_moves.clear();
    return batch.Flush(db);
}

bool PostedMovesBackMark(CZDataSource& db, const QString& itemCode, const CReplayMark& mark, bool* backed)
{
    *backed = false;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT COUNT(*) FROM KXStkPostedMove WHERE ItemCode=? AND DocDate=?"),
                   {itemCode, mark.lastDate}))
        return false;
    *backed = !rows.IsEOF() && rows.GetFieldValueInt(1) == mark.lineCount;
    return true;
}

bool LastPostedMoveBefore(CZDataSource& db, const QString& itemCode, const QDate& day, QDate* date,
                          CItemFigures* figures, bool* found)
{
    *found = false;
    CZRowset row(&db);
    if (!row.Open(QStringLiteral("SELECT DocDate,ItemQty,ItemCost,ItemAmount FROM KXStkPostedMove "
                                 "WHERE ItemCode=? AND DocDate<? ORDER BY RowOrder DESC LIMIT 1"),
                  {itemCode, day}))
        return false;
    if (row.IsEOF())
        return true;
    *found = true;
    *date = row.dateValue(QStringLiteral("DocDate"));
    figures->stockQty = row.value(QStringLiteral("ItemQty")).toDouble();
    figures->averageCost = row.value(QStringLiteral("ItemCost")).toDouble();
    figures->amount = row.value(QStringLiteral("ItemAmount")).toDouble();
    return true;
}

bool PostedMovesFrom(CZDataSource& db, const QString& itemCode, const QDate& day, std::vector<CPostedMove>& sums)
{
    sums.clear();
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT PeriodNo,MyType,WHCode,ShelfCode,UnitCode,SUM(Qty) AS Qty,"
                                  "SUM(StockQty) AS StockQty,SUM(Amount) AS Amount FROM KXStkPostedMove "
                                  "WHERE ItemCode=? AND DocDate>=? "
                                  "GROUP BY PeriodNo,MyType,WHCode,ShelfCode,UnitCode"),
                   {itemCode, day}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CPostedMove sum;
        sum.itemCode = itemCode;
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

bool ForgetPostedMoves(CZDataSource& db, const QString& itemCode, const QDate& day)
{
    if (!day.isValid())
        return db.Execute(QStringLiteral("DELETE FROM KXStkPostedMove WHERE ItemCode=?"), {itemCode}) >= 0;
    return db.Execute(QStringLiteral("DELETE FROM KXStkPostedMove WHERE ItemCode=? AND DocDate>=?"),
                      {itemCode, day}) >= 0;
}

}  // namespace stockjob
