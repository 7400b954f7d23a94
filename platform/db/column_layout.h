#pragma once
// The columns of a result as a rowset reads them: their names, found in any letter case,
// and how each column's values read as text. Made once for a statement the connection
// keeps, and shared by every rowset that opens it while it stays as it was prepared.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/zoledb.h"

struct sqlite3_stmt;

namespace zoledb {

enum class ColumnKind : std::uint8_t { Plain, Decimal, Date, DateTime };

class ColumnLayout {
public:
    // The columns of the executed query's result.
    static std::shared_ptr<const ColumnLayout> of(const QSqlQuery& query, DbEngine engine);

    // True while the query answers the columns this layout was made from. SQLite prepares
    // a statement again when the schema changed (or when a bound value may change its
    // plan), and its columns may come out otherwise; on PostgreSQL a prepared statement
    // whose columns would change fails instead.
    bool fits(const QSqlQuery& query) const;

    int count() const { return int(m_names.size()); }
    const QStringList& names() const { return m_names; }
    ColumnKind kind(int index0) const { return m_kinds[size_t(index0)]; }
    // 0-based, -1 when absent; the first of two columns of one name wins.
    int indexOf(const QString& name) const;

private:
    QStringList m_names;
    QHash<QString, int> m_exactIndex;   // names as the result spells them
    QHash<QString, int> m_foldedIndex;  // the same names in lower case
    std::vector<ColumnKind> m_kinds;
    sqlite3_stmt* m_statement = nullptr;  // SQLite: the statement, and how often it was
    int m_prepared = 0;                   // prepared again when the layout was made
};

}  // namespace zoledb
