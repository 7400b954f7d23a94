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

class StatementCache {
public:
    // A kept statement: its prepared query, and the columns of its result once a rowset
    // read them.
    struct Statement {
        QSqlQuery query;
        std::shared_ptr<const ColumnLayout> columns;
    };

    explicit StatementCache(int capacity) : m_capacity(capacity) {}

    // The statement kept for sql with these placeholders filled, now the most recently
    // used; nullptr when none is kept. It stays valid until the cache is next changed.
    Statement* find(const QString& sql, const Placeholders& placeholders);

    // Keeps a statement that ran well, in place of one kept for the same text; the least
    // recently used goes beyond the capacity. A statement whose result columns are given
    // by * is not kept: its columns follow the table, and once the table changed QSQLITE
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

    std::list<Entry> m_entries;  // the most recently used first
    QHash<QString, std::list<Entry>::iterator> m_bySql;
    int m_capacity;
};

}  // namespace zoledb
