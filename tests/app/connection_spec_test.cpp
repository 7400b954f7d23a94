/*
 * Checks how a company chosen by name becomes connection settings. FindStoredConnection looks the
 * name up in the DBCONNECTION table and returns its row, and MakeConnectionSpec turns such a row
 * plus a user and password into a ConnectionSpec, or into nothing when the row cannot be used. The
 * first is run on each test engine against a small table made by the fixture, the second on plain
 * values without a database.
 */
#include <gtest/gtest.h>

#include "app/connection_spec.h"
#include "support/testdb.h"

namespace {

TEST(MakeConnectionSpec, FollowsTheProvider)
{
    const struct {
        StoredConnection stored;
        bool made;
        DbEngine engine;
        const char* fileOrHost;
        int port;
        const char* database;
        bool credentials;  // the user and password go to the provider
    } cases[] = {
        {{"/data/shop.db", "ignored", "SQLite", "Shop"}, true, DbEngine::SQLite, "/data/shop.db", 0, "", false},
        {{"/data/shop.db", "", "sqlite", "Shop"}, true, DbEngine::SQLite, "/data/shop.db", 0, "", false},
        {{"db.example", "shop", "PostgreSQL", "Shop"}, true, DbEngine::PostgreSQL, "db.example", 0, "shop", true},
        {{"10.0.0.5:5433", "shop", "POSTGRESQL", "Shop"}, true, DbEngine::PostgreSQL, "10.0.0.5", 5433, "shop", true},
        {{"[::1]:6000", "shop", "PostgreSQL", "Shop"}, true, DbEngine::PostgreSQL, "::1", 6000, "shop", true},
        {{"::1", "shop", "PostgreSQL", "Shop"}, true, DbEngine::PostgreSQL, "::1", 0, "shop", true},
        {{"db.example:pg", "shop", "PostgreSQL", "Shop"}, false, DbEngine::PostgreSQL, "", 0, "", false},
        {{"db.example:70000", "shop", "PostgreSQL", "Shop"}, false, DbEngine::PostgreSQL, "", 0, "", false},
        {{"[::1", "shop", "PostgreSQL", "Shop"}, false, DbEngine::PostgreSQL, "", 0, "", false},
        {{"Microsoft.Jet.OLEDB.4.0", "", "Microsoft.Jet.OLEDB.4.0", "Shop"}, false, DbEngine::SQLite, "", 0, "", false},
        {{"ORCL", "", "MSDAORA", "Shop"}, false, DbEngine::SQLite, "", 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.stored.provider + " " + c.stored.serverDsn).toStdString());
        const std::optional<ConnectionSpec> spec = MakeConnectionSpec(c.stored, "ann", "secret");
        ASSERT_EQ(spec.has_value(), c.made);
        // Refused rows end here, so the engine, host and port written in them are only fillers
        // that nothing compares.
        if (!spec)
            continue;
        EXPECT_EQ(spec->engine, c.engine);
        EXPECT_EQ(spec->fileOrHost, c.fileOrHost);
        EXPECT_EQ(spec->port, c.port);
        EXPECT_EQ(spec->database, c.database);
        EXPECT_EQ(spec->user, c.credentials ? "ann" : "");
        EXPECT_EQ(spec->password, c.credentials ? "secret" : "");
    }
}

class StoredConnectionsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // The ASSERT macros need a function returning void, and a failure in here leaves only this
    // function, not the test that called it.
    void fill(CZDataSource& local)
    {
        ASSERT_GE(local.Execute("CREATE TABLE DBCONNECTION (SERVER_DSN VARCHAR(255), DATABASE_NAME VARCHAR(255),"
                                " COMPANY_NAME VARCHAR(255) NOT NULL, PROVIDER VARCHAR(255))"),
                  0);
        // The first two names differ only in letter case, and several fields end in blanks, so
        // both the choice of row and the trimming show in the results.
        const QVariantList rows[] = {
            {"/data/first.db   ", " ", "Somchai's Mart", "SQLite  "},
            {"/data/second.db", "", "somchai's mart", "SQLite"},
            {"db.example:5433 ", "shop  ", "ร้านสมใจ", "PostgreSQL"},
        };
        for (const QVariantList& row : rows)
            ASSERT_EQ(local.Execute("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER)"
                                    " VALUES (?, ?, ?, ?)",
                                    row),
                      1);
    }
};

TEST_P(StoredConnectionsTest, FindsTheFirstRowOfTheNameInAnyCaseWithoutPadding)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource local;
    CONNECT_OR_SKIP(scratch, local);
    fill(local);

    const std::optional<StoredConnection> first = FindStoredConnection(local, "SOMCHAI'S MART");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->serverDsn, "/data/first.db");
    EXPECT_EQ(first->databaseName, "");
    EXPECT_EQ(first->provider, "SQLite");

    const std::optional<StoredConnection> thai = FindStoredConnection(local, QString::fromUtf8("ร้านสมใจ"));
    ASSERT_TRUE(thai.has_value());
    EXPECT_EQ(thai->serverDsn, "db.example:5433");
    EXPECT_EQ(thai->databaseName, "shop");

    // Part of a name finds nothing, and quotes in a name are matched as plain text.
    EXPECT_FALSE(FindStoredConnection(local, "Somchai").has_value());
    EXPECT_FALSE(FindStoredConnection(local, "x' OR '1'='1").has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, StoredConnectionsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
