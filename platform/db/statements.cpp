// Running statements on a data source: with their values bound on a prepared query that
// the connection keeps for the next run, or as they are when they have no values.
#include <QSqlError>

#include <sqlite3.h>

#include <optional>

#include "platform/db/bound_values.h"
#include "platform/db/error_report.h"
#include "platform/db/statement_cache.h"
#include "platform/db/zoledb.h"

int CZDataSource::Execute(const QString& sql) { return execute(sql, nullptr); }

int CZDataSource::Execute(const QString& sql, const QVariantList& values)
{
    const zoledb::StatementValues bound(values);
    return execute(sql, &bound);
}

int CZDataSource::Execute(const QString& sql, const QVariantMap& namedValues)
{
    const zoledb::StatementValues bound(namedValues);
    return execute(sql, &bound);
}

namespace {

bool changesData(const QString& sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    return verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE");
}

}  // namespace

void CZDataSource::FailNthChange(int n)
{
    m_failChangeIn = qMax(0, n);
    m_failChangeMet = false;
    m_failChangeAsConflict = false;
}

void CZDataSource::FailNthChangeAsConflict(int n)
{
    FailNthChange(n);
    m_failChangeAsConflict = n > 0;
}

int CZDataSource::execute(const QString& sql, const zoledb::StatementValues* values)
{
    if (m_failChangeIn > 0 && changesData(sql) && --m_failChangeIn == 0) {
        m_failChangeMet = true;
        if (m_failChangeAsConflict) {
            m_conflictMet = true;
            reportError(sql, QStringLiteral("deadlock detected (injected by a test) [40P01]"));
        } else {
            reportError(sql, QStringLiteral("statement refused (failure injected by a test)"));
        }
        return -1;
    }
    const std::int64_t changesBefore = m_sqlite ? sqlite3_total_changes64(m_sqlite) : 0;
    int changed = -1;
    runStatement(sql, values, false, [&](QSqlQuery& query, ColumnLayoutSlot&) {
        changed = rowsChanged(query, changesBefore);
        return true;
    });
    return changed;
}

int CZDataSource::rowsChanged(QSqlQuery& query, std::int64_t totalChangesBefore) const
{
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE through statements that
    // change nothing (CREATE, SELECT); its running total tells whether this one changed rows.
    if (m_sqlite && sqlite3_total_changes64(m_sqlite) == totalChangesBefore)
        return 0;
    return qMax(0, query.numRowsAffected());
}

bool CZDataSource::runStatement(const QString& sql, const zoledb::StatementValues* values, bool forwardOnly,
                                const ReadResult& read)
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
    if (values)
        return runPrepared(sql, *values, forwardOnly, read);
    QSqlQuery query(m_db);
    query.setForwardOnly(forwardOnly);
    ColumnLayoutSlot columns;
    if (query.exec(sql) && read(query, columns))
        return true;
    reportError(sql, query.lastError());
    return false;
}

bool CZDataSource::runPrepared(const QString& sql, const zoledb::StatementValues& values, bool forwardOnly,
                               const ReadResult& read)
{
    // A value no engine should store is refused here, alike on both, before it is sent.
    if (const QString why = values.refusal(); !why.isEmpty()) {
        reportError(sql, why);
        return false;
    }
    using Statement = zoledb::StatementCache::Statement;
    const zoledb::Placeholders placeholders = values.placeholders();
    Statement* kept = m_statements->find(sql, placeholders);
    std::optional<Statement> fresh;
    if (!kept) {
        fresh.emplace(Statement{QSqlQuery(m_db), {}});
        ++m_prepareCount;
    }
    Statement& statement = kept ? *kept : *fresh;
    QSqlQuery& query = statement.query;
    query.setForwardOnly(forwardOnly);
    bool ran = kept != nullptr || query.prepare(sql);
    if (ran) {
        values.bindTo(query, m_spec.engine);
        ran = query.exec() && read(query, statement.columns);
    }
    if (!ran) {
        const QSqlError error = query.lastError();
        // A kept query that failed is not trusted again (QSQLITE finalizes the statement of
        // a failed bind, for one); the next run prepares the statement afresh.
        m_statements->remove(sql);
        reportError(sql, error);
        return false;
    }
    // Reset at once: on SQLite a statement left standing on a row keeps its read snapshot.
    query.finish();
    if (fresh)
        m_statements->keep(sql, placeholders, std::move(*fresh));
    return true;
}

// A kept query that goes deallocates its statement on PostgreSQL, a statement of its own.
void CZDataSource::SetStatementCacheCapacity(int statements)
{
    settlePendingWalk();
    m_statements->setCapacity(statements);
}

void CZDataSource::ClearStatementCache()
{
    settlePendingWalk();
    m_statements->clear();
}
