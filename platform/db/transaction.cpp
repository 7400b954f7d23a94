#include <QSqlError>

#include <sqlite3.h>

#include "platform/db/error_report.h"
#include "platform/db/zoledb.h"

bool CZDataSource::beginTransaction(bool readOnly)
{
    return beginTransaction(readOnly ? TransactionKind::Read : TransactionKind::Write);
}

bool CZDataSource::beginTransaction(TransactionKind kind)
{
    const bool readOnly = kind == TransactionKind::Read;
    settlePendingWalk();
    if (!m_inTransaction)
        reopenIfBroken();
    if (!IsConnect()) {
        recordError(QStringLiteral("BEGIN"), QStringLiteral("not connected"));
        return false;
    }
    if (m_inTransaction) {
        recordError(QStringLiteral("BEGIN"),
                    QStringLiteral("refused: a transaction is already open on this data source"));
        return false;
    }
    bool started = false;
    if (m_spec.engine == DbEngine::SQLite) {
        // Take the write lock at once: a deferred transaction that reads first cannot
        // upgrade when another till wrote in between, and the busy timeout cannot help it.
        // One that only reads needs no upgrade: its snapshot starts with its first read.
        started = Execute(readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")) >= 0;
    } else {
        started = m_db.transaction();
        if (!started)
            recordError(QStringLiteral("BEGIN"), zoledb::errorText(m_db.lastError()));
        else if (kind != TransactionKind::Write && m_spec.engine == DbEngine::PostgreSQL &&
                 Execute(readOnly ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                  : QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")) < 0) {
            m_db.rollback();
            started = false;
        }
    }
    m_inTransaction = started;
    m_transactionFailed = false;
    m_conflictMet = false;
    if (started && m_statementObserver)
        m_statementObserver(QStringLiteral("BEGIN"));
    return started;
}

bool CZDataSource::commitTransaction()
{
    if (!m_inTransaction)
        return false;
    settlePendingWalk();
    if (m_transactionFailed) {
        const QString cause = m_lastError;
        // Recorded while the transaction stands, so that a conflict's refusal is not shown.
        recordError(QStringLiteral("COMMIT"),
                    QStringLiteral("refused and rolled back: a statement inside the transaction failed: ") + cause);
        rollbackTransaction();
        return false;
    }
    if (!m_db.commit()) {
        const QSqlError cause = m_db.lastError();
        reportError(QStringLiteral("COMMIT"), cause);
        rollbackTransaction();
        return false;
    }
    m_inTransaction = false;
    if (m_statementObserver)
        m_statementObserver(QStringLiteral("COMMIT"));
    return true;
}

bool CZDataSource::rollbackTransaction()
{
    if (!m_inTransaction)
        return false;
    settlePendingWalk();
    m_inTransaction = false;
    m_transactionFailed = false;
    if (m_statementObserver)
        m_statementObserver(QStringLiteral("ROLLBACK"));
    // SQLite ends the transaction itself on some failures (a full disk, an I/O error);
    // a ROLLBACK then has nothing to undo and would only report a second, false error.
    if (m_sqlite && sqlite3_get_autocommit(m_sqlite))
        return true;
    if (!m_db.rollback()) {
        recordError(QStringLiteral("ROLLBACK"), zoledb::errorText(m_db.lastError()));
        return false;
    }
    return true;
}

CZTransaction::CZTransaction(CZDataSource& source) : m_source(source) {}

CZTransaction::~CZTransaction()
{
    if (m_active)
        Abort();
}

bool CZTransaction::StartTransaction()
{
    if (m_active) {
        qWarning("CZTransaction: refused to start twice");
        return false;
    }
    m_active = m_source.beginTransaction();
    return m_active;
}

bool CZTransaction::StartSnapshotTransaction()
{
    if (m_active) {
        qWarning("CZTransaction: refused to start twice");
        return false;
    }
    m_active = m_source.beginTransaction(CZDataSource::TransactionKind::SnapshotWrite);
    return m_active;
}

bool CZTransaction::StartReadTransaction()
{
    if (m_active) {
        qWarning("CZTransaction: refused to start twice");
        return false;
    }
    m_active = m_source.beginTransaction(true);
    return m_active;
}

bool CZTransaction::refuseOutside() const
{
    if (m_active)
        return false;
    qWarning("CZTransaction: statement refused, the transaction was not started");
    return true;
}

namespace {

// The number a lock name stands for on PostgreSQL: its FNV-1a hash, the same in every
// process and every build.
qint64 lockKey(const QString& name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : name.toUtf8()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return static_cast<qint64>(hash);
}

}  // namespace

bool CZTransaction::Lock(const QString& name, int waitMs)
{
    if (refuseOutside())
        return false;
    if (m_source.engine() != DbEngine::PostgreSQL)
        return true;
    // The bound covers this wait only; the transaction's other statements wait as before.
    return m_source.Execute(QStringLiteral("SET LOCAL lock_timeout = %1").arg(qMax(1, waitMs))) >= 0 &&
           m_source.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {lockKey(name)}) >= 0 &&
           m_source.Execute(QStringLiteral("SET LOCAL lock_timeout TO DEFAULT")) >= 0;
}

bool TryTransactionLock(CZDataSource& source, const QString& name, bool* taken)
{
    QList<bool> answers;
    const bool asked = TryTransactionLocks(source, {name}, &answers);
    *taken = asked && answers.value(0);
    return asked;
}

bool TryTransactionLocks(CZDataSource& source, const QStringList& names, QList<bool>* taken)
{
    taken->clear();
    if (!source.inTransaction())
        return false;
    if (source.engine() != DbEngine::PostgreSQL || names.isEmpty()) {
        for (qsizetype i = 0; i < names.size(); ++i)
            taken->append(true);
        return true;
    }
    // A database may hold several companies, one to a schema, and each claims its own
    // names. The server keys each name by the schema its connection finds the company in,
    // whether the connection names it or the role's search path does.
    QStringList tries;
    QVariantList keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        tries << QStringLiteral("pg_try_advisory_xact_lock(hashtextextended(current_schema() || ?, 0)) AS Taken%1")
                     .arg(i);
        keys << QString(QLatin1Char(':') + names[i]);
    }
    CZRowset row(&source);
    if (!row.Open(QStringLiteral("SELECT ") + tries.join(QLatin1Char(',')), keys) || row.IsEOF())
        return false;
    for (qsizetype i = 0; i < names.size(); ++i)
        taken->append(row.value(QStringLiteral("Taken%1").arg(i)).toBool());
    return true;
}

int CZTransaction::Execute(const QString& sql) { return refuseOutside() ? -1 : m_source.Execute(sql); }

int CZTransaction::Execute(const QString& sql, const QVariantList& values)
{
    return refuseOutside() ? -1 : m_source.Execute(sql, values);
}

int CZTransaction::Execute(const QString& sql, const QVariantMap& namedValues)
{
    return refuseOutside() ? -1 : m_source.Execute(sql, namedValues);
}

bool CZTransaction::Commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_source.commitTransaction();
}

bool CZTransaction::Abort()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_source.rollbackTransaction();
}

QString CZTransaction::lastError() const { return m_source.lastError(); }
