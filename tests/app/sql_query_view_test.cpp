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
#include <QThreadPool>
#include <QTreeWidget>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/db_info_view.h"
#include "app/host_query.h"
#include "framework/core/app_context.h"
#include "pos/core/bill_numbers.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/read_only_source.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

constexpr int kNoRunIsThisSlowMs = 10 * 60 * 1000;

// The most memory the program has held since the last reset (Linux's high-water mark of
// the resident set, which writing 5 to clear_refs resets); -1 where it cannot be read.
qint64 peakResidentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool resetPeakResident()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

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
                        "MSG_SQL_QUERY_BUILDS_TOO_MUCH %1 %2",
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

    // Runs the query as OK does and waits for its end, the window answering meanwhile. The
    // bound only keeps a broken run from hanging the suite: no statement here comes near it.
    void run(CDBInfoView& view, const QString& query)
    {
        view.m_QueryText->setPlainText(query);
        view.OnRunQuery();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, kNoRunIsThisSlowMs));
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
                                              : "SELECT COUNT(*) FROM (SELECT generate_series(1, 1000000000000)) s");
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    view.OnRunQuery();
    ASSERT_TRUE(view.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, kNoRunIsThisSlowMs));
    ASSERT_TRUE(view.isRunning()) << "the window answered only once the query had ended";
    EXPECT_TRUE(progress(view).startsWith("SQLQUERY_RUNNING 0 ")) << progress(view).toStdString();

    // Stopped by the cancel, not by the query's time limit of a minute.
    qobject_cast<QPushButton*>(view.Control(kDbInfoCancel))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, kNoRunIsThisSlowMs));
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
                         : "SELECT COUNT(*) FROM (SELECT generate_series(1, 1000000000000)) s");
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
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view.m_ResultList->topLevelItemCount() >= 30; }, kNoRunIsThisSlowMs));
    EXPECT_TRUE(view.isRunning());
    view.OnCancelQuery();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRunning(); }, kNoRunIsThisSlowMs));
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
// long, rows of too many characters or too many cells in all; and what the engine would
// build past its bounds (values of a hundred million characters, a search inside one, a
// sort far larger than memory) stops at once, the program never holding it.
TEST_P(SqlQueryViewTest, AResultTooLargeToHoldStopsWithAMessage)
{
    const auto numbers = [this](int last) {
        return onSqlite() ? QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                    " SELECT i FROM n")
                                .arg(last)
                          : QString("SELECT generate_series(1, %1) AS i").arg(last);
    };
    const auto text = [this](qint64 length, char letter = 'x') {
        return onSqlite() ? QString("printf('%.*c', %1, '%2')").arg(length).arg(letter)
                          : QString("repeat('%2', %1)").arg(length).arg(letter);
    };
    // Rows of a number and a cell as long as a cell holds, until the window's bound.
    int fullRows = 0;
    for (qint64 held = 0;; ++fullRows) {
        held += 2 * kSqlQueryCellOverheadBytes + 2 * (QString::number(fullRows + 1).size() + kSqlQueryCellChars);
        if (held > kSqlQueryHeldBytes)
            break;
    }
    // Many one-letter cells come to the bound as well.
    constexpr int kWide = 1600;
    QStringList letters;
    for (int column = 1; column <= kWide; ++column)
        letters << QString("'a' AS c%1").arg(column);
    const int wideRows = int(kSqlQueryHeldBytes / (kWide * (kSqlQueryCellOverheadBytes + 2)));
    const QString tooLarge = QString("MSG_SQL_QUERY_TOO_LARGE %1").arg(kSqlQueryHeldBytes >> 20);
    const QString buildsTooMuch = QString("MSG_SQL_QUERY_BUILDS_TOO_MUCH %1 %2")
                                      .arg(kTypedValueBytes >> 20)
                                      .arg(kTypedStatementWorkBytes >> 20);
    const QString bigTooLong = QString("MSG_SQL_QUERY_VALUE_TOO_LONG big %1").arg(kSqlQueryCellChars);
    struct Case {
        QString sql;
        QString message;
        int rowsShown;
    };
    std::vector<Case> cases = {
        {"SELECT i, CASE WHEN i < 3 THEN 'short' ELSE " + text(kSqlQueryCellChars + 1) + " END AS long_one FROM (" +
             numbers(2000) + ") s",
         QString("MSG_SQL_QUERY_VALUE_TOO_LONG long_one %1").arg(kSqlQueryCellChars), 2},
        // the row that, with its number, passes the bound is not taken
        {"SELECT i, " + text(kSqlQueryCellChars) + " AS wide FROM (" + numbers(2000) + ") s", tooLarge,
         fullRows},
        {"SELECT " + letters.join(", ") + " FROM (" + numbers(10000) + ") s", tooLarge, wideRows},
        // As it was typed against the tills' database: SQLite does not build such a value,
        // the server builds it but measures it before sending it.
        {"SELECT " + text(100'000'000) + " AS big FROM (" + numbers(onSqlite() ? 2000 : 100) + ") s",
         onSqlite() ? buildsTooMuch : bigTooLong, 0},
        {"SELECT " + text(300'000'000) + " AS big", onSqlite() ? buildsTooMuch : bigTooLong, 0},
        // A sort far larger than memory: no temporary file takes the disk a till writes to.
        {"SELECT i, " + text(2000) + " AS pad FROM (" + numbers(500'000) + ") s ORDER BY random()", buildsTooMuch, 0},
    };
    // A search whose time grows with the product of its texts' lengths, inside one call
    // of a function the engine cannot stop midway.
    if (onSqlite())
        cases.push_back({"SELECT instr(" + text(50'000'000, 'a') + ", " + text(50'000, 'a') + " || 'b')",
                         buildsTooMuch, 0});
    CDBInfoView view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.left(120).toStdString());
        shown.clear();
        const bool measured = resetPeakResident();
        const qint64 before = peakResidentBytes();
        run(view, c.sql);
        EXPECT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.value(0).startsWith(c.message)) << shown.join(" | ").toStdString();
        EXPECT_EQ(view.m_ResultList->topLevelItemCount(), c.rowsShown);
        EXPECT_LE(view.run().heldBytes(), kSqlQueryHeldBytes);
        // The program's memory grew by no more than what the window holds and the engine
        // may build for one statement.
        if (measured)
            EXPECT_LT(peakResidentBytes() - before, kSqlQueryHeldBytes + kTypedStatementWorkBytes);
        // A wide cell shows its beginning, not the whole value, so the grid answers.
        if (c.rowsShown > 2 && view.m_ResultList->columnCount() == 2) {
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

// Stands for a function the engine cannot stop midway: unicode() on connections opened
// while it is installed holds its caller until the test opens the gate. The gate's own
// bound lets a program that waits for the caller fail instead of hanging the suite.
struct SqliteGate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    bool left = false;

    static SqliteGate*& current()
    {
        static SqliteGate* gate = nullptr;
        return gate;
    }
    static void hold(sqlite3_context* context, int, sqlite3_value**)
    {
        SqliteGate& gate = *current();
        std::unique_lock<std::mutex> locked(gate.lock);
        gate.entered = true;
        gate.changed.notify_all();
        gate.changed.wait_for(locked, std::chrono::minutes(1), [&] { return gate.open; });
        gate.left = true;
        sqlite3_result_int(context, 1);
    }
    static int install(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        return sqlite3_create_function(db, "unicode", 1, SQLITE_UTF8, nullptr, &SqliteGate::hold, nullptr, nullptr);
    }
};

// Closing the view (or the program, which closes every view) while a statement runs
// returns at once, though the engine is still inside one call: the query's thread ends
// on its own afterwards and lets go of its connection.
TEST_P(SqlQueryViewTest, ClosingTheViewWhileAStatementRunsDoesNotWait)
{
    if (!onSqlite())
        GTEST_SKIP() << "the server stops every statement it is asked to cancel";
    SqliteGate gate;
    SqliteGate::current() = &gate;
    const auto entry = reinterpret_cast<void (*)()>(&SqliteGate::install);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    const QStringList connections = QSqlDatabase::connectionNames();
    auto view = std::make_unique<CDBInfoView>();
    view->m_QueryText->setPlainText("SELECT unicode(Code) FROM KXSale");
    view->OnRunQuery();
    {
        std::unique_lock<std::mutex> locked(gate.lock);
        ASSERT_TRUE(gate.changed.wait_for(locked, std::chrono::milliseconds(kNoRunIsThisSlowMs),
                                          [&] { return gate.entered; }));
    }
    view.reset();
    {
        const std::lock_guard<std::mutex> locked(gate.lock);
        EXPECT_FALSE(gate.left) << "closing the view waited for the statement";
        gate.open = true;
    }
    gate.changed.notify_all();
    QThreadPool::globalInstance()->waitForDone();
    sqlite3_cancel_auto_extension(entry);
    SqliteGate::current() = nullptr;
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections) << "the query's connection was left open";
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryViewTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
