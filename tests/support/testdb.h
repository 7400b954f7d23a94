#pragma once
// The engines every database test runs on. SQLite always; PostgreSQL when the test
// command started a server (POS_TEST_PG_* variables). With POS_TEST_PG_REQUIRED=1 a
// missing server fails the test instead of skipping it.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/zoledb.h"

namespace testdb {

std::vector<DbEngine> engines();
std::string engineName(DbEngine engine);

// What a scratch database holds when it is made: its base's content (an empty database
// when there is none), then what fill adds. Each content is made once per test program
// build and server and then copied whole for every scratch asking for it.
struct Content {
    QString name;  // a lower-case word of its own: names the made copy
    const Content* base = nullptr;
    bool (*fill)(CZDataSource& db, QString* why) = nullptr;
};

// A fresh database on the engine, its own to each test and dropped when the Scratch goes:
// a new SQLite file, or a new PostgreSQL database whose tables live in spec().schema.
class Scratch {
public:
    explicit Scratch(DbEngine engine);
    ~Scratch();
    // Connects to the database, making it on the first call: empty, or holding content.
    // A later call may not ask for another content. False, with the reason, on failure.
    bool connect(CZDataSource& source, QString* why = nullptr, const Content* content = nullptr);
    ConnectionSpec spec() const { return m_spec; }
    DbEngine engine() const { return m_engine; }
    // True once connect failed because the PostgreSQL server was not there to ask.
    bool serverMissing() const { return m_serverMissing; }
    static bool postgresRequired();

private:
    bool make(const Content* content, QString* why);

    DbEngine m_engine;
    ConnectionSpec m_spec;
    QString m_serverDatabase;  // PostgreSQL: the database the scratch one is made from
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_made = false;
    bool m_serverMissing = false;
    const Content* m_content = nullptr;
};

// PostgreSQL server settings from the environment; false when none were given.
bool postgresServer(ConnectionSpec& spec);

// A scratch company handed to a child test process (a till of its own, as the program runs
// one): the parent puts the company's connection in the child's environment, the child
// connects from it. CompanyForChild returns false when the process was given none.
void GiveCompanyToChild(QProcessEnvironment& env, const ConnectionSpec& spec);
bool CompanyForChild(ConnectionSpec& spec);

// The server process of a PostgreSQL connection (-1 when it cannot be read): what tells a
// test's own locks from those of tests running beside it on the same server.
int backendPid(CZDataSource& db);

// Ends the PostgreSQL session of victim from admin, as a restart of the server would, and
// waits until the server has closed it; victim itself is not told. False when it could
// not be ended.
bool endSession(CZDataSource& admin, CZDataSource& victim);

}  // namespace testdb

// Use in a TEST_P over testdb::engines(): connects to a database holding content (nullptr:
// an empty one), or skips when the run allows PostgreSQL to be missing, or fails.
#define CONNECT_TO_CONTENT_OR_SKIP(scratch, source, content)                        \
    do {                                                                            \
        QString why_;                                                               \
        if (!(scratch).connect((source), &why_, (content))) {                       \
            if ((scratch).serverMissing() && !testdb::Scratch::postgresRequired())  \
                GTEST_SKIP() << "PostgreSQL not available: " << why_.toStdString(); \
            FAIL() << "cannot connect: " << why_.toStdString();                     \
        }                                                                           \
    } while (0)

#define CONNECT_OR_SKIP(scratch, source) CONNECT_TO_CONTENT_OR_SKIP(scratch, source, nullptr)
