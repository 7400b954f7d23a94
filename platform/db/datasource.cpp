#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStorageInfo>

#include <sqlite3.h>

#include "platform/db/error_report.h"
#include "platform/db/sqlite_functions.h"
#include "platform/db/statement_cache.h"
#include "platform/db/zoledb.h"

namespace {

// A database file holds company data, settings or password hashes: one that the
// connection is about to create is made first, readable and writable by its owner only.
// SQLite gives its journal files the same rights.
void createPrivateFile(const ConnectionSpec& spec)
{
    const QString& path = spec.fileOrHost;
    const bool plainFile = !path.isEmpty() && path != QLatin1String(":memory:") &&
                           !path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
    if (!plainFile || spec.options.contains(QLatin1String("READONLY"), Qt::CaseInsensitive) || QFile::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.close();
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("zoledb-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString driverName(DbEngine engine)
{
    switch (engine) {
    case DbEngine::SQLite:
        return QStringLiteral("QSQLITE");
    case DbEngine::PostgreSQL:
        return QStringLiteral("QPSQL");
    case DbEngine::ODBC:
        return QStringLiteral("QODBC");
    }
    return {};
}

// Where the connection goes, for messages: never the user or the password.
QString describe(const ConnectionSpec& spec)
{
    if (spec.engine == DbEngine::PostgreSQL)
        return QStringLiteral("CONNECT %1/%2").arg(spec.fileOrHost, spec.database);
    return QStringLiteral("CONNECT ") + spec.fileOrHost;
}

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

}  // namespace

namespace {

// Less room than this beside a database file counts as a full disk.
constexpr qint64 kRoomToOpenBytes = 1 << 20;

}  // namespace

CZDataSource::CZDataSource()
    : m_statements(std::make_unique<zoledb::StatementCache>(kDefaultStatementCacheCapacity, zoledb::kStatementCacheValues))
{
}

CZDataSource::~CZDataSource() { Disconnect(); }

bool CZDataSource::Connect(const ConnectionSpec& spec)
{
    Disconnect();
    m_spec = spec;
    m_lastError.clear();
    if (!QSqlDatabase::isDriverAvailable(driverName(spec.engine))) {
        recordError(describe(spec), QStringLiteral("the Qt driver %1 is not installed").arg(driverName(spec.engine)));
        return false;
    }
    if (spec.engine == DbEngine::PostgreSQL && !spec.schema.isEmpty() && !isPlainName(spec.schema)) {
        recordError(describe(spec), QStringLiteral("schema name refused: only letters, digits and '_' are allowed"));
        return false;
    }
    m_connectionName = nextConnectionName();
    m_db = QSqlDatabase::addDatabase(driverName(spec.engine), m_connectionName);
    if (!openConnection()) {
        Disconnect();
        return false;
    }
    return true;
}

bool CZDataSource::openConnection()
{
    switch (m_spec.engine) {
    case DbEngine::SQLite: {
        createPrivateFile(m_spec);
        m_db.setDatabaseName(m_spec.fileOrHost);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs);
        if (!m_spec.options.isEmpty())
            options += QLatin1Char(';') + m_spec.options;
        m_db.setConnectOptions(options);
        break;
    }
    case DbEngine::PostgreSQL:
        m_db.setHostName(m_spec.fileOrHost);
        if (m_spec.port > 0)
            m_db.setPort(m_spec.port);
        m_db.setDatabaseName(m_spec.database);
        m_db.setConnectOptions(m_spec.options);
        break;
    case DbEngine::ODBC:
        m_db.setDatabaseName(m_spec.fileOrHost);
        m_db.setConnectOptions(m_spec.options);
        break;
    }
    if (!m_db.open(m_spec.user, m_spec.password)) {
        recordError(describe(m_spec), zoledb::errorText(m_db.lastError()));
        return false;
    }
    switch (m_spec.engine) {
    case DbEngine::SQLite:
        return prepareSqlite();
    case DbEngine::PostgreSQL:
        return preparePostgres();
    case DbEngine::ODBC:
        return true;
    }
    return true;
}

bool CZDataSource::prepareSqlite()
{
    const QVariant handle = m_db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        recordError(describe(m_spec), QStringLiteral("the SQLite driver gives no connection handle"));
        return false;
    }
    m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
    QString error;
    if (!zoledb::registerSqliteFunctions(m_sqlite, &error)) {
        recordError(describe(m_spec), error);
        return false;
    }
    // journal_mode answers the mode it ended in: a read-only or in-memory database keeps
    // its own, which is no error.
    const QString pragmas[] = {
        QStringLiteral("PRAGMA busy_timeout = %1").arg(kSqliteBusyTimeoutMs),
        QStringLiteral("PRAGMA journal_mode = WAL"),
        QStringLiteral("PRAGMA synchronous = FULL"),
        QStringLiteral("PRAGMA foreign_keys = OFF"),
    };
    for (const QString& pragma : pragmas)
        if (Execute(pragma) < 0)
            return false;
    return true;
}

bool CZDataSource::preparePostgres()
{
    if (Execute(QStringLiteral("SET client_encoding TO 'UTF8'")) < 0)
        return false;
    if (!m_spec.schema.isEmpty() && Execute(QStringLiteral("SET search_path TO %1, public").arg(m_spec.schema)) < 0)
        return false;
    return true;
}

bool CZDataSource::IsConnect() const { return m_db.isOpen(); }

bool CZDataSource::DiskFull() const
{
    // SQLite's "database or disk is full", PostgreSQL's disk_full, the system's ENOSPC.
    for (const char* said : {"disk is full", "[53100]", "No space left on device"})
        if (m_lastError.contains(QLatin1String(said), Qt::CaseInsensitive))
            return true;
    if (m_spec.engine != DbEngine::SQLite || m_spec.fileOrHost.isEmpty() || m_spec.fileOrHost == QLatin1String(":memory:"))
        return false;
    // Opening a company writes beside its file (the write-ahead log and its index) and
    // fails as the file system reports it, often not as a full disk.
    const QStorageInfo volume(QFileInfo(m_spec.fileOrHost).absolutePath());
    return volume.isValid() && volume.bytesAvailable() < kRoomToOpenBytes;
}

bool CZDataSource::reopenIfBroken()
{
    if (!m_mayBeBroken || m_inTransaction || m_spec.engine != DbEngine::PostgreSQL)
        return false;
    m_mayBeBroken = false;
    if (IsConnect()) {
        QSqlQuery probe(m_db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false;
    }
    const ConnectionSpec spec = m_spec;
    qWarning().noquote() << "Database connection broken, opening it again:" << describe(spec);
    // Still unreachable: the next statement tries again.
    if (Connect(spec))
        return true;
    m_mayBeBroken = true;
    return false;
}

bool CZDataSource::ReadRetryingOnce(const std::function<bool()>& read)
{
    if (m_inTransaction || m_holdErrors)
        return read();
    m_holdErrors = true;
    m_heldError.clear();
    const bool done = read();
    m_holdErrors = false;
    if (done)
        return true;
    if (reopenIfBroken())
        return read();
    if (!m_heldError.isEmpty())
        zoledb::showError(m_heldError);
    return false;
}

void CZDataSource::Disconnect()
{
    settlePendingWalk(true);
    if (m_inTransaction)
        rollbackTransaction();
    m_sqlite = nullptr;
    if (m_connectionName.isEmpty())
        return;
    m_mayBeBroken = false;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    // Only now: the server forgot its prepared statements with the session, and a kept
    // query whose driver is gone sends nothing (while connected each would DEALLOCATE).
    m_statements->clear();
}

QString CZDataSource::GetProviderName() const
{
    switch (m_spec.engine) {
    case DbEngine::SQLite:
        return QStringLiteral("SQLite");
    case DbEngine::PostgreSQL:
        return QStringLiteral("PostgreSQL");
    case DbEngine::ODBC:
        return QStringLiteral("ODBC");
    }
    return {};
}

void CZDataSource::reportError(const QString& sql, const QString& error)
{
    if (m_inTransaction)
        m_transactionFailed = true;
    recordError(MaskSqlValues(sql), error);
}

void CZDataSource::reportError(const QString& sql, const QSqlError& error)
{
    // The server's codes for a deadlock and for a serialization failure.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("40P01") || code == QLatin1String("40001"))
        m_conflictMet = true;
    reportError(sql, zoledb::errorText(error));
}

void CZDataSource::SetStatementObserver(std::function<void(const QString& sql)> observer)
{
    m_statementObserver = std::move(observer);
}

void CZDataSource::recordError(const QString& what, const QString& error)
{
    m_lastError = error;
    // Whether the connection broke is known only by asking it, which waits for the next
    // statement outside a transaction. A source disconnected on purpose stays so.
    if (m_spec.engine == DbEngine::PostgreSQL && !m_connectionName.isEmpty())
        m_mayBeBroken = true;
    const QString message = QStringLiteral("Database error: %1\n%2").arg(error.trimmed(), what);
    qWarning().noquote() << message;
    // A conflict is the caller's to run again or to report in the user's words.
    if (m_conflictMet && m_inTransaction)
        return;
    if (m_traceErrors && m_holdErrors)
        m_heldError = message;
    else if (m_traceErrors)
        zoledb::showError(message);
}
