#pragma once
// The engines every database test runs on. SQLite always; PostgreSQL when the test
// command started a server (POS_TEST_PG_* variables). With POS_TEST_PG_REQUIRED=1 a
// missing server fails the test instead of skipping it.

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/zoledb.h"

namespace testdb {

std::vector<DbEngine> engines();
std::string engineName(DbEngine engine);

// A fresh, empty database on the engine: a new SQLite file, or a new PostgreSQL schema
// (dropped when the Scratch goes). connect() answers false and sets why when unavailable.
class Scratch {
public:
    explicit Scratch(DbEngine engine);
    ~Scratch();
    bool connect(CZDataSource& source, QString* why = nullptr);
    ConnectionSpec spec() const { return m_spec; }
    DbEngine engine() const { return m_engine; }
    static bool postgresRequired();

private:
    DbEngine m_engine;
    ConnectionSpec m_spec;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_schemaCreated = false;
};

// PostgreSQL server settings from the environment; false when none were given.
bool postgresServer(ConnectionSpec& spec);

// The server process of a PostgreSQL connection (-1 when it cannot be read): what tells a
// test's own locks from those of tests running beside it on the same server.
int backendPid(CZDataSource& db);

// Ends the PostgreSQL session of victim from admin, as a restart of the server would, and
// waits until the server has closed it; victim itself is not told. False when it could
// not be ended.
bool endSession(CZDataSource& admin, CZDataSource& victim);

}  // namespace testdb

// Use in a TEST_P over testdb::engines(): connects or skips/fails as the run requires.
#define CONNECT_OR_SKIP(scratch, source)                                                            \
    do {                                                                                            \
        QString why_;                                                                               \
        if (!(scratch).connect((source), &why_)) {                                                  \
            if ((scratch).engine() == DbEngine::PostgreSQL && !testdb::Scratch::postgresRequired()) \
                GTEST_SKIP() << "PostgreSQL not available: " << why_.toStdString();                 \
            FAIL() << "cannot connect: " << why_.toStdString();                                     \
        }                                                                                           \
    } while (0)
