#pragma once
// Statement pieces the stock job's files share: the item row under a row lock, the
// claim suffixes of the queue, the running period columns, and a unit of work that is
// one transaction unless the caller has one open.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_posted_moves.h"

namespace stockjob {

// The item's row for posting, locked for the rest of the transaction on PostgreSQL
// (SQLite's writer holds the whole database already). Binds the item code.
QString LockedItemSelect(const CZDataSource& db);
// " FOR UPDATE" / " FOR UPDATE SKIP LOCKED" (with " OF alias" when given) on
// PostgreSQL, nothing on SQLite.
QString ForUpdate(const CZDataSource& db, const QString& alias = {});
QString ForUpdateSkipLocked(const CZDataSource& db, const QString& alias = {});
// The balance rows' slot of what moved before the first accounting period: the opening
// balance every later period starts from.
constexpr int kOpeningPeriod = 0;
// "BalQtyPeriodP = BalQtyPeriodP + ?" for every period P from fromPeriod to 13 (from 1
// for the opening), joined by ","; empty when fromPeriod is outside 0..13. Binds the
// same value once per period.
QString RunningPeriodAssignments(int fromPeriod);
int RunningPeriodCount(int fromPeriod);
constexpr int kLastPeriod = 13;

// `condition` as a check on rows found by the statement's other conditions, which no
// engine takes as a way in: "(CASE WHEN condition THEN 1 ELSE 0 END)=1". A line is found
// through its document (DocNo's index) and its item only checked: a plan made for an
// average item would otherwise go in by the item's index, through every line a best
// seller ever sold.
QString CheckedOnly(const QString& condition);

// Sets the item's stock quantity, average cost and amount; the rows changed, -1 on failure.
int WriteItemFigures(CZDataSource& db, const QString& itemCode, double stockQty, double averageCost, double amount);

// The item's balance at the end of its latest period row before `period` (a period
// without movements has no row); 0 and 0 when there is none.
void PeriodEndBefore(CZDataSource& db, const QString& itemCode, int period, double* endQty, double* endAmount);

// The item's stored movements that stand, one row per line with the same columns from
// every line table (quantity and amount in MyQty and MyAmount), in the order a rebuild
// posts them: by date, kind, document and line. `from` and `to` bound the dates when
// valid; the values it binds are appended to `values`. Of several items, each item's rows
// lie together.
QString MovementQuery(bool useExpCost, const QStringList& itemCodes, const QDate& from, const QDate& to,
                      QVariantList& values);
// The movements that lie before (`op` "<") or after (">") `key` in that order, as a
// condition on the query's columns; values appended. Rows whose kind or line number is
// NULL are neither.
QString MovementKeyCondition(const CMovementKey& key, const char* op, QVariantList& values);
// The same as MovementQuery for items each from a day of its own (item code, day); an
// item in `after` (by upper-cased code) from the movement after that key on its day.
QString MovementQueryFrom(bool useExpCost, const QList<QPair<QString, QDate>>& items, QVariantList& values,
                          const QHash<QString, CMovementKey>& after = {});
// The union of every line table's movements of `condition` (its values `partValues`, bound
// once per table), in no order, as a query whose columns are those of MovementQuery.
QString MovementUnion(bool useExpCost, const QString& condition, const QVariantList& partValues, QVariantList& values);

// The items' sold lines not yet looked at (new, or changed since), values appended: each
// half an equality on both columns of the item's index, so that the index finds them
// whatever the items' history (with the two flags or-ed inside one condition, the engines
// walk every line the items ever sold).
QString UnseenSaleLines(const QStringList& items, QVariantList& values);

// One transaction for a unit of work, or none when the caller's is open already: the
// caller then decides about commit and rollback.
class CUnitTransaction {
public:
    explicit CUnitTransaction(CZDataSource& db);
    bool Started() const { return m_ok; }
    // True when the unit's writes stand: committed, or left to the caller's transaction.
    bool Commit();
    void Abort();

private:
    std::unique_ptr<CZTransaction> m_own;
    bool m_ok = true;
};

}  // namespace stockjob
