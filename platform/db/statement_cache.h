#pragma once
// The prepared queries one connection keeps between runs, by statement text, so that a
// statement run again is only bound and executed.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <list>
#include <memory>

#include "platform/db/bound_values.h"
#include "platform/db/column_layout.h"

namespace zoledb {

// A kept statement holds memory for each of its values (its last values, and on SQLite a
// register each), and a statement with a list of values changes its text with the list's
// length: beside the statements a connection keeps, the values among them are bounded.
constexpr qsizetype kStatementCacheValues = 16384;

class StatementCache {
public:
    // A kept statement: its prepared query, and the columns of its result once a rowset
    // read them.
    struct Statement {
        QSqlQuery query;
        std::shared_ptr<const ColumnLayout> columns;
    };

    // At most `capacity` statements and `values` placeholders among them.
    StatementCache(int capacity, qsizetype values) : m_capacity(capacity), m_valueBound(values) {}

    // The statement kept for sql with these placeholders filled, now the most recently
    // used; nullptr when none is kept. It stays valid until the cache is next changed.
    Statement* find(const QString& sql, const Placeholders& placeholders);

    // Keeps a statement that ran well, in place of one kept for the same text; the least
    // recently used go beyond the capacity or the values. A statement of more values than
    // the cache may hold is not kept; nor is one whose result columns are given
    // by *: its columns follow the table, and once the table changed QSQLITE
    // would read its first row with the old column count, and PostgreSQL refuse it.
    void keep(const QString& sql, const Placeholders& placeholders, Statement&& statement);

    void remove(const QString& sql);
    void clear();

    // Zero keeps nothing; a smaller capacity drops the least recently used at once.
    void setCapacity(int capacity);

private:
    struct Entry {
        QString sql;
        Placeholders placeholders;
        Statement statement;
    };
    void trimTo(int size);
    void drop(std::list<Entry>::iterator entry);

    std::list<Entry> m_entries;  // the most recently used first
    QHash<QString, std::list<Entry>::iterator> m_bySql;
    int m_capacity;
    qsizetype m_valueBound;
    qsizetype m_values = 0;  // the placeholders of the statements kept
};

}  // namespace zoledb
