#include "bench/support/bare_walk.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <algorithm>
#include <numeric>

#include "platform/db/zoledb.h"

namespace {

sqlite3_stmt* sqliteStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// One statement's rows as a floor reads them: the first through Qt (which read it when the
// statement ran), the rest stepped on the SQLite statement itself when there is one, its
// texts read as the engine stores them.
class BareRows {
public:
    BareRows(CZDataSource& db, const QString& sql, const QVariantList& values, bool forwardOnly)
        : m_query(db.database())
    {
        m_query.setForwardOnly(forwardOnly);
        m_query.prepare(sql);
        for (const QVariant& value : values)
            m_query.addBindValue(value);
        m_ran = m_query.exec();
    }

    bool failed() const { return !m_ran || m_query.lastError().isValid(); }

    // Moves to the next row; false at the end.
    bool next()
    {
        if (!m_ran)
            return false;
        if (m_statement != nullptr) {
            m_throughQt = false;
            return sqlite3_step(m_statement) == SQLITE_ROW;
        }
        if (!m_query.next())
            return false;
        if (m_query.at() == 0)
            m_statement = sqliteStatement(m_query);
        return true;
    }

    // The row's columns taken as values, nothing kept; but the one read already (-1: none).
    void read(const std::vector<int>& columns, int readAlready = -1)
    {
        if (m_throughQt) {
            for (int column : columns)
                if (column != readAlready)
                    benchmark::DoNotOptimize(m_query.value(column));
            return;
        }
        for (int column : columns) {
            if (column == readAlready)
                continue;
            if (sqlite3_column_type(m_statement, column) == SQLITE_TEXT)
                benchmark::DoNotOptimize(stepText(column));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(m_statement, column));
        }
    }

    QString text(int column) { return m_throughQt ? m_query.value(column).toString() : stepText(column); }

private:
    QString stepText(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }

    QSqlQuery m_query;
    sqlite3_stmt* m_statement = nullptr;
    bool m_ran = false;
    bool m_throughQt = true;  // the current row is Qt's
};

}  // namespace

std::vector<int> FirstColumns(int count)
{
    std::vector<int> columns(size_t(std::max(0, count)));
    std::iota(columns.begin(), columns.end(), 0);
    return columns;
}

int BareWalk(CZDataSource& db, const QString& sql, const QVariantList& values, const std::vector<int>& columns)
{
    BareRows rows(db, sql, values, true);
    int count = 0;
    for (; rows.next(); ++count)
        rows.read(columns);
    return rows.failed() ? -1 : count;
}

SideBySideRows BareWalkSideBySide(CZDataSource& db, const SideBySide& outer, const SideBySide& inner,
                                  const QVariantList& values)
{
    // PostgreSQL would drop the rows still to come of a result read row by row when the
    // next statement runs: the outer result is taken whole there.
    const bool sqlite = db.engine() == DbEngine::SQLite;
    BareRows outerRows(db, outer.sql, values, sqlite);
    BareRows innerRows(db, inner.sql, values, true);
    SideBySideRows counted{0, 0};
    // Each row's key is read once, as text, and its other columns beside it.
    QString innerKey;
    const auto nextInner = [&] {
        const bool more = innerRows.next();
        innerKey = more ? innerRows.text(inner.keyColumn) : QString();
        return more;
    };
    bool innerMore = nextInner();
    for (; outerRows.next(); ++counted.outer) {
        const QString key = outerRows.text(outer.keyColumn);
        outerRows.read(outer.columns, outer.keyColumn);
        for (; innerMore && innerKey.compare(key, Qt::CaseInsensitive) == 0; innerMore = nextInner(), ++counted.inner)
            innerRows.read(inner.columns, inner.keyColumn);
    }
    if (outerRows.failed() || innerRows.failed())
        return {};
    return counted;
}
