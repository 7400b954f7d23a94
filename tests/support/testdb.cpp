#include "testdb.h"

#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>

namespace testdb {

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

bool endSession(CZDataSource& admin, CZDataSource& victim)
{
    CZRowset rows(&victim);
    if (!rows.Open(QStringLiteral("SELECT pg_backend_pid()")) || rows.IsEOF())
        return false;
    const int pid = rows.GetFieldValueInt(1);
    CZRowset server(&admin);
    if (!server.Open(QStringLiteral("SELECT pg_terminate_backend(?)"), QVariantList{pid}))
        return false;
    constexpr int kWaits = 500;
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
    if (m_schemaCreated) {
        CZDataSource admin;
        ConnectionSpec spec = m_spec;
        spec.schema.clear();
        if (admin.Connect(spec))
            admin.Execute("DROP SCHEMA IF EXISTS " + m_spec.schema + " CASCADE");
    }
}

bool Scratch::connect(CZDataSource& source, QString* why)
{
    if (m_engine == DbEngine::SQLite) {
        if (!m_dir)
            m_dir = std::make_unique<QTemporaryDir>();
        m_spec.engine = DbEngine::SQLite;
        m_spec.fileOrHost = m_dir->filePath("company.db");
    } else {
        if (!postgresServer(m_spec)) {
            if (why)
                *why = "no POS_TEST_PG_HOST given";
            return false;
        }
        if (!m_schemaCreated) {
            CZDataSource admin;
            if (!admin.Connect(m_spec)) {
                if (why)
                    *why = admin.lastError();
                return false;
            }
            m_spec.schema = "t_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
            if (admin.Execute("CREATE SCHEMA " + m_spec.schema) < 0) {
                if (why)
                    *why = admin.lastError();
                return false;
            }
            m_schemaCreated = true;
        }
    }
    if (!source.Connect(m_spec)) {
        if (why)
            *why = source.lastError();
        return false;
    }
    return true;
}

int backendPid(CZDataSource& db)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT pg_backend_pid()")) && !rows.IsEOF() ? rows.GetFieldValueInt(1) : -1;
}

}  // namespace testdb
