#pragma once
// Watches every statement one data source runs and checks each transaction against the
// lock order ARCHITECTURE.md gives: the sales, then the goods returns, the stock requests,
// the items and the customers, each kind locked (SELECT ... FOR UPDATE) or written
// (UPDATE, DELETE) no earlier than the kinds before it were, unless it holds that kind
// already; and the rows that hang off a sale, a note or an item (their lines, link,
// processdoc row, stock figures) written only by a transaction that holds their owner.
// New rows (INSERT) come in any order. Meaningful on PostgreSQL, where the writers take
// their locks by statement; SQLite's writer holds the whole database.

#include <QSet>
#include <QString>
#include <QStringList>

class CZDataSource;

namespace books {

class LockOrderCheck {
public:
    // Watches db until the check is destroyed.
    explicit LockOrderCheck(CZDataSource& db);
    ~LockOrderCheck();
    LockOrderCheck(const LockOrderCheck&) = delete;
    LockOrderCheck& operator=(const LockOrderCheck&) = delete;

    // Each break of the order met so far: the statement's table and what the transaction
    // had touched before it.
    QStringList TakeBreaks();

    // One statement, as the data source ran it.
    void See(const QString& sql);

private:
    CZDataSource& m_db;
    bool m_inTransaction = false;
    int m_highest = 0;
    QSet<int> m_held;
    QStringList m_trail;
    QStringList m_breaks;
};

}  // namespace books
