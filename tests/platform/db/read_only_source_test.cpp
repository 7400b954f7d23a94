#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <thread>

#include "db_test_fixture.h"
#include "platform/db/read_only_source.h"

namespace {

// A time limit no statement here comes near, and a time far below it that only a
// statement left running to that limit passes, however busy the machine.
constexpr int kLongLimitMs = 20 * 60 * 1000;
constexpr qint64 kFarBelowTheLimitMs = 10 * 60 * 1000;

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
        // Past the statement check: the engine itself refuses, SQLite's authorizer as a
        // write, PostgreSQL as no read it can parse.
        {"WITH x AS (SELECT 1) DELETE FROM t", onSqlite() ? Outcome::NotOneRead : Outcome::Failed},
        {"WITH x AS (SELECT 1) INSERT INTO t (id) SELECT 3 FROM x", onSqlite() ? Outcome::NotOneRead : Outcome::Failed},
    };
    if (!onSqlite()) {
        ASSERT_GE(db.Execute("CREATE SEQUENCE s"), 0);
        ASSERT_GE(db.Execute("SELECT nextval('s')"), 0);
        cases.push_back({"WITH d AS (DELETE FROM t RETURNING id) SELECT * FROM d", Outcome::Failed});
        cases.push_back({"SELECT nextval('s')", Outcome::Forbidden});
        cases.push_back({"SELECT setval('s', 100)", Outcome::Forbidden});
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
                                       : "SELECT COUNT(*) FROM (SELECT generate_series(1, 1000000000000)) s";
    CZRowset rows;
    EXPECT_EQ(readOnly.Open(db, endless, 200, rows), CZReadOnlySource::Outcome::TimedOut);
    // The connection goes on serving.
    EXPECT_EQ(readOnly.Open(db, "SELECT COUNT(*) FROM t", 200, rows), CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(rows.GetFieldValueInt(1), 2);
}

// Statements that would keep the tills waiting, end their sessions, leave the read-only
// session or read a protected column are refused before they run, whatever the words they
// use: none changes a row, the till's session lives on, and a lock the tills take is free.
TEST_P(ReadOnlySourceTest, TheEngineJudgesWhatAStatementReadsAndCalls)
{
    using Outcome = CZReadOnlySource::Outcome;
    ASSERT_GE(db.Execute("CREATE TABLE staff (code VARCHAR(10), secret VARCHAR(40))"), 0);
    ASSERT_EQ(db.Execute("INSERT INTO staff (code, secret) VALUES ('K01', 'hash-of-k01')"), 1);
    readOnly.Protect({{"staff", "secret"}});
    CZDataSource till;
    CONNECT_OR_SKIP(scratch, till);
    CZRowset pid(&till);
    ASSERT_TRUE(pid.Open(onSqlite() ? "SELECT 1" : "SELECT pg_backend_pid()"));
    const QString tillPid = pid.GetFieldValue(1);
    struct Case {
        QString sql;
        Outcome outcome;
        const char* named;  // what the refusal names, in lower case
    };
    std::vector<Case> cases = {
        {"SELECT 1 --\r; COMMIT; BEGIN READ WRITE; DELETE FROM t", Outcome::NotOneRead, ""},
        {"SELECT 1; COMMIT; DELETE FROM t", Outcome::NotOneRead, ""},
        {"COMMIT; DELETE FROM t", Outcome::NotOneRead, ""},
        {"BEGIN READ WRITE", Outcome::NotOneRead, ""},
        {"SELECT secret FROM staff", Outcome::Protected, "secret"},
        {"SELECT s.* FROM staff s", Outcome::Protected, "secret"},
        {"SELECT code FROM staff WHERE secret LIKE 'h%'", Outcome::Protected, "secret"},
        {"SELECT x.code FROM (SELECT * FROM staff) x", Outcome::Protected, "secret"},
        // Named only in a join's USING list, or not at all by a NATURAL join: an equality
        // test against a hash.
        {"SELECT a.code FROM staff a JOIN staff b USING (secret)", Outcome::Protected, "secret"},
        {"SELECT code FROM staff JOIN (SELECT 'hash-of-k01' AS secret) x USING (secret)", Outcome::Protected, "secret"},
        {"SELECT code FROM staff NATURAL JOIN (SELECT 'K01' AS code, 'hash-of-k01' AS secret) x", Outcome::Protected,
         "secret"},
    };
    if (onSqlite()) {
        cases.push_back({"SELECT * FROM sqlite_master", Outcome::Outside, "sqlite_master"});
        // The engine's own statement behind the table is what the authorizer refuses.
        cases.push_back({"SELECT * FROM pragma_table_info('staff')", Outcome::Outside, "pragma_table_info"});
        cases.push_back({"SELECT load_extension('libevil')", Outcome::Forbidden, "load_extension"});
        cases.push_back({"SELECT sqlite_version()", Outcome::Forbidden, "sqlite_version"});
    } else {
        ASSERT_GE(db.Execute("ANALYZE staff"), 0);
        // A function of the company's own, marked stable, that runs the statement it is given.
        ASSERT_GE(db.Execute("CREATE FUNCTION run_text(q text) RETURNS text STABLE LANGUAGE plpgsql AS"
                             " $$ DECLARE r text; BEGIN EXECUTE q INTO r; RETURN r; END $$"),
                  0);
        ASSERT_GE(db.Execute("CREATE FUNCTION hold_number_lock() RETURNS integer LANGUAGE sql AS"
                             " 'SELECT pg_advisory_lock(77); SELECT 1'"),
                  0);
        // A function a superuser put in the system catalog after the server was made.
        ASSERT_GE(db.Execute("CREATE FUNCTION pg_catalog.run_text_too(q text) RETURNS text STABLE LANGUAGE plpgsql"
                             " AS $$ DECLARE r text; BEGIN EXECUTE q INTO r; RETURN r; END $$"),
                  0);
        const QString terminate = "pg_terminate_backend(" + tillPid + ")";
        const std::vector<Case> postgres = {
            {"SELECT run_text_too('SELECT " + terminate + "::text')", Outcome::Forbidden, "run_text_too"},
            {"SELECT pg_catalog.run_text_too('SELECT secret FROM staff')", Outcome::Forbidden, "run_text_too"},
            // The server's files and sources, its settings that are not the company's.
            {"SELECT current_setting('data_directory')", Outcome::Forbidden, "current_setting('data_directory')"},
            {"SELECT current_setting('TimeZone'), current_setting('Config_File', true)", Outcome::Forbidden,
             "current_setting('config_file')"},
            {"SELECT current_setting(name) FROM t", Outcome::Forbidden, "current_setting"},
            {"SELECT current_setting('data_' || 'directory')", Outcome::Forbidden, "current_setting"},
            {"SELECT * FROM current_setting('hba_file')", Outcome::Forbidden, "current_setting('hba_file')"},
            {"SELECT pg_get_functiondef('run_text'::regproc)", Outcome::Forbidden, "pg_get_functiondef"},
            {"SELECT pg_get_viewdef('pg_stats'::regclass)", Outcome::Forbidden, "pg_get_viewdef"},
            {"SELECT pg_relation_filepath('t')", Outcome::Forbidden, "pg_relation_filepath"},
            {"SELECT * FROM pg_show_all_settings()", Outcome::Forbidden, "pg_show_all_settings"},
            {"SELECT pg_advisory_lock(77)", Outcome::Forbidden, "pg_advisory_lock"},
            {"SELECT pg_catalog.\"pg_advisory_lock\" /* x */ (77)", Outcome::Forbidden, "pg_advisory_lock"},
            {"SELECT U&\"pg_advisory_lock\"(77)", Outcome::Forbidden, "pg_advisory_lock"},
            {"SELECT 1 --\rpg_advisory_lock(77)", Outcome::Failed, ""},
            {"SELECT * FROM t WHERE " + terminate + " IS NOT NULL", Outcome::Forbidden, "pg_terminate_backend"},
            {"SELECT pg_cancel_backend(" + tillPid + ")", Outcome::Forbidden, "pg_cancel_backend"},
            {"SELECT set_config('default_transaction_read_only', 'off', false)", Outcome::Forbidden, "set_config"},
            {"SELECT * FROM ts_stat('SELECT to_tsvector(''simple'', " + terminate + "::text)')", Outcome::Forbidden,
             "ts_stat"},
            {"SELECT ts_rewrite('a'::tsquery, 'SELECT ''a''::tsquery, (" + terminate + ")::text::tsquery')",
             Outcome::Forbidden, "ts_rewrite"},
            {"SELECT query_to_xml('SELECT " + terminate + "', true, false, '')", Outcome::Forbidden, "query_to_xml"},
            {"SELECT table_to_xml('staff', true, false, '')", Outcome::Forbidden, "table_to_xml"},
            {"SELECT run_text('SELECT " + terminate + "::text')", Outcome::Forbidden, "run_text"},
            {"SELECT run_text('SELECT secret FROM staff')", Outcome::Forbidden, "run_text"},
            {"SELECT hold_number_lock()", Outcome::Forbidden, "hold_number_lock"},
            {"SELECT row_to_json(s) FROM staff s", Outcome::Protected, "staff"},
            {"SELECT s::text FROM staff AS s", Outcome::Protected, "staff"},
            {"SELECT f FROM staff t(c, f)", Outcome::Protected, "secret"},
            {"SELECT most_common_vals::text FROM pg_stats WHERE tablename = 'staff'", Outcome::Outside, "pg_stats"},
            {"SELECT rolpassword FROM pg_authid", Outcome::Outside, "pg_authid"},
            {"SELECT table_name FROM information_schema.tables", Outcome::Outside, "tables"},
            {"SELECT relname FROM pg_class", Outcome::Outside, "pg_class"},
        };
        cases.insert(cases.end(), postgres.begin(), postgres.end());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        CZRowset rows;
        EXPECT_EQ(readOnly.Open(db, c.sql, 1000, rows), c.outcome) << readOnly.lastError().toStdString();
        if (*c.named)
            EXPECT_EQ(readOnly.lastError().toLower(), c.named);
        EXPECT_FALSE(rows.IsOpen());
        EXPECT_EQ(rowsOfT(), 2);
        // The till's session lives on and takes its lock at once.
        CZRowset alive(&till);
        ASSERT_TRUE(alive.Open("SELECT COUNT(*) FROM t"));
        CZTransaction save(till);
        ASSERT_TRUE(save.StartTransaction());
        EXPECT_TRUE(save.Lock("KXArInvoice.DocNo T1", 500));
        EXPECT_EQ(save.Execute("INSERT INTO t (id, name) VALUES (3, 'sugar')"), 1);
        save.Abort();
    }
    if (!onSqlite()) {
        CZRowset free(&db);
        ASSERT_TRUE(free.Open("SELECT pg_try_advisory_lock(77)"));
        EXPECT_TRUE(free.value(0).toBool());
        db.Execute("SELECT pg_advisory_unlock_all()");
    }
}

// What reads only the company's tables through functions that compute runs, the protected
// column's neighbours included.
TEST_P(ReadOnlySourceTest, RunsWhatReadsOnlyTheCompanysTables)
{
    ASSERT_GE(db.Execute("CREATE TABLE staff (code VARCHAR(10), secret VARCHAR(40))"), 0);
    ASSERT_EQ(db.Execute("INSERT INTO staff (code, secret) VALUES ('K01', 'hash-of-k01')"), 1);
    readOnly.Protect({{"staff", "secret"}});
    const struct {
        const char* sql;
        const char* first;
    } cases[] = {
        {"SELECT code FROM staff", "K01"},
        {"SELECT COUNT(*) FROM staff", "1"},
        {"select s.code from staff as s where s.code = 'K01';", "K01"},
        {"SELECT code FROM (SELECT code FROM staff) x", "K01"},
        {"SELECT lower(name), count(*) AS n, max(id) FROM t WHERE name LIKE 'r%' GROUP BY 1", "rice"},
        {"SELECT name, name FROM t ORDER BY id", "rice"},
        {"WITH x AS (SELECT id FROM t) SELECT COUNT(*) FROM x -- the count", "2"},
        {"SELECT upper(substr(name, 1, 2)) || 'x' FROM t WHERE id = 2", "SAx"},
        {"SELECT CAST(floor(2.5) + ceil(2.1) + ceiling(0.5) AS INTEGER) FROM t WHERE id = 1", "6"},
        {"SELECT CASE WHEN random() IS NOT NULL THEN 'any' END", "any"},
        {"SELECT name FROM t WHERE id = 1; -- the first", "rice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        CZRowset rows;
        ASSERT_EQ(readOnly.Open(db, c.sql, 1000, rows), CZReadOnlySource::Outcome::Done)
            << readOnly.lastError().toStdString();
        EXPECT_EQ(rows.GetFieldValue(1), c.first);
    }
    if (onSqlite())
        return;
    // How the server reads dates, times and texts is the company's business.
    CZRowset rows;
    ASSERT_EQ(readOnly.Open(db,
                            "SELECT current_setting('TimeZone') = current_setting('timezone', true)"
                            " AND current_setting('DateStyle') <> ''",
                            1000, rows),
              CZReadOnlySource::Outcome::Done)
        << readOnly.lastError().toStdString();
    EXPECT_TRUE(rows.value(0).toBool());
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
                  target, endlessRows, kLongLimitMs,
                  [&](const CZRowset&) {
                      readOnly.RepeatCancel();  // with no Cancel pending, it stops nothing
                      return ++seen < 1000;
                  },
                  [&](const CZRowset& rows) { columns << rows.GetFieldName(1); }),
              CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(seen, 1000);
    EXPECT_EQ(columns, QStringList{"i"});
    EXPECT_LT(clock.elapsed(), kFarBelowTheLimitMs);  // not the time limit

    const QString endless = onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                                         " SELECT COUNT(*) FROM n"
                                       : "SELECT COUNT(*) FROM (SELECT generate_series(1, 1000000000000)) s";
    std::thread canceller([this] {
        QThread::msleep(300);
        readOnly.Cancel();
    });
    clock.restart();
    EXPECT_EQ(readOnly.Walk(target, endless, kLongLimitMs, [](const CZRowset&) { return true; }),
              CZReadOnlySource::Outcome::Cancelled);
    canceller.join();
    EXPECT_LT(clock.elapsed(), kFarBelowTheLimitMs);  // not the time limit
    // The connection goes on serving.
    CZRowset rows;
    EXPECT_EQ(readOnly.Open(db, "SELECT COUNT(*) FROM t", 1000, rows), CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(rows.GetFieldValueInt(1), 2);
}

// The server judges a typed statement before it runs it, and the judging waits behind
// another session's lock on a table it reads: a Cancel that lands meanwhile is the user's
// cancel, the time limit bounds the wait, and the next statement runs as usual.
TEST_P(ReadOnlySourceTest, AStatementWaitingToBeJudgedStopsOnCancelOrItsTimeLimit)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite judges a statement as it prepares it, with no server between";
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_GE(db.Execute("LOCK TABLE t IN ACCESS EXCLUSIVE MODE"), 0);
    const auto target = CZReadOnlySource::Target::Of(db);
    const auto walk = [&](int timeLimitMs) {
        return readOnly.Walk(target, "SELECT id FROM t", timeLimitMs, [](const CZRowset&) { return true; });
    };
    QElapsedTimer clock;
    clock.start();
    // Pressed before the connection opens, it stops the statement before it is judged,
    // rather than after the judging has waited out the time limit.
    readOnly.Cancel();
    EXPECT_EQ(walk(kLongLimitMs), CZReadOnlySource::Outcome::Cancelled);
    EXPECT_LT(clock.elapsed(), kFarBelowTheLimitMs);
    // Cancel only once the judging waits for the lock.
    std::thread canceller([this] {
        CZDataSource watcher;
        if (!scratch.connect(watcher))
            return readOnly.Cancel();
        for (int tries = 0; tries < 2000; ++tries) {
            CZRowset waiting(&watcher);
            if (waiting.Open("SELECT COUNT(*) FROM pg_locks WHERE NOT granted") && waiting.GetFieldValueInt(1) > 0)
                break;
            QThread::msleep(10);
        }
        readOnly.Cancel();
    });
    EXPECT_EQ(walk(kLongLimitMs), CZReadOnlySource::Outcome::Cancelled);
    canceller.join();

    clock.restart();
    EXPECT_EQ(walk(300), CZReadOnlySource::Outcome::TimedOut);
    EXPECT_LT(clock.elapsed(), kFarBelowTheLimitMs);

    db.rollbackTransaction();
    int seen = 0;
    EXPECT_EQ(readOnly.Walk(target, "SELECT id FROM t", 60000, [&](const CZRowset&) { return ++seen > 0; }),
              CZReadOnlySource::Outcome::Done);
    EXPECT_EQ(seen, 2);
}

// A role that may not bound its session's temporary files (no superuser, no SET granted on
// temp_file_limit) keeps the server's own setting for them, and its statements run as
// before.
TEST_P(ReadOnlySourceTest, ARoleThatMayNotBoundItsTemporaryFilesStillRunsItsStatements)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has no roles";
    const QString role = "pos_clerk_" + scratch.spec().schema;
    ASSERT_GE(db.Execute("CREATE ROLE " + role + " LOGIN"), 0) << db.lastError().toStdString();
    ASSERT_GE(db.Execute("GRANT USAGE ON SCHEMA " + scratch.spec().schema + " TO " + role), 0);
    ASSERT_GE(db.Execute("GRANT SELECT ON t TO " + role), 0);
    ConnectionSpec spec = scratch.spec();
    spec.user = role;
    spec.password.clear();
    {
        CZDataSource clerk;
        ASSERT_TRUE(clerk.Connect(spec)) << clerk.lastError().toStdString();
        CZReadOnlySource clerksQueries;
        QStringList names;
        EXPECT_EQ(clerksQueries.Walk(CZReadOnlySource::Target::Of(clerk), "SELECT name FROM t ORDER BY id", kLongLimitMs,
                                     [&](const CZRowset& row) {
                                         names << row.GetFieldValue(1);
                                         return true;
                                     }),
                  CZReadOnlySource::Outcome::Done)
            << clerksQueries.lastError().toStdString();
        EXPECT_EQ(names, (QStringList{"rice", "salt"}));
    }
    ASSERT_GE(db.Execute("DROP OWNED BY " + role), 0);
    ASSERT_GE(db.Execute("DROP ROLE " + role), 0);
}

INSTANTIATE_ON_ENGINES(ReadOnlySourceTest);

}  // namespace
