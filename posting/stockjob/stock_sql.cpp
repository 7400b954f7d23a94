/*
 * Builds the SQL fragments and small statements that the posting code shares, and wraps a unit of
 * work in a transaction. The text builders only return strings with ? marks; some append their
 * values to the caller's list as they go, so a fragment must be placed in the statement in the
 * order its values were added. Row-lock suffixes depend on the engine, and all go through one
 * helper.
 */
#include "posting/stockjob/stock_sql.h"

#include <QStringList>

namespace stockjob {

namespace {

bool onPostgres(const CZDataSource& db) { return db.engine() == DbEngine::PostgreSQL; }

QString lockClause(const CZDataSource& db, const QString& alias, const char* tail)
{
    // SQLite has no FOR UPDATE syntax, so the empty suffix keeps the same statement valid there.
    if (!onPostgres(db))
        return {};
    QString clause = QStringLiteral(" FOR UPDATE");
    if (!alias.isEmpty())
        clause += QStringLiteral(" OF ") + alias;
    return clause + QLatin1String(tail);
}

}  // namespace

QString CheckedOnly(const QString& condition)
{
    return QStringLiteral("(CASE WHEN %1 THEN 1 ELSE 0 END)=1").arg(condition);
}

QString LockedItemSelect(const CZDataSource& db)
{
    return QStringLiteral(
               "SELECT UnitType,DefStkUnitCode,StockQty,AverageCost,Amount,CostType FROM KXITEM "
               "WHERE Code = ? AND StockType <> 1") +
           ForUpdate(db);
}

QString ForUpdate(const CZDataSource& db, const QString& alias) { return lockClause(db, alias, ""); }

int WriteItemFigures(CZDataSource& db, const QString& itemCode, double stockQty, double averageCost, double amount)
{
    return db.Execute(QStringLiteral("UPDATE KXITEM SET StockQty=?,AverageCost=?,Amount=? WHERE Code=?"),
                      {stockQty, averageCost, amount, itemCode});
}

QString ForUpdateSkipLocked(const CZDataSource& db, const QString& alias)
{
    return lockClause(db, alias, " SKIP LOCKED");
}

QString RunningPeriodAssignments(int fromPeriod)
{
    QStringList parts;
    // The test on fromPeriod itself is needed because qMax would turn -1 into 1 and update every
    // column. From 11 this gives columns 11, 12 and 13; from 0, columns 1 to 13.
    for (int p = qMax(fromPeriod, 1); p <= kLastPeriod && fromPeriod >= kOpeningPeriod; ++p)
        parts << QStringLiteral("BalQtyPeriod%1 = BalQtyPeriod%1 + ?").arg(p);
    return parts.join(QLatin1Char(','));
}

int RunningPeriodCount(int fromPeriod)
{
    // Must agree with the loop above, as it tells how many values to bind: 11 gives 13-11+1=3, and
    // 0 gives 13, not 14.
    return fromPeriod >= kOpeningPeriod && fromPeriod <= kLastPeriod ? kLastPeriod - qMax(fromPeriod, 1) + 1 : 0;
}

void PeriodEndBefore(CZDataSource& db, const QString& itemCode, int period, double* endQty, double* endAmount)
{
    *endQty = 0;
    *endAmount = 0;
    CZRowset row(&db);
    if (row.Open(QStringLiteral("SELECT EndQty,EndAmount FROM KXStkPeriodBal WHERE ItemCode=? AND PeriodNo<? "
                                "ORDER BY PeriodNo DESC LIMIT 1"),
                 {itemCode, period}) &&
        !row.IsEOF()) {
        *endQty = row.value(QStringLiteral("EndQty")).toDouble();
        *endAmount = row.value(QStringLiteral("EndAmount")).toDouble();
    }
}

QString MovementKeyCondition(const CMovementKey& key, const char* op, QVariantList& values)
{
    // Same order as the marks below: each outer column is bound twice, for the comparison and for
    // the equality that leads to the next column, and RowOrder once.
    values << key.myType << key.myType << key.docNo << key.docNo << key.lineNumber << key.lineNumber << key.rowOrder;
    return QStringLiteral(
               "(MyType%1? OR (MyType=? AND (DocNo%1? OR (DocNo=? AND (LineNumber%1? OR (LineNumber=? AND "
               "RowOrder%1?))))))")
        .arg(QLatin1String(op));
}

QString UnseenSaleLines(const QStringList& items, QVariantList& values)
{
    const auto inList = [&values, &items] {
        QStringList marks;
        for (const QString& item : items) {
            marks << QStringLiteral("?");
            values << item;
        }
        return QStringLiteral("ItemCode IN (%1)").arg(marks.join(QLatin1Char(',')));
    };
    // Each call appends the codes again, since the list stands twice in the text: two items bind
    // four values.
    const QString first = inList();
    const QString second = inList();
    return QStringLiteral("((%1 AND IsProcess=0) OR (%2 AND IsProcess IS NULL))").arg(first, second);
}

CUnitTransaction::CUnitTransaction(CZDataSource& db)
{
    // Without a transaction of its own, m_ok stays true and Commit succeeds without committing
    // anything.
    if (db.inTransaction())
        return;
    m_own = std::make_unique<CZTransaction>(db);
    m_ok = m_own->StartTransaction();
}

bool CUnitTransaction::Commit() { return !m_own || m_own->Commit(); }

void CUnitTransaction::Abort()
{
    // In a caller's transaction this undoes nothing, so the caller must learn of the failure and
    // roll back itself.
    if (m_own)
        m_own->Abort();
}

}  // namespace stockjob
