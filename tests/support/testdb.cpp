/*
 * Gives a test its own database: a SQLite file in a temporary folder, or a PostgreSQL database
 * cloned from a template on the server the environment names. Scratch::connect makes it on the
 * first call, and later calls open more connections to the same one. The remaining functions hand
 * such a database to a child process through environment variables, and find or end server
 * sessions.
 */
#include "testdb.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>

#include "support/scratch_templates.h"

namespace testdb {
namespace {

// Returns false in every case, so a caller can write "return step || fail(why, reason)"; why may
// be null.
bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

}  // namespace

std::vector<DbEngine> engines() { return {DbEngine::SQLite, DbEngine::PostgreSQL}; }

std::string engineName(DbEngine engine)
{
    switch (engine) {
    case DbEngine::SQLite:
        return "SQLite";
    case DbEngine::PostgreSQL:
        return "PostgreSQL";
    case DbEngine::ODBC:
        return "ODBC";
    }
    return "unknown";
}

// The host variable alone decides whether there is a server; the other settings fall back to
// defaults, and spec is untouched when false is returned.
bool postgresServer(ConnectionSpec& spec)
{
    const auto env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("POS_TEST_PG_HOST"))
        return false;
    spec.engine = DbEngine::PostgreSQL;
    spec.fileOrHost = env.value("POS_TEST_PG_HOST");
    spec.port = env.value("POS_TEST_PG_PORT", "5432").toInt();
    spec.database = env.value("POS_TEST_PG_DB", "postest");
    spec.user = env.value("POS_TEST_PG_USER", "postgres");
    spec.password = env.value("POS_TEST_PG_PASSWORD");
    return true;
}

namespace {
constexpr char kChildEngine[] = "POS_CHILD_ENGINE";
constexpr char kChildDatabase[] = "POS_CHILD_DATABASE";  // the SQLite file or the PostgreSQL database
constexpr char kChildSchema[] = "POS_CHILD_SCHEMA";      // PostgreSQL: the schema of the company's tables
}  // namespace

// Host, port, user and password are not handed over: for PostgreSQL the child reads them from the
// POS_TEST_PG_* variables, so env must hold those as well.
void GiveCompanyToChild(QProcessEnvironment& env, const ConnectionSpec& spec)
{
    const bool server = spec.engine == DbEngine::PostgreSQL;
    env.insert(kChildEngine, QString::fromStdString(engineName(spec.engine)));
    env.insert(kChildDatabase, server ? spec.database : spec.fileOrHost);
    env.insert(kChildSchema, spec.schema);
}

bool CompanyForChild(ConnectionSpec& spec)
{
    const QString engine = qEnvironmentVariable(kChildEngine);
    if (engine.isEmpty())
        return false;
    if (engine == QString::fromStdString(engineName(DbEngine::PostgreSQL))) {
        if (!postgresServer(spec))
            return false;
        // Replaces the server's own database, just filled in by postgresServer, with the scratch
        // one.
        spec.database = qEnvironmentVariable(kChildDatabase);
        spec.schema = qEnvironmentVariable(kChildSchema);
    } else {
        spec.fileOrHost = qEnvironmentVariable(kChildDatabase);
    }
    return true;
}

bool endSession(CZDataSource& admin, CZDataSource& victim)
{
    // The process number has to be asked for on victim's own connection, since pg_backend_pid
    // answers for the session that runs it.
    CZRowset rows(&victim);
    if (!rows.Open(QStringLiteral("SELECT pg_backend_pid()")) || rows.IsEOF())
        return false;
    const int pid = rows.GetFieldValueInt(1);
    CZRowset server(&admin);
    if (!server.Open(QStringLiteral("SELECT pg_terminate_backend(?)"), QVariantList{pid}))
        return false;
    // pg_terminate_backend only sends a signal, so the session is polled until it is gone: 30000
    // waits of 10 ms, or 300 seconds.
    constexpr int kWaits = 30000;  // only a session that never ends is waited for so long
    for (int wait = 0; wait < kWaits; ++wait) {
        if (!server.Open(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), QVariantList{pid}))
            return false;
        if (server.GetFieldValueInt(1) == 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

bool Scratch::postgresRequired() { return qEnvironmentVariable("POS_TEST_PG_REQUIRED") == "1"; }

Scratch::Scratch(DbEngine engine) : m_engine(engine) {}

Scratch::~Scratch()
{
    // A SQLite file goes with m_dir, and a database that was never made needs no drop.
    if (!m_made || m_engine != DbEngine::PostgreSQL)
        return;
    CZDataSource admin;
    ConnectionSpec spec = m_spec;
    // PostgreSQL refuses to drop the database one is connected to, so the drop runs from the one
    // the scratch was made from.
    spec.database = m_serverDatabase;
    spec.schema.clear();
    // FORCE: a session the test left open (a child process, a worker) ends with it.
    if (admin.Connect(spec))
        admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_spec.database));
}

bool Scratch::make(const Content* content, QString* why)
{
    if (m_engine == DbEngine::SQLite) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_spec.engine = DbEngine::SQLite;
        m_spec.fileOrHost = m_dir->filePath("company.db");
        if (!content)
            return true;
        QString made;
        if (!sqliteTemplate(*content, &made, why))
            return false;
        return QFile::copy(made, m_spec.fileOrHost) || fail(why, "cannot copy " + made);
    }
    if (!postgresServer(m_spec)) {
        m_serverMissing = true;
        return fail(why, "no POS_TEST_PG_HOST given");
    }
    CZDataSource admin;
    if (!admin.Connect(m_spec)) {
        // Only missing settings or a failed connection count as a missing server; a later failure,
        // in the template or the copy, leaves the flag false and so fails the test instead of
        // skipping it.
        m_serverMissing = true;
        return fail(why, admin.lastError());
    }
    QString made;
    if (!postgresTemplate(admin, content, &made, why))
        return false;
    // Kept before m_spec.database is overwritten below, because the destructor connects to it.
    m_serverDatabase = m_spec.database;
    // "t_" and 16 hex digits give an 18-character name that starts with a letter, so it needs no
    // quotes in the SQL.
    const QString name = "t_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (admin.Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name, made, fileCopyClause(admin))) < 0)
        return fail(why, admin.lastError());
    m_spec.database = name;
    m_spec.schema = kScratchSchema;
    return true;
}

bool Scratch::connect(CZDataSource& source, QString* why, const Content* content)
{
    if (!m_made) {
        if (!make(content, why))
            return false;
        // Set only after make succeeds, so a call after a failure tries to make the database
        // again.
        m_made = true;
        m_content = content;
    } else if (content && content != m_content) {
        // Contents are compared by address, not by name; a later call with null accepts whatever
        // the database holds.
        return fail(why, "the scratch database was made with other content");
    }
    return source.Connect(m_spec) || fail(why, source.lastError());
}

int backendPid(CZDataSource& db)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT pg_backend_pid()")) && !rows.IsEOF() ? rows.GetFieldValueInt(1) : -1;
}

}  // namespace testdb
