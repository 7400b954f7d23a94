#pragma once
// The balance writes of a drain unit's posted movements, held back until the unit's items
// are posted and then sent together: on PostgreSQL, where every statement is a round trip,
// one statement per table and shape for all the rows; on SQLite one by one, as they came.
// Each row ends as its own statement would have left it: a row that the joint statement
// did not change exactly once gets its own follow-up (an insert), in the order the writes
// came. Writes that add to a row (those naming `sums`) and write one row again are sent as
// one that adds their sums: a row that exists ends the same, and one that does not gets
// the first write's insert and the others' own statements after it, in their order (an
// item's writes come in date order, so no row one of them reads is left behind). An item
// that writes one row twice otherwise has all its writes sent one by one, so that every
// row sees its changes in their order.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class CZDataSource;

namespace stockjob {

struct CHeldWrite {
    // The joint statement: UPDATE table AS t SET set FROM (VALUES ...) AS v(n, columns)
    // WHERE where. `columns` name v's columns with the type each is cast to.
    QString table;
    QString set;
    QString where;
    QStringList columns;  // "name TYPE"
    QVariantList values;  // this row's, one per column
    QString item;         // the item's code, upper-cased
    QString rowKey;       // the row written, within its table
    // The row's own statement (rows changed, -1 on failure), and what follows an update
    // that changed not exactly one row (empty: nothing).
    std::function<int()> update;
    std::function<void()> insert;
    // The values the write adds to the row (their indices in `values`); empty when it
    // sets the row.
    QList<int> sums = {};
};

class CHeldWrites {
public:
    void Hold(CHeldWrite write) { m_writes.push_back(std::move(write)); }
    void Clear() { m_writes.clear(); }
    bool IsEmpty() const { return m_writes.empty(); }
    // Sends every held write and forgets them; false when a statement failed.
    bool Flush(CZDataSource& db);

private:
    std::vector<CHeldWrite> m_writes;
};

}  // namespace stockjob
