#include <gtest/gtest.h>

#include "db_test_fixture.h"
#include "platform/db/read_only_source.h"

namespace {

TEST(IsSingleReadStatement, TakesOneReadingStatementOnly)
{
    const struct {
        const char* sql;
        bool accepted;
    } cases[] = {
        {"SELECT 1", true},
        {"  select *\n  from t\n  where id = 1", true},
        {"WITH x AS (SELECT 1) SELECT * FROM x", true},
        {"SELECT 1;", true},
        {"SELECT 1; -- done", true},
        {"-- the count\nSELECT COUNT(*) FROM t", true},
        {"/* a /* nested */ note */ SELECT 1", true},
        {"SELECT ';' AS semi, \"a;b\" FROM t", true},
        {"SELECT $$;$$", true},
        {"SELECT E'\\';' AS quote", true},
        {"", false},
        {"-- nothing but a note", false},
        {"DELETE FROM t", false},
        {"delete from t", false},
        {"DROP TABLE t", false},
        {"ALTER TABLE t ADD c INT", false},
        {"SELECT 1; DELETE FROM t", false},
        {"SELECT 1;DELETE FROM t", false},
        {"-- note\nDELETE FROM t", false},
        {"/* note */ DELETE FROM t", false},
        {"SELECTION", false},
        {"SELECT 'open", false},
        {"SELECT 1 /* open", false},
        {"SELECT E'\\'' ; DELETE FROM t; --'", false},
        {"PRAGMA query_only = OFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSingleReadStatement(QString::fromUtf8(c.sql)), c.accepted) << c.sql;
}

class ReadOnlySourceTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE t (id INTEGER, name VARCHAR(20))"), 0);
        ASSERT_EQ(db.Execute("INSERT INTO t (id, name) VALUES (1, 'rice'), (2, 'salt')"), 2);
    }
    void TearDown() override { readOnly.Disconnect(); }

    int rowsOfT()
    {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open("SELECT COUNT(*) FROM t"));
        return rows.GetFieldValueInt(1);
    }

    CZReadOnlySource readOnly;
};

TEST_P(ReadOnlySourceTest, RefusesEveryWriteAndChangesNoRow)
{
    using Outcome = CZReadOnlySource::Outcome;
    struct Case {
        QString sql;
        Outcome outcome;
    };
    std::vector<Case> cases = {
        {"DELETE FROM t", Outcome::NotOneRead},
        {"DROP TABLE t", Outcome::NotOneRead},
        {"ALTER TABLE t ADD extra INTEGER", Outcome::NotOneRead},
        {"SELECT 1; DELETE FROM t", Outcome::NotOneRead},
        {"-- first a note\nDELETE FROM t", Outcome::NotOneRead},
        {"/* a note */ DELETE FROM t", Outcome::NotOneRead},
        // Past the statement check: the database itself refuses.
        {"WITH x AS (SELECT 1) DELETE FROM t", Outcome::Failed},
        {"WITH x AS (SELECT 1) INSERT INTO t (id) SELECT 3 FROM x", Outcome::Failed},
    };
    if (!onSqlite()) {
        ASSERT_GE(db.Execute("CREATE SEQUENCE s"), 0);
        ASSERT_GE(db.Execute("SELECT nextval('s')"), 0);
        cases.push_back({"WITH d AS (DELETE FROM t RETURNING id) SELECT * FROM d", Outcome::Failed});
        cases.push_back({"SELECT nextval('s')", Outcome::Failed});
        cases.push_back({"SELECT setval('s', 100)", Outcome::Failed});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        CZRowset rows;
        EXPECT_EQ(readOnly.Open(db, c.sql, 0, rows), c.outcome);
        if (c.outcome == Outcome::Failed)
            EXPECT_FALSE(readOnly.lastError().isEmpty());
        EXPECT_EQ(rowsOfT(), 2);
    }
    if (!onSqlite()) {
        CZRowset sequence(&db);
        ASSERT_TRUE(sequence.Open("SELECT last_value FROM s"));
        EXPECT_EQ(sequence.GetFieldValueInt(1), 1);
    }
}

TEST_P(ReadOnlySourceTest, ReadsWhatTheFollowedSourceSees)
{
    CZRowset rows;
    ASSERT_EQ(readOnly.Open(db, "SELECT id, name\n  FROM t\n  ORDER BY id;", 0, rows), CZReadOnlySource::Outcome::Done);
    ASSERT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(rows.GetFieldName(2).toLower(), "name");
    EXPECT_EQ(rows.GetFieldValue(2), "rice");

    // Another database for the followed source: the next statement reads there.
    testdb::Scratch other(GetParam());
    CZDataSource second;
    CONNECT_OR_SKIP(other, second);
    ASSERT_GE(second.Execute("CREATE TABLE t (id INTEGER, name VARCHAR(20))"), 0);
    ASSERT_EQ(readOnly.Open(second, "SELECT * FROM t", 0, rows), CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(rows.GetRecordCount(), 0);

    second.Disconnect();
    EXPECT_EQ(readOnly.Open(second, "SELECT * FROM t", 0, rows), CZReadOnlySource::Outcome::NotConnected);
    EXPECT_FALSE(readOnly.IsConnect());
}

TEST_P(ReadOnlySourceTest, StopsAStatementPastItsTimeLimit)
{
    const QString endless = onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                                         " SELECT COUNT(*) FROM n"
                                       : "SELECT pg_sleep(60)";
    CZRowset rows;
    EXPECT_EQ(readOnly.Open(db, endless, 200, rows), CZReadOnlySource::Outcome::Failed);
    // The connection goes on serving.
    EXPECT_EQ(readOnly.Open(db, "SELECT COUNT(*) FROM t", 200, rows), CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(rows.GetFieldValueInt(1), 2);
}

INSTANTIATE_ON_ENGINES(ReadOnlySourceTest);

}  // namespace
