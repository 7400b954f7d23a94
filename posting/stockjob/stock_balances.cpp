// The balance rows one posted line moves: the item's period balance, the warehouse
// period and current balances, and the quantity per unit. Each writes by updating first
// and inserting when no row changed.

#include <initializer_list>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/movement_kinds.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_sql.h"

using stockjob::MovementKind;
using stockjob::MovementKindOf;

namespace {

// Code columns may hold NULL or '' for "no code": both are read alike, on either side, as
// an empty code is bound as NULL.
const char* const kWarehouseKey =
    "ItemCode = ? AND COALESCE(WHCode,'') = COALESCE(?,'') AND COALESCE(ShelfCode,'') = COALESCE(?,'') AND "
    "COALESCE(UnitCode,'') = COALESCE(?,'')";
// The same key in a joint statement: the table's row t against the values' row v, each
// value of the type the statement above gives its placeholder.
const char* const kJointWarehouseKey =
    "t.ItemCode = v.item AND COALESCE(t.WHCode,'') = COALESCE(v.wh,'') AND "
    "COALESCE(t.ShelfCode,'') = COALESCE(v.shelf,'') AND COALESCE(t.UnitCode,'') = COALESCE(v.unit,'')";

// Lists the typed columns of the values row v of a joint statement. The order is a contract with
// hold: quantity, amount, item, then warehouse, shelf and unit when place is true, then the extra
// columns. The values handed over must stand in the same order.
QStringList jointColumns(std::initializer_list<const char*> extra, bool place)
{
    QStringList columns = {QStringLiteral("q DOUBLE PRECISION"), QStringLiteral("a NUMERIC"),
                           QStringLiteral("item citext")};
    if (place)
        columns << QStringLiteral("wh TEXT") << QStringLiteral("shelf TEXT") << QStringLiteral("unit TEXT");
    for (const char* column : extra)
        columns << QLatin1String(column);
    return columns;
}

// Which row of its table a held write changes, for telling two writes of one row apart.
QString rowKey(const QString& itemCode, std::initializer_list<QString> rest)
{
    // The joint statements compare the item as citext, which ignores case, so the code is
    // upper-cased here: "ab1" and "AB1" must count as one row. The other parts keep their case. A
    // null and an empty part join alike, as the COALESCE in the keys reads them.
    QStringList parts = {itemCode.toUpper()};
    for (const QString& part : rest)
        parts << part;
    // The separator keeps neighbouring codes apart: without it "A" with "BC" and "AB" with "C"
    // would both give "ABC" and pass for one row.
    return parts.join(QLatin1Char('\x1f'));
}

}  // namespace

// Adds a movement to the quantity and amount columns its kind names. A rebuild stops there. Other
// jobs also work out the begin and end balances of the period and carry the new end into the
// following one. Calling again with the opposite sign takes the same movement back out of the
// columns.
void CStockJob::UpdatePeriodBalance(const QString& itemCode, const QString& stockUnit, int period, int myType,
                                    double stockQty, double value, int sign)
{
    const MovementKind& kind = MovementKindOf(myType);
    // A kind without a balance column moves no period balance, and a negative period has no row.
    // Both leave before the column name is turned into SQL text.
    if (period < 0 || !kind.balanceQty)
        return;
    const double dq = sign * stockQty;
    const double dv = sign * value;
    // The direction touches only the end balance, never the movement column. With direction -1,
    // quantity 5 and sign 1, the column grows by 5 and the end falls by 5; with sign -1 the column
    // falls by 5 and the end grows by 5.
    const int d = kind.balanceDirection;
    const int isReProcess = JobType == StockJobReprocessItems ? 0 : 1;
    const QString qtyColumn = QLatin1String(kind.balanceQty);
    const QString amountColumn = QLatin1String(kind.balanceAmount);
    // These are SQL expressions over the row's own columns, set into the statements as text, so
    // the database does the adding.
    const QString qtySum = QLatin1String(stockjob::PeriodQtySum());
    const QString amountSum = QLatin1String(stockjob::PeriodAmountSum());

    // A rebuild settles the begin and end balances of every period it posted into once
    // its lines are in (SettlePeriods): its lines only add their movement.
    if (JobType == StockJobReprocessItems) {
        const QVariantList values = {dq, dv, isReProcess, itemCode, period};
        // Both closures capture by value, because a held write may run them after this method has
        // returned and its arguments are gone.
        const auto update = [this, qtyColumn, amountColumn, values] {
            return m_db.Execute(
                QStringLiteral(
                    "UPDATE KXStkPeriodBal SET %1=%1+?,%2=%2+?,IsReProcess=? WHERE ItemCode=? AND PeriodNo=?")
                    .arg(qtyColumn, amountColumn),
                values);
        };
        // Names no begin or end column: a row made during a rebuild holds its movement alone until
        // the periods are settled.
        const auto insert = [this, qtyColumn, amountColumn, itemCode, period, stockUnit, dq, dv, isReProcess] {
            m_db.Execute(QStringLiteral("INSERT INTO KXStkPeriodBal (ItemCode,PeriodNo,UnitCode,%1,%2,IsReProcess) "
                                        "VALUES (?,?,?,?,?,?)")
                             .arg(qtyColumn, amountColumn),
                         {itemCode, period, stockUnit, dq, dv, isReProcess});
        };
        // The held values follow the columns of v, so the item comes before the flag, unlike in
        // the plain update, where the flag's placeholder comes first.
        if (holdingWrites())
            hold({QStringLiteral("KXStkPeriodBal"),
                  QStringLiteral("%1=t.%1+v.q,%2=t.%2+v.a,IsReProcess=v.re").arg(qtyColumn, amountColumn),
                  QStringLiteral("t.ItemCode=v.item AND t.PeriodNo=v.p"),
                  jointColumns({"re INTEGER", "p INTEGER"}, false),
                  {dq, dv, itemCode, isReProcess, period},
                  itemCode.toUpper(),
                  rowKey(itemCode, {QString::number(period)}),
                  update,
                  insert,
                  {0, 1}});
        else if (update() != 1)
            insert();
        return;
    }

    double beginQty = 0;
    double beginAmount = 0;
    stockjob::PeriodEndBefore(m_db, itemCode, period, &beginQty, &beginAmount);

    // The end balance is the begin balance plus the signed movement sums after the
    // change; the sums on the right read the row before it, so the change is added.
    const int updated = m_db.Execute(
        QStringLiteral("UPDATE KXStkPeriodBal SET %1=%1+?,%2=%2+?,IsReProcess=?,BeginQty=?,BeginAmount=?,"
                       "EndQty=?+%3+?,EndAmount=?+%4+? WHERE ItemCode=? AND PeriodNo=?")
            .arg(qtyColumn, amountColumn, qtySum, amountSum),
        {dq, dv, isReProcess, beginQty, beginAmount, beginQty, d * dq, beginAmount, d * dv, itemCode, period});
    if (updated == 1) {
        // The end balance was summed inside the database, so it has to be read back before it can
        // be carried on.
        CZRowset row(&m_db);
        if (row.Open(QStringLiteral("SELECT EndQty,EndAmount FROM KXStkPeriodBal WHERE ItemCode=? AND PeriodNo=?"),
                     {itemCode, period}) &&
            !row.IsEOF()) {
            const double endQty = row.value(QStringLiteral("EndQty")).toDouble();
            const double endAmount = row.value(QStringLiteral("EndAmount")).toDouble();
            // The next period begins where this one ends, and its own end is summed again from
            // there: if this period ends at 12 and the next has signed movements of -2, the next
            // gets begin 12 and end 10. When the next period has no row, nothing changes and none
            // is made.
            m_db.Execute(QStringLiteral("UPDATE KXStkPeriodBal SET BeginQty=?,BeginAmount=?,EndQty=?+%1,"
                                        "EndAmount=?+%2 WHERE ItemCode=? AND PeriodNo=?")
                             .arg(qtySum, amountSum),
                         {endQty, endAmount, endQty, endAmount, itemCode, period + 1});
        }
        if (ProgressList)
            AddProgressRow({}, {},
                           AppText("STOCKJOB_PERIOD_UPDATED").arg(period).arg(myType).arg(qtyColumn, amountColumn), dq,
                           dv, -99);
        return;
    }
    // A new row has no other movements, so its end needs no sums: begin 10, quantity 4, direction
    // -1 and sign 1 give an end of 6.
    const int inserted = m_db.Execute(
        QStringLiteral("INSERT INTO KXStkPeriodBal (ItemCode,PeriodNo,UnitCode,%1,%2,IsReProcess,EndQty,EndAmount,"
                       "BeginQty,BeginAmount) VALUES (?,?,?,?,?,?,?,?,?,?)")
            .arg(qtyColumn, amountColumn),
        {itemCode, period, stockUnit, dq, dv, isReProcess, beginQty + d * dq, beginAmount + d * dv, beginQty,
         beginAmount});
    if (ProgressList) {
        const QString text = AppText("STOCKJOB_PERIOD_ADDED").arg(period).arg(myType).arg(qtyColumn, amountColumn);
        AddProgressRow({}, {}, inserted == 1 ? text : AppText("STOCKJOB_INSERT_ERROR").arg(text).arg(inserted), dq, dv,
                       -99);
    }
}

// Moves the balance of one item, warehouse, shelf and unit within one period. No movement kind is
// looked up here: the sign alone decides whether the quantity and value are added or taken off.
void CStockJob::UpdateWarehousePeriodBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                             const QString& unitCode, int period, double quantity, double value,
                                             int sign)
{
    if (period < 0)
        return;
    const double q = sign * quantity;
    const double v = sign * value;
    const QVariantList key = {itemCode, whCode, shelfCode, unitCode};
    // One list serves both statements: it matches the placeholders of the update and also the
    // columns q, a, item, wh, shelf, unit, p of the joint one. Changing the order for one breaks
    // the other.
    const QVariantList values = QVariantList{q, v} + key + QVariantList{period};
    const auto update = [this, values] {
        return m_db.Execute(
            QStringLiteral("UPDATE KXStkWHPeriodBal SET Qty=Qty+?,Amount=Amount+? WHERE %1 AND PeriodNo=?")
                .arg(QLatin1String(kWarehouseKey)),
            values);
    };
    // The search for an earlier balance sits inside the insert, so it costs a query only when a
    // row really has to be made.
    const auto insert = [this, itemCode, whCode, shelfCode, unitCode, period, q, v] {
        insertWarehousePeriodBalance(itemCode, whCode, shelfCode, unitCode, period, q, v);
    };
    if (holdingWrites()) {
        // The period is part of the row key as well as of the match, since writes to two periods
        // of one place change different rows.
        hold({QStringLiteral("KXStkWHPeriodBal"), QStringLiteral("Qty=t.Qty+v.q,Amount=t.Amount+v.a"),
              QLatin1String(kJointWarehouseKey) + QStringLiteral(" AND t.PeriodNo=v.p"),
              jointColumns({"p INTEGER"}, true), values, itemCode.toUpper(),
              rowKey(itemCode, {whCode, shelfCode, unitCode, QString::number(period)}), update, insert, {0, 1}});
        return;
    }
    if (update() == 1) {
        if (ProgressList)
            AddProgressRow({}, {}, AppText("STOCKJOB_WHPERIOD_UPDATED").arg(period).arg(whCode, shelfCode, unitCode), q,
                           v, -99);
        return;
    }
    // Reached when the update did not change exactly one row. The insert adds its own progress
    // row.
    insert();
}

// Makes the first row of a place in a period. It takes signed figures, as the caller has already
// applied the sign.
void CStockJob::insertWarehousePeriodBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                             const QString& unitCode, int period, double q, double v)
{
    const QVariantList key = {itemCode, whCode, shelfCode, unitCode};
    const QString where = QLatin1String(kWarehouseKey);
    const auto text = [&] { return AppText("STOCKJOB_WHPERIOD_ADDED").arg(period).arg(whCode, shelfCode, unitCode); };
    // A new row carries in the balance of the latest earlier period of the same place.
    double beginQty = 0;
    double beginAmount = 0;
    CZRowset earlier(&m_db);
    // Takes the nearest earlier period, whatever the gap. With rows in periods 2 and 5, a new row
    // for 7 reads period 5; if that began at 10 and moved -3, the new row begins at 7. With no
    // earlier row both begin figures stay 0.
    if (earlier.Open(QStringLiteral("SELECT (Qty+BeginQty) AS SUM_QTY,(Amount+BeginAmount) AS SUM_AMOUNT "
                                    "FROM KXStkWHPeriodBal WHERE %1 AND PeriodNo<? ORDER BY PeriodNo DESC LIMIT 1")
                         .arg(where),
                     key + QVariantList{period}) &&
        !earlier.IsEOF()) {
        beginQty = earlier.value(QStringLiteral("SUM_QTY")).toDouble();
        beginAmount = earlier.value(QStringLiteral("SUM_AMOUNT")).toDouble();
    }
    earlier.Close();
    // Qty and Amount hold this period's movement only, and the balance carried in stays in the
    // begin columns. The query above relies on this split when it adds the two.
    const int inserted = m_db.Execute(QStringLiteral("INSERT INTO KXStkWHPeriodBal (ItemCode,PeriodNo,WHCode,ShelfCode,"
                                                     "UnitCode,Qty,Amount,BeginQty,BeginAmount) "
                                                     "VALUES (?,?,?,?,?,?,?,?,?)"),
                                      {itemCode, period, whCode, shelfCode, unitCode, q, v, beginQty, beginAmount});
    if (ProgressList)
        AddProgressRow({}, {}, inserted == 1 ? text() : AppText("STOCKJOB_INSERT_ERROR").arg(text()).arg(inserted), q,
                       v, -99);
}

// Moves the current balance of a place, which has no period and so no begin figures to carry.
void CStockJob::UpdateWarehouseBalance(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                                       const QString& unitCode, double quantity, double value, int sign)
{
    // The codes are trimmed once, before the key, the insert and the held row key are built, so
    // that "W1 " and "W1" reach the same row on each path.
    const QString item = itemCode.trimmed();
    const QString wh = whCode.trimmed();
    const QString shelf = shelfCode.trimmed();
    const QString unit = unitCode.trimmed();
    const double q = sign * quantity;
    const double v = sign * value;
    const QVariantList values = {q, v, item, wh, shelf, unit};
    const auto update = [this, values] {
        return m_db.Execute(QStringLiteral("UPDATE KXStkWarehouse SET Qty=Qty+?,Amount=Amount+? WHERE %1")
                                .arg(QLatin1String(kWarehouseKey)),
                            values);
    };
    const auto insert = [this, item, wh, shelf, unit, q, v] { insertWarehouseBalance(item, wh, shelf, unit, q, v); };
    if (holdingWrites()) {
        // Holding returns before any progress row is written for the update, as its outcome is not
        // known yet.
        hold({QStringLiteral("KXStkWarehouse"), QStringLiteral("Qty=t.Qty+v.q,Amount=t.Amount+v.a"),
              QLatin1String(kJointWarehouseKey), jointColumns({}, true), values, item.toUpper(),
              rowKey(item, {wh, shelf, unit}), update, insert, {0, 1}});
        return;
    }
    if (update() == 1) {
        if (ProgressList)
            AddProgressRow({}, {},
                           AppText("STOCKJOB_WH_UPDATED").arg(AppText("STOCKJOB_WH_PLACE").arg(wh, shelf, unit)), q, v,
                           -99);
        return;
    }
    insert();
}

// Makes the row of a place that has none. Without an item, warehouse or unit it returns quietly,
// with neither a row nor a progress line.
void CStockJob::insertWarehouseBalance(const QString& item, const QString& wh, const QString& shelf,
                                       const QString& unit, double q, double v)
{
    const auto text = [&] { return AppText("STOCKJOB_WH_PLACE").arg(wh, shelf, unit); };
    // A place may have no shelf: goods then stand in the warehouse alone, and their row
    // is kept like any other, or the warehouses would lose what the item's stock counts.
    if (item.isEmpty() || wh.isEmpty() || unit.isEmpty())
        return;
    const int inserted = m_db.Execute(
        QStringLiteral(
            "INSERT INTO KXStkWarehouse (Qty,Amount,ItemCode,WHCode,ShelfCode,UnitCode) VALUES (?,?,?,?,?,?)"),
        {q, v, item, wh, shelf, unit});
    if (ProgressList) {
        // On failure the progress row shows the count the insert returned in place of the
        // quantity, and 0 as the value.
        if (inserted == 1)
            AddProgressRow({}, {}, AppText("STOCKJOB_WH_ADDED").arg(text()), q, v, -99);
        else
            AddProgressRow({}, {}, AppText("STOCKJOB_WH_ADD_ERROR").arg(text()), inserted, 0, -99);
    }
}

// Only updates: an item and unit without a row here stay without one.
void CStockJob::UpdatePackingQty(int period, const QString& itemCode, const QString& unitCode, double quantity,
                                 int sign)
{
    // One row per item and unit: its quantity and its running period balances move together.
    const double q = sign * quantity;
    const int periods = stockjob::RunningPeriodCount(period);
    // The quantity is bound once for Qty and once for each running period, to match the
    // placeholders: with 3 periods it stands four times, followed by the item and the unit.
    QVariantList values = {q};
    for (int i = 0; i < periods; ++i)
        values << q;
    // The comma belongs to the assignments. With no running period both must go, or the statement
    // would end its SET list on a bare comma.
    const QString running = periods == 0 ? QString() : QStringLiteral(",") + stockjob::RunningPeriodAssignments(period);
    // The unit is compared without COALESCE, unlike in the warehouse keys, so an empty code, bound
    // as NULL, matches no row.
    m_db.Execute(QStringLiteral("UPDATE KXStkPacking SET Qty=Qty+?%1 WHERE ItemCode=? AND UnitCode=?").arg(running),
                 values + QVariantList{itemCode, unitCode});
}
