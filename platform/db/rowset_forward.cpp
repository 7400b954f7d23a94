// The forward walk of a rowset: the result read from the connection one row at a time.
// Qt reads a forward-only query row by row on both engines (PostgreSQL in single-row
// mode), so nothing but the current row is held on the client.
#include <QSqlError>

#include <climits>

#include "platform/db/bound_values.h"
#include "platform/db/column_layout.h"
#include "platform/db/error_report.h"
#include "platform/db/sqlite_walk.h"
#include "platform/db/zoledb.h"

namespace {

// The statement without a closing ";", to stand as a subquery.
QString withoutClosingSemicolon(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

}  // namespace

qint64 CountRecords(CZDataSource& source, const QString& sql, const QVariantList& values)
{
    CZRowset count(&source);
    const QString counted =
        QStringLiteral("SELECT COUNT(*) AS RecordCount FROM (%1) counted_rows").arg(withoutClosingSemicolon(sql));
    const bool read = values.isEmpty() ? count.Open(counted) : count.Open(counted, values);
    if (!read || count.IsEOF())
        return -1;
    return count.value(0).toLongLong();
}

bool CZRowset::OpenForward(const QString& sql, const QVariantList& values, bool countRows)
{
    reset();
    if (m_source == nullptr) {
        qWarning("CZRowset: opened without a data source");
        return false;
    }
    int count = -1;
    if (countRows) {
        const qint64 counted = CountRecords(*m_source, sql, values);
        if (counted < 0)
            return false;
        count = int(qMin<qint64>(counted, INT_MAX));
    }
    auto query = std::make_unique<QSqlQuery>(m_source->database());
    const zoledb::StatementValues bound(values);
    if (!m_source->openWalk(sql, values.isEmpty() ? nullptr : &bound, *query))
        return false;
    m_columns = zoledb::ColumnLayout::of(*query, m_source->engine());
    m_columnCount = m_columns->count();
    if (m_source->engine() == DbEngine::SQLite)
        m_steps = zoledb::SqliteWalk::of(*query);
    m_walk = std::move(query);
    m_walkSql = sql;
    m_forward = true;
    m_open = true;
    m_rowCount = count;
    m_source->m_pendingWalk = this;
    m_current = -1;
    if (!nextForward())
        m_current = 0;
    return m_open;  // false when the first row failed to come
}

bool CZRowset::nextForward()
{
    if (!m_ahead.empty()) {
        m_row = std::move(m_ahead.front());
        m_ahead.pop_front();
        m_hasRow = true;
        ++m_current;
        return true;
    }
    if (walkNext(m_row)) {
        m_hasRow = true;
        ++m_current;
        return true;
    }
    if (m_hasRow) {
        m_hasRow = false;
        ++m_current;
    }
    walkFailed();
    endWalk();
    return false;
}

bool CZRowset::walkNext(std::vector<QVariant>& row)
{
    if (!m_walk)
        return false;
    // Qt has read the first row when it ran the statement; it hands that one out.
    if (m_steps && m_walk->at() >= 0) {
        const zoledb::SqliteWalk::Step step = m_steps->next(row);
        if (step == zoledb::SqliteWalk::Step::Failed)
            m_stepError = m_steps->errorText();
        return step == zoledb::SqliteWalk::Step::Row;
    }
    if (!m_walk->next())
        return false;
    row.resize(size_t(m_columnCount));
    for (int i = 0; i < m_columnCount; ++i)
        row[size_t(i)] = m_walk->value(i);
    return true;
}

void CZRowset::takeRestOfWalk()
{
    std::vector<QVariant> row;
    while (walkNext(row)) {
        // Rows kept for later hold their texts without the room a walk keeps for the next row.
        for (QVariant& value : row)
            if (value.metaType() == QMetaType::fromType<QString>() && !value.isNull())
                static_cast<QString*>(value.data())->squeeze();
        m_ahead.push_back(std::move(row));
    }
    walkFailed();
    endWalk();
}

bool CZRowset::walkFailed()
{
    if (!m_walk || (m_stepError.isEmpty() && !m_walk->lastError().isValid()))
        return false;
    // A row that failed to come ends the walk as a failure, not as the end of the rows.
    if (m_stepError.isEmpty())
        m_source->reportError(m_walkSql, m_walk->lastError());
    else
        m_source->reportError(m_walkSql, m_stepError);
    m_steps.reset();
    m_walk->finish();
    m_walk.reset();
    if (m_source->m_pendingWalk == this)
        m_source->m_pendingWalk = nullptr;
    m_open = false;
    return true;
}

void CZRowset::endWalk()
{
    if (m_source != nullptr && m_source->m_pendingWalk == this)
        m_source->m_pendingWalk = nullptr;
    if (!m_walk)
        return;
    m_steps.reset();
    m_walk->finish();
    m_walk.reset();
}

void CZDataSource::settlePendingWalk(bool evenOnSqlite)
{
    if (m_pendingWalk == nullptr || (!evenOnSqlite && m_spec.engine == DbEngine::SQLite))
        return;
    CZRowset* walk = m_pendingWalk;
    m_pendingWalk = nullptr;
    walk->takeRestOfWalk();
}

bool CZDataSource::openWalk(const QString& sql, const zoledb::StatementValues* values, QSqlQuery& query)
{
    settlePendingWalk();
    reopenIfBroken();
    if (!IsConnect()) {
        reportError(sql, QStringLiteral("not connected"));
        return false;
    }
    ++m_executeCount;
    if (m_statementObserver)
        m_statementObserver(sql);
    query.setForwardOnly(true);
    // A value no engine should store is refused alike on both (as runPrepared does).
    if (const QString why = values ? values->refusal() : QString(); !why.isEmpty()) {
        reportError(sql, why);
        return false;
    }
    bool ran = false;
    if (values == nullptr) {
        ran = query.exec(sql);
    } else {
        ++m_prepareCount;
        ran = query.prepare(sql);
        if (ran) {
            values->bindTo(query, m_spec.engine);
            ran = query.exec();
        }
    }
    if (!ran)
        reportError(sql, query.lastError());
    return ran;
}
