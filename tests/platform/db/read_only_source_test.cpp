#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <thread>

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
        // A "--" comment ends at a carriage return as on the server: what follows is more statement.
        {"SELECT 1 --\r; COMMIT; BEGIN READ WRITE; DELETE FROM t", false},
        {"SELECT 1 -- note\r\n", true},
        {"SELECT 1 -- note\rFROM t", true},
        {"COMMIT", false},
        {"BEGIN; SELECT 1", false},
        {"SELECT 1; ROLLBACK", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSingleReadStatement(QString::fromUtf8(c.sql)), c.accepted) << c.sql;
}

TEST(ForbiddenCallIn, NamesALockSignalOrWriteHoweverSpelt)
{
    const struct {
        const char* sql;
        const char* found;
    } cases[] = {
        {"SELECT pg_advisory_lock(1)", "pg_advisory_lock"},
        {"SELECT PG_ADVISORY_XACT_LOCK(1)", "PG_ADVISORY_XACT_LOCK"},
        {"SELECT pg_catalog.pg_try_advisory_lock(1)", "pg_try_advisory_lock"},
        {"SELECT \"pg_advisory_lock\" /* x */ (1)", "pg_advisory_lock"},
        {"SELECT * FROM t WHERE pg_terminate_backend\n(42)", "pg_terminate_backend"},
        {"SELECT pg_cancel_backend(42)", "pg_cancel_backend"},
        {"SELECT lo_import('/etc/passwd')", "lo_import"},
        {"SELECT * FROM dblink('host=x', 'DELETE FROM t') AS d(a int)", "dblink"},
        {"SELECT set_config('transaction_read_only', 'off', false)", "set_config"},
        {"SELECT U&\"pg_advisory_lock\"(1)", "U&\"pg_advisory_lock\""},
        {"SELECT 1 --\rpg_advisory_lock(1)", "pg_advisory_lock"},
        // Not calls: texts, comments, names that only begin alike, names not followed by "(".
        {"SELECT 'pg_advisory_lock(1)'", ""},
        {"SELECT $$pg_advisory_lock(1)$$", ""},
        {"SELECT 1 -- pg_advisory_lock(1)", ""},
        {"SELECT lock_mode, pg_advisory_lock_count FROM t", ""},
        {"SELECT lower(name), count(*) FROM t GROUP BY 1", ""},
        {"SELECT locktype FROM pg_locks", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForbiddenCallIn(QString::fromUtf8(c.sql)), QString::fromUtf8(c.found)) << c.sql;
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

// Statements that would keep the tills waiting or end their sessions are refused before
// they are sent; none changes a row, and a lock the tills take is still free after them.
TEST_P(ReadOnlySourceTest, RefusesWhatLocksSignalsOrLeavesTheReadOnlySession)
{
    using Outcome = CZReadOnlySource::Outcome;
    CZDataSource till;
    CONNECT_OR_SKIP(scratch, till);
    CZRowset pid(&till);
    ASSERT_TRUE(pid.Open(onSqlite() ? "SELECT 1" : "SELECT pg_backend_pid()"));
    const QString tillPid = pid.GetFieldValue(1);
    const struct {
        QString sql;
        Outcome outcome;
    } cases[] = {
        {"SELECT pg_advisory_lock(1)", Outcome::Forbidden},
        {"SELECT pg_catalog.\"pg_advisory_lock\" (1)", Outcome::Forbidden},
        {"SELECT pg_terminate_backend(" + tillPid + ")", Outcome::Forbidden},
        {"SELECT pg_cancel_backend(" + tillPid + ")", Outcome::Forbidden},
        {"SELECT set_config('default_transaction_read_only', 'off', false)", Outcome::Forbidden},
        {"SELECT 1 --\r; COMMIT; BEGIN READ WRITE; DELETE FROM t", Outcome::NotOneRead},
        {"SELECT 1; COMMIT; DELETE FROM t", Outcome::NotOneRead},
        {"COMMIT; DELETE FROM t", Outcome::NotOneRead},
        {"BEGIN READ WRITE", Outcome::NotOneRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        CZRowset rows;
        EXPECT_EQ(readOnly.Open(db, c.sql, 1000, rows), c.outcome);
        EXPECT_EQ(rowsOfT(), 2);
        CZTransaction save(till);
        ASSERT_TRUE(save.StartTransaction());
        EXPECT_TRUE(save.Lock("KXArInvoice.DocNo T1", 500));
        EXPECT_EQ(save.Execute("INSERT INTO t (id, name) VALUES (3, 'sugar')"), 1);
        save.Abort();
    }
}

// A function may take a lock for the session out of sight of the statement check: the
// source lets go of it as soon as the statement ends.
TEST_P(ReadOnlySourceTest, LetsGoOfTheLocksAStatementLeaves)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no locks that outlive a statement";
    ASSERT_GE(db.Execute("CREATE FUNCTION hold_number_lock() RETURNS integer LANGUAGE sql AS"
                         " 'SELECT pg_advisory_lock(77); SELECT 1'"),
              0);
    CZRowset rows;
    ASSERT_EQ(readOnly.Open(db, "SELECT hold_number_lock()", 1000, rows), CZReadOnlySource::Outcome::Done);
    CZRowset free(&db);
    ASSERT_TRUE(free.Open("SELECT pg_try_advisory_lock(77)"));
    EXPECT_TRUE(free.value(0).toBool());
    db.Execute("SELECT pg_advisory_unlock_all()");
}

// A walk hands its rows over as they come: an endless result gives its first rows and
// stops where the reader stops; Cancel from another thread stops a running statement.
TEST_P(ReadOnlySourceTest, WalksAnEndlessResultInPartAndStopsOnCancel)
{
    const QString endlessRows = onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                                             " SELECT i FROM n"
                                           : "SELECT generate_series(1, 1000000000000) AS i";
    const auto target = CZReadOnlySource::Target::Of(db);
    int seen = 0;
    QStringList columns;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(readOnly.Walk(
                  target, endlessRows, 60000, [&](const CZRowset&) { return ++seen < 1000; },
                  [&](const CZRowset& rows) { columns << rows.GetFieldName(1); }),
              CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(seen, 1000);
    EXPECT_EQ(columns, QStringList{"i"});
    EXPECT_LT(clock.elapsed(), 5000);

    const QString endless = onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                                         " SELECT COUNT(*) FROM n"
                                       : "SELECT pg_sleep(60)";
    std::thread canceller([this] {
        QThread::msleep(300);
        readOnly.Cancel();
    });
    clock.restart();
    EXPECT_EQ(readOnly.Walk(target, endless, 60000, [](const CZRowset&) { return true; }),
              CZReadOnlySource::Outcome::Cancelled);
    canceller.join();
    EXPECT_LT(clock.elapsed(), 1300);
    // The connection goes on serving.
    CZRowset rows;
    EXPECT_EQ(readOnly.Open(db, "SELECT COUNT(*) FROM t", 1000, rows), CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(rows.GetFieldValueInt(1), 2);
}

INSTANTIATE_ON_ENGINES(ReadOnlySourceTest);

}  // namespace
