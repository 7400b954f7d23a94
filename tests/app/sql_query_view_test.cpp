#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/db_info_view.h"
#include "app/host_query.h"
#include "framework/core/app_context.h"
#include "pos/core/bill_numbers.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

class SqlQueryViewTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return false;
        });
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_CANT_USE_SQLCOMMAND", "MSG_SQL_QUERY_FAILED %1", "SQLQUERY_EXPORT_FAILED %1",
                        "MSG_SQL_QUERY_FORBIDDEN %1", "MSG_SQL_QUERY_OUTSIDE %1", "MSG_SQL_READS_PASSWORDS %1",
                        "MSG_SQL_QUERY_VALUE_TOO_LONG %1 %2", "MSG_SQL_QUERY_TOO_LARGE %1",
                        "MSG_SQL_QUERY_TIME_LIMIT %1", "SQLQUERY_RUNNING %1 %2",
                        "SQLQUERY_ROWS %1", "SQLQUERY_ROW_LIMIT %1", "SQLQUERY_CANCELLED %1"}));
        MAKE_COMPANY_OR_SKIP(m_scratch, app.MainDataSource);
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXSale",
                                       {{{"Code", "S01"}, {"userid", "ANN"}}, {{"Code", "S02"}, {"userid", "BOB"}}}));
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    int sales()
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open("SELECT COUNT(*) FROM KXSale"));
        return rows.GetFieldValueInt(1);
    }

    // Runs the query as OK does and waits for its end, the window answering meanwhile.
    void run(CDBInfoView& view, const QString& query)
    {
        view.m_QueryText->setPlainText(query);
        view.OnRunQuery();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, 20000));
    }

    static QString firstValue(CZDataSource& db, const QString& sql)
    {
        CZRowset rows(&db);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("<none>");
    }

    static QString progress(const CDBInfoView& view)
    {
        return qobject_cast<QLabel*>(view.Control(kDbInfoProgress))->text();
    }

    bool onSqlite() const { return GetParam() == DbEngine::SQLite; }

    testsupport::TempWorkstation m_dir;
    testdb::Scratch m_scratch{GetParam()};
    CAppContext app;
    QStringList shown;
};

TEST_P(SqlQueryViewTest, RefusesWritesWithAMessageAndChangesNoRow)
{
    CDBInfoView view;
    run(view, "SELECT Code, userid FROM KXSale ORDER BY Code");
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"DROP TABLE KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"SELECT 1; DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"-- clean up\nDELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        // SQLite's authorizer refuses the write as no read; PostgreSQL cannot parse it as one.
        {"WITH gone AS (SELECT 1) DELETE FROM KXSale", onSqlite() ? "MSG_CANT_USE_SQLCOMMAND" : "MSG_SQL_QUERY_FAILED "},
        {"SELECT nothing FROM nowhere", "MSG_SQL_QUERY_FAILED "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        shown.clear();
        run(view, c.sql);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        if (QString(c.message).startsWith("MSG_SQL"))
            EXPECT_GT(shown[0].size(), QString(c.message).size()) << "the database's own words follow";
        EXPECT_EQ(view.m_ResultList->topLevelItemCount(), 0);
        EXPECT_EQ(view.m_ResultList->columnCount(), 0);
        EXPECT_EQ(sales(), 2);
    }
}

TEST_P(SqlQueryViewTest, ShowsEachResultWholeAndAlone)
{
    CDBInfoView view;
    run(view,
        "SELECT Code,\n       userid,\n       'x' AS mark\n  FROM KXSale\n -- the first sale first\n ORDER BY Code");
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(view.m_ResultList->columnCount(), 3);
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);
    EXPECT_EQ(view.m_ResultList->headerItem()->text(1).toLower(), "userid");
    EXPECT_EQ(view.m_ResultList->topLevelItem(1)->text(0), "S02");

    run(view, "SELECT userid FROM KXSale WHERE Code = 'S01'");
    ASSERT_EQ(view.m_ResultList->columnCount(), 1);
    EXPECT_EQ(view.m_ColumnCount, 1);
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 1);
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "ANN");
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(1), "");
}

TEST_P(SqlQueryViewTest, CopiesAndExportsTheResult)
{
    CDBInfoView view;
    run(view, "SELECT Code, userid, 'Somchai, \"Mart\"' AS shop FROM KXSale ORDER BY Code");
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);

    view.OnCopyToClipboard();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].toLower(), "code\tuserid\tshop");
    EXPECT_EQ(lines[1], "S01\tANN\tSomchai, \"Mart\"");

    const QString path = QDir(m_dir.path()).filePath("result.csv");
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    view.OnExportCsv();
    EXPECT_TRUE(shown.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toLower(), QByteArray("\xEF\xBB\xBF"
                                                   "code,userid,shop\r\n"
                                                   "s01,ann,\"somchai, \"\"mart\"\"\"\r\n"
                                                   "s02,bob,\"somchai, \"\"mart\"\"\"\r\n"));

    const QString blocked = QDir(m_dir.path()).filePath("no-such-folder/result.csv");
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return blocked; };
    view.OnExportCsv();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("SQLQUERY_EXPORT_FAILED ")) << shown[0].toStdString();
}

// Queries stored in reports and forms run on the same connection: they read, and
// nothing they try to write stays.
TEST_P(SqlQueryViewTest, TheHostSqlKeyCannotWrite)
{
    const HostQuery query(app);
    EXPECT_EQ(query.Query("sql", "SELECT COUNT(*) FROM KXSale"), "2");
    for (const char* write : {"WITH x AS (SELECT 1) DELETE FROM KXSale", "DELETE FROM KXSale",
                              "SELECT 1; UPDATE KXSale SET userid = 'X'", "/* */ UPDATE KXSale SET userid = 'X'"}) {
        EXPECT_EQ(query.Query("sql", write), "") << write;
        EXPECT_EQ(sales(), 2) << write;
    }
    if (GetParam() == DbEngine::PostgreSQL) {
        ASSERT_GE(app.MainDataSource.Execute("CREATE SEQUENCE bill_numbers"), 0);
        EXPECT_EQ(query.Query("sql", "SELECT setval('bill_numbers', 500)"), "");
        CZRowset sequence(&app.MainDataSource);
        ASSERT_TRUE(sequence.Open("SELECT nextval('bill_numbers')"));
        EXPECT_EQ(sequence.GetFieldValueInt(1), 1);
    }
    CZRowset rows(&app.MainDataSource);
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM KXSale WHERE userid = 'X'"));
    EXPECT_EQ(rows.GetFieldValueInt(1), 0);
}

// A slow query runs off the window's thread: the window answers meanwhile, its progress
// line counts, and Cancel ends the query.
TEST_P(SqlQueryViewTest, ASlowQueryCanBeCancelledWhileTheWindowAnswers)
{
    CDBInfoView view;
    view.m_QueryText->setPlainText(onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
                                                " SELECT COUNT(*) FROM n"
                                              : "SELECT COUNT(*) FROM generate_series(1, 1000000000000)");
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    view.OnRunQuery();
    ASSERT_TRUE(view.isRunning());
    QTest::qWait(600);
    EXPECT_GE(ticks, 10) << "the window did not answer while the query ran";
    ASSERT_TRUE(view.isRunning());
    EXPECT_TRUE(progress(view).startsWith("SQLQUERY_RUNNING 0 ")) << progress(view).toStdString();

    // Stopped by the cancel, not by the query's time limit of a minute.
    qobject_cast<QPushButton*>(view.Control(kDbInfoCancel))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, 10000));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_EQ(progress(view), "SQLQUERY_CANCELLED 0");

    run(view, "SELECT COUNT(*) AS sales FROM KXSale");
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 1);
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "2");
}

// A statement still running when the time limit ends is stopped by this side's clock on
// SQLite and by the cancel or the server's statement timeout on PostgreSQL: either way the
// window says its time ran out, not the engine's own words ("interrupted", 57014), and the
// next query runs.
TEST_P(SqlQueryViewTest, ASlowQueryIsStoppedWhenItsTimeRunsOut)
{
    CDBInfoView view(nullptr, 1000);
    run(view, onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n"
                         : "SELECT COUNT(*) FROM generate_series(1, 1000000000000)");
    EXPECT_EQ(shown, QStringList{"MSG_SQL_QUERY_TIME_LIMIT 1"});
    EXPECT_FALSE(progress(view).startsWith("SQLQUERY_CANCELLED")) << progress(view).toStdString();

    shown.clear();
    run(view, "SELECT COUNT(*) AS sales FROM KXSale");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 1);
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "2");
}

// The first rows show while later ones are still being looked for, and an endless result
// stops at the row limit, which the progress line states.
TEST_P(SqlQueryViewTest, ShowsRowsAsTheyComeAndStopsAtTheRowLimit)
{
    const QString numbers = onSqlite() ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n"
                                       : "SELECT generate_series(1, 1000000000000) AS i";
    CDBInfoView view;
    // The server sends rows in blocks of a few kilobytes: a hundred wide rows fill some.
    view.m_QueryText->setPlainText("SELECT i, '" + QString(200, 'x') + "' AS pad FROM (" + numbers +
                                   ") s WHERE i <= 100 OR i > 999999999999");
    view.OnRunQuery();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.m_ResultList->topLevelItemCount() >= 30; }, 3000));
    EXPECT_TRUE(view.isRunning());
    view.OnCancelQuery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, 2000));
    EXPECT_TRUE(progress(view).startsWith("SQLQUERY_CANCELLED ")) << progress(view).toStdString();
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "1");

    run(view, numbers);
    EXPECT_EQ(view.m_ResultList->topLevelItemCount(), kSqlQueryRowLimit);
    EXPECT_EQ(view.m_ResultList->topLevelItem(kSqlQueryRowLimit - 1)->text(0), QString::number(kSqlQueryRowLimit));
    EXPECT_EQ(progress(view), QString("SQLQUERY_ROW_LIMIT %1").arg(kSqlQueryRowLimit));
    EXPECT_TRUE(shown.isEmpty());
}

// Statements that would stop the tills, hold a lock, write, reach another database or the
// engine's settings, or read the staff's passwords are refused with a message that says
// why, as the engine judges them; nothing runs: no row comes, no row changes, the till's
// session lives on, no lock is left held and the till's save is not kept waiting.
TEST_P(SqlQueryViewTest, HostileStatementsAreRefusedAndTheTillsGoOn)
{
    CZDataSource till;
    ASSERT_TRUE(till.Connect(m_scratch.spec()));
    CZRowset pid(&till);
    ASSERT_TRUE(pid.Open(onSqlite() ? "SELECT 1" : "SELECT pg_backend_pid()"));
    const QString tillPid = pid.GetFieldValue(1);
    const QString terminate = "pg_terminate_backend(" + tillPid + ")";
    const BillNumbering numbering{"T1", 2, ""};
    struct Case {
        QString sql;
        QString message;
    };
    const QString elsewhere = m_dir.filePath("elsewhere.db");
    std::vector<Case> cases = {
        {"SELECT 1 --\r; COMMIT; BEGIN READ WRITE; DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"SELECT 1; COMMIT", "MSG_CANT_USE_SQLCOMMAND"},
        {"COMMIT; DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"START TRANSACTION READ WRITE", "MSG_CANT_USE_SQLCOMMAND"},
        {"UPDATE KXSale SET userid = 'X'", "MSG_CANT_USE_SQLCOMMAND"},
        {"ATTACH DATABASE '" + elsewhere + "' AS elsewhere", "MSG_CANT_USE_SQLCOMMAND"},
        {"PRAGMA writable_schema = ON", "MSG_CANT_USE_SQLCOMMAND"},
        {"SELECT Code, PWord FROM KXSale", onSqlite() ? "MSG_SQL_READS_PASSWORDS PWord" : "MSG_SQL_READS_PASSWORDS pword"},
        // Who has a sale password, and an equality test against a hash.
        {"SELECT a.Code FROM KXSale a JOIN KXSale b USING (PWord)",
         onSqlite() ? "MSG_SQL_READS_PASSWORDS PWord" : "MSG_SQL_READS_PASSWORDS pword"},
        {"SELECT Code FROM KXSale JOIN (SELECT 'a hash' AS PWord) h USING (PWord)",
         onSqlite() ? "MSG_SQL_READS_PASSWORDS PWord" : "MSG_SQL_READS_PASSWORDS pword"},
    };
    if (onSqlite()) {
        cases.push_back({"SELECT * FROM sqlite_master", "MSG_SQL_QUERY_OUTSIDE sqlite_master"});
        cases.push_back({"SELECT name FROM pragma_table_info('KXSale')", "MSG_SQL_QUERY_OUTSIDE pragma_table_info"});
        cases.push_back({"SELECT load_extension('libevil')", "MSG_SQL_QUERY_FORBIDDEN load_extension"});
    } else {
        ASSERT_GE(app.MainDataSource.Execute("ANALYZE KXSale"), 0);
        // A function of the company's own, marked stable, that runs the statement it is given.
        ASSERT_GE(app.MainDataSource.Execute("CREATE FUNCTION run_text(q text) RETURNS text STABLE LANGUAGE plpgsql"
                                             " AS $$ DECLARE r text; BEGIN EXECUTE q INTO r; RETURN r; END $$"),
                  0);
        const std::vector<Case> postgres = {
            {"SELECT pg_advisory_lock(6565), 1", "MSG_SQL_QUERY_FORBIDDEN pg_advisory_lock"},
            {"SELECT pg_catalog.\"pg_advisory_lock\" (6565)", "MSG_SQL_QUERY_FORBIDDEN pg_advisory_lock"},
            {"SELECT " + terminate, "MSG_SQL_QUERY_FORBIDDEN pg_terminate_backend"},
            {"SELECT * FROM ts_stat('SELECT to_tsvector(''simple'', " + terminate + "::text)')",
             "MSG_SQL_QUERY_FORBIDDEN ts_stat"},
            {"SELECT ts_rewrite('a'::tsquery, 'SELECT ''a''::tsquery, (" + terminate + ")::text::tsquery')",
             "MSG_SQL_QUERY_FORBIDDEN ts_rewrite"},
            {"SELECT query_to_xml('SELECT " + terminate + "', true, false, '')",
             "MSG_SQL_QUERY_FORBIDDEN query_to_xml"},
            {"SELECT run_text('SELECT pg_advisory_lock(6565)::text')", "MSG_SQL_QUERY_FORBIDDEN run_text"},
            {"SELECT table_to_xml('kxsale', true, false, '')", "MSG_SQL_QUERY_FORBIDDEN table_to_xml"},
            {"SELECT most_common_vals::text FROM pg_stats WHERE tablename = 'kxsale'",
             "MSG_SQL_QUERY_OUTSIDE pg_stats"},
            {"SELECT current_setting('data_directory')", "MSG_SQL_QUERY_FORBIDDEN current_setting('data_directory')"},
            {"SELECT pg_get_functiondef('run_text'::regproc)", "MSG_SQL_QUERY_FORBIDDEN pg_get_functiondef"},
        };
        cases.insert(cases.end(), postgres.begin(), postgres.end());
    }
    CDBInfoView view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        shown.clear();
        run(view, c.sql);
        EXPECT_EQ(shown, QStringList{c.message});
        EXPECT_EQ(view.m_ResultList->topLevelItemCount(), 0);
        EXPECT_EQ(sales(), 2);
        EXPECT_EQ(firstValue(app.MainDataSource, "SELECT COUNT(*) FROM KXSale WHERE userid = 'X'"), "0");
        EXPECT_FALSE(QFile::exists(elsewhere));
        // The lock the statement would take is free: the till takes it and lets it go.
        if (!onSqlite())
            EXPECT_EQ(firstValue(till, "SELECT pg_try_advisory_lock(6565) AND pg_advisory_unlock(6565)"), "1");
        const BillNumberResult saved = SaveUnderNewBillNo(till, numbering, "16/01/2567", [&](const QString& number) {
            return till.Execute("INSERT INTO KXSale (Code, userid) VALUES (?, 'TILL')", {number}) == 1;
        });
        EXPECT_FALSE(saved.number.isEmpty()) << saved.message.toStdString();
        ASSERT_GE(till.Execute("DELETE FROM KXSale WHERE userid = 'TILL'"), 0);
    }
}

// A result larger than the window can hold stops with a message, the rows before it
// shown, and the window (with the till's bill in the same program) goes on: one value too
// long, rows too many characters in all, and a value as large as the engine makes.
TEST_P(SqlQueryViewTest, AResultTooLargeToHoldStopsWithAMessage)
{
    const QString numbers = onSqlite()
                                ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                  " SELECT i FROM n"
                                : "SELECT generate_series(1, 2000) AS i";
    const auto text = [this](qsizetype length) {
        return onSqlite() ? QString("printf('%.*c', %1, 'x')").arg(length) : QString("repeat('x', %1)").arg(length);
    };
    const struct {
        QString sql;
        QString message;
        int rowsShown;
    } cases[] = {
        {"SELECT i, CASE WHEN i < 3 THEN 'short' ELSE " + text(kSqlQueryCellChars + 1) + " END AS long_one FROM (" +
             numbers + ") s ORDER BY i",
         QString("MSG_SQL_QUERY_VALUE_TOO_LONG long_one %1").arg(kSqlQueryCellChars), 2},
        {"SELECT i, " + text(kSqlQueryCellChars) + " AS wide FROM (" + numbers + ") s ORDER BY i",
         // the row that, with its number, passes the bound is not taken
         QString("MSG_SQL_QUERY_TOO_LARGE %1").arg(kSqlQueryHeldChars),
         int(kSqlQueryHeldChars / (kSqlQueryCellChars + 3))},
        // As it was typed against the tills' database.
        {onSqlite() ? "SELECT printf('%.*c', 100000000, 'x') AS big FROM (" + numbers + ") s"
                    : "SELECT repeat('x', 100000000) AS big FROM generate_series(1, 100)",
         QString("MSG_SQL_QUERY_VALUE_TOO_LONG big %1").arg(kSqlQueryCellChars), 0},
    };
    CDBInfoView view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.left(120).toStdString());
        shown.clear();
        run(view, c.sql);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        EXPECT_EQ(view.m_ResultList->topLevelItemCount(), c.rowsShown);
        // A wide cell shows its beginning, not the whole value, so the grid answers.
        if (c.rowsShown > 2) {
            const QString cell = view.m_ResultList->topLevelItem(0)->text(1);
            EXPECT_TRUE(cell.startsWith("xxx") && cell.size() < 2000) << cell.size();
        }
    }
    shown.clear();
    run(view, "SELECT COUNT(*) AS sales FROM KXSale");
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 1);
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryViewTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
