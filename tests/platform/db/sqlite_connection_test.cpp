// What every SQLite connection is given: its pragmas and the server functions that the
// program's statements call (PostgreSQL gets the same functions from the schema).
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include "support/testdb.h"

namespace {

class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.connect(db)); }

    // The single value of a one-row query, "NULL" for NULL.
    QString valueOf(const QString& sql)
    {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open(sql)) << sql.toStdString();
        return rs.isNull("v") ? QStringLiteral("NULL") : rs.GetFieldValue("v");
    }

    testdb::Scratch scratch{DbEngine::SQLite};
    CZDataSource db;
};

TEST_F(SqliteConnectionTest, IsSetUpForSharedSafeWriting)
{
    EXPECT_EQ(valueOf("SELECT journal_mode AS v FROM pragma_journal_mode").toLower(), "wal");
    EXPECT_EQ(valueOf("SELECT synchronous AS v FROM pragma_synchronous"), "2");  // FULL
    EXPECT_EQ(valueOf("SELECT foreign_keys AS v FROM pragma_foreign_keys"), "0");
    EXPECT_EQ(valueOf("SELECT timeout AS v FROM pragma_busy_timeout"), QString::number(kSqliteBusyTimeoutMs));
}

// A full disk makes SQLite end the transaction itself. The failure is reported once:
// no second error for a rollback that had nothing left to undo.
TEST_F(SqliteConnectionTest, AFullDiskIsReportedOnce)
{
    ASSERT_GE(db.Execute("CREATE TABLE pages (b BLOB)"), 0);
    // The file may not grow: the next page it needs finds the disk full.
    ASSERT_GE(db.Execute("PRAGMA max_page_count = " + valueOf("SELECT page_count AS v FROM pragma_page_count")), 0);
    QStringList shown;
    ZOleDb_SetErrorDisplay([&](const QString& message) { shown << message; });
    TRACEERR_ON(db);

    CZTransaction tx(db);
    ASSERT_TRUE(tx.StartTransaction());
    EXPECT_EQ(tx.Execute("INSERT INTO pages (b) VALUES (zeroblob(1000000))"), -1);
    EXPECT_FALSE(tx.Commit());

    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(shown.size(), 2) << shown.join("\n").toStdString();  // the insert, and the commit refused
    EXPECT_TRUE(shown.filter("ROLLBACK").isEmpty()) << shown.join("\n").toStdString();
    CZTransaction next(db);
    EXPECT_TRUE(next.StartTransaction());
    EXPECT_TRUE(next.Commit());
    FreeEnvironment();
}

TEST_F(SqliteConnectionTest, OffersTheServerFunctions)
{
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"month('2024-03-15')", "3"},    {"month('2024-12-01 10:00:00')", "12"},
        {"month('2024/07/31')", "7"},    {"month('15/03/2024')", "NULL"},
        {"month('2024-13-01')", "NULL"}, {"month(NULL)", "NULL"},
        {"truncint(2.7)", "2"},          {"truncint(-2.7)", "-2"},
        {"truncint(41)", "41"},          {"truncint('3.9')", "3"},
        {"truncint('abc')", "NULL"},     {"truncint(NULL)", "NULL"},
        {"truncint(7.5) / 2", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(QStringLiteral("SELECT %1 AS v").arg(c.expression)), c.expected) << c.expression;

    // An error in a later row fails the whole result rather than cutting it short.
    CZRowset rs(&db);
    EXPECT_FALSE(rs.Open("SELECT truncint(v) AS v FROM (SELECT 1.5 AS v UNION ALL SELECT 1e300)"));
    EXPECT_EQ(rs.GetRecordCount(), 0);

    const QString now = valueOf("SELECT servertime() AS v");
    ASSERT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch()) << now.toStdString();
    const int apart = std::abs(QTime::fromString(now, "HH:mm:ss").secsTo(QTime::currentTime()));
    EXPECT_TRUE(apart <= 5 || apart >= 86400 - 5) << now.toStdString();
}

TEST(SqliteConnection, FailsOnAFileThatIsNoDatabase)
{
    QTemporaryDir dir;
    QFile notADatabase(dir.filePath("notes.db"));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    for (const QString& path : {notADatabase.fileName(), dir.filePath("missing/folder/company.db")}) {
        ConnectionSpec spec;
        spec.fileOrHost = path;
        CZDataSource db;
        EXPECT_FALSE(db.Connect(spec)) << path.toStdString();
        EXPECT_FALSE(db.IsConnect());
        EXPECT_FALSE(db.lastError().isEmpty());
    }
}

TEST(PostgresConnection, RefusesASchemaNameThatIsNotPlain)
{
    ConnectionSpec spec;
    spec.engine = DbEngine::PostgreSQL;
    spec.fileOrHost = "127.0.0.1";
    spec.database = "postest";
    spec.schema = "s; DROP SCHEMA public";
    CZDataSource db;
    EXPECT_FALSE(db.Connect(spec));
    EXPECT_FALSE(db.IsConnect());
}

}  // namespace
