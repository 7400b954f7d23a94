/*
 * Runs the program as a child process in its stock job mode and checks its exit code, its output
 * and the requests left in ProcessStock. SetUp points the data and settings folders into a
 * temporary folder and builds the local database there; makeCompany fills a scratch company and
 * enters it there with a user; start launches the job and types the password. Test and job meet
 * only through these databases, the environment and the job's streams, so makeCompany has to come
 * before start. The option parser is tested at the end without a process.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>

#include "../local_database_fixture.h"
#include "app/stock_job_mode.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"
#include "support/testdb.h"

namespace {

constexpr int kPatienceMs = 10 * 60 * 1000;  // only a hung job waits this long
// Must agree wherever it is used: typed at the prompt, hashed into KXUSER, set on the role and
// written to the password file. It goes into SQL and a colon-separated line unescaped, so it may
// hold no quote, colon or backslash.
const QString kPassword = QStringLiteral("secret");

// The program as a shop beside a shared server starts it: its own settings and data
// folders (in a temporary folder here), a stored connection to the company and a user.
class StockJobModeTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedName = QCoreApplication::applicationName();
        // The program's folders follow these; the test builds its local database where
        // the program will look for it.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("XDG_DATA_HOME", m_dir.filePath("share"));
        m_environment.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        m_environment.insert("HOME", m_dir.path());
        // An inherited value would lead the client library to another password file;
        // writePasswordFile sets the variable again when there is a role.
        m_environment.remove("PGPASSFILE");
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            // qgetenv gives a null array for a variable that is not set, and TearDown needs that
            // to tell it from an empty one.
            m_savedEnvironment.emplace_back(name, qgetenv(name));
            qputenv(name, m_environment.value(name).toUtf8());
        }
        // Set before the folders are asked for, so that whatever derives from the application name
        // is the same here as in the job.
        QCoreApplication::setApplicationName("ShopPos");
        SetRegistryStoreFile({});
        // makeCompany writes through m_local without connecting it, so the build has to leave it
        // open.
        ASSERT_TRUE(BuildLocalDatabase(m_local, RegistryFolder("DU5VirData"), RegistryFolder("DU5VirConfig")));
    }

    void TearDown() override
    {
        m_local.Disconnect();
        // Roles belong to the whole PostgreSQL server and would outlive the scratch schema. DROP
        // OWNED comes first, because DROP ROLE is refused while the role still holds privileges.
        if (m_company.IsConnect() && GetParam() == DbEngine::PostgreSQL && !m_role.isEmpty())
            for (const QString& sql : {QStringLiteral("DROP OWNED BY \"%1\""), QStringLiteral("DROP ROLE \"%1\"")})
                m_company.Execute(sql.arg(m_role));
        QCoreApplication::setApplicationName(m_savedName);
        for (const auto& [name, value] : m_savedEnvironment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // The company with two items, each with a request, known to the local database as
    // "Branch"; the user logs on with kPassword (on PostgreSQL through a password file).
    void makeCompany()
    {
        MAKE_COMPANY_OR_SKIP(m_scratch, m_company);
        ASSERT_TRUE(testdb::insertRows(m_company, "KXItem",
                                       {{{"Code", "A1"}, {"DefStkUnitCode", "EA"}, {"StockType", 0}},
                                        {{"Code", "A2"}, {"DefStkUnitCode", "EA"}, {"StockType", 0}}}));
        // Two queued rows in all; the refused log-on test expects to find exactly these two
        // afterwards.
        ASSERT_TRUE(testdb::insertRows(
            m_company, "ProcessStock",
            {{{"ItemCode", "A1"}, {"DocDate", QDate(2026, 12, 13)}, {"ProcessType", 11}, {"ProcessCase", 1}},
             {{"ItemCode", "A2"}, {"DocDate", QDate(2026, 12, 13)}, {"ProcessType", 11}, {"ProcessCase", 1}}}));
        const ConnectionSpec spec = m_scratch.spec();
        QString server = spec.fileOrHost;
        m_user = QStringLiteral("clerk");
        if (GetParam() == DbEngine::PostgreSQL) {
            // Other runs may share the server, so twelve hex digits of a UUID keep the name
            // unique. m_role is filled before CREATE ROLE, so TearDown cleans up even if a later
            // grant fails.
            m_role = m_user = "stockjob_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
            // The stored connection carries the port inside SERVER_DSN: host db and port 5432
            // become db:5432. On SQLite it stays the plain file path.
            server += QStringLiteral(":%1").arg(spec.port);
            // Role statements take no bound values: the name is made here and the password is
            // a constant of this test. The role finds the company in the test's schema.
            for (const QString& sql :
                 {QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%3'"),
                  QStringLiteral("ALTER ROLE \"%1\" SET search_path = %2"),
                  QStringLiteral("GRANT USAGE ON SCHEMA %2 TO \"%1\""),
                  QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %2 TO \"%1\""),
                  QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %2 TO \"%1\"")})
                ASSERT_GE(m_company.Execute(sql.arg(m_user, spec.schema, kPassword)), 0)
                    << m_company.lastError().toStdString();
            writePasswordFile(spec, kPassword);
        } else {
            // On SQLite the user is a row of the local database with the password's hash. m_role
            // stays empty, so TearDown has nothing to drop.
            ASSERT_EQ(m_local.Execute("INSERT INTO KXUSER (Code, Name, PasswordHash) VALUES (?, ?, ?)",
                                      {m_user, m_user, HashPassword(kPassword)}),
                      1);
        }
        ASSERT_EQ(
            m_local.Execute("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER)"
                            " VALUES (?, ?, ?, ?)",
                            {server, spec.database, "Branch", QString::fromStdString(testdb::engineName(GetParam()))}),
            1);
    }

    // The client library's password file, readable by its owner only.
    void writePasswordFile(const ConnectionSpec& spec, const QString& password)
    {
        const QString path = m_dir.filePath("pgpass");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One line of host:port:database:user:password, the form libpq looks up. Host and port are
        // separate fields here, unlike in SERVER_DSN. The last three go in through one arg call,
        // so a percent sign in one is not taken for the next placeholder.
        file.write(QStringLiteral("%1:%2:%3:%4:%5\n")
                       .arg(spec.fileOrHost)
                       .arg(spec.port)
                       .arg(spec.database, m_user, password)
                       .toUtf8());
        file.close();
        // libpq ignores a password file that group or others can read.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_environment.insert("PGPASSFILE", path);
    }

    // The job, with the password typed at the prompt (read from standard input).
    void start(QProcess& job, const QStringList& options, const QString& typedPassword,
               const QString& company = QStringLiteral("Branch"))
    {
        job.setProcessEnvironment(m_environment);
        // m_user is read at this point, so a test can change it after makeCompany to log on as
        // somebody else.
        job.start(SHOPPOS_PROGRAM, QStringList{"--stock-job", "--company", company, "--user", m_user} + options);
        ASSERT_TRUE(job.waitForStarted(kPatienceMs));
        // The newline completes the prompt's line, and closing the channel gives the job an end of
        // file, so a further read cannot wait for ever.
        job.write((typedPassword + "\n").toUtf8());
        job.closeWriteChannel();
    }

    // Forty items bought in January and sold over the year, a request per sold line.
    void addMovements()
    {
        QList<QVariantMap> periods, items, purchases, sales, requests;
        // The last day is the first of the next month less one day: for February, 1 March 2026
        // less one day is 28 February.
        for (int month = 1; month <= 12; ++month)
            periods << QVariantMap{{"PeriodNo", month},
                                   {"StartDate", QDate(2026, month, 1)},
                                   {"StopDate", QDate(2026, month, 1).addMonths(1).addDays(-1)}};
        for (int n = 0; n < 40; ++n) {
            const QString code = QStringLiteral("M%1").arg(n, 3, 10, QLatin1Char('0'));
            items << QVariantMap{{"Code", code}, {"DefStkUnitCode", "EA"}, {"StockType", 0}};
            // All purchases are lines of one document, hence the running line number. The amounts
            // differ per item, from 10.00 a unit for M000 to 24.43 for M039 (2443 / 100), so costs
            // swapped between items would show.
            purchases << QVariantMap{{"DocNo", "PI1"},
                                     {"ItemCode", code},
                                     {"UnitCode", "EA"},
                                     {"WHCode", "W1"},
                                     {"DocDate", QDate(2026, 1, 2)},
                                     {"LineNumber", n + 1},
                                     {"MyType", 2},
                                     {"Qty", 100},
                                     {"HomeAmount", 1000 + 37 * n}};
            for (int s = 0; s < 3; ++s) {
                // Months run from 2 to 11 and days are 1, 10 and 19, so each sale follows the
                // purchase of 2 January. Item 9 is sold on 1 November, 10 February and 19 March,
                // so requests are not always queued in date order. Three sales take at most 3 + 4
                // + 5 = 12 of the 100 bought.
                const QDate day(2026, 2 + (n + s) % 10, 1 + s * 9);
                sales << QVariantMap{{"DocNo", QStringLiteral("B%1-%2").arg(n).arg(s)},
                                     {"ItemCode", code},
                                     {"UnitCode", "EA"},
                                     {"WHCode", "W1"},
                                     {"DocDate", day},
                                     {"LineNumber", 1},
                                     {"MyType", 4},
                                     {"Qty", 1 + (n + s) % 5},
                                     {"CnQty", 1 + (n + s) % 5}};
                requests << QVariantMap{{"ItemCode", code}, {"DocDate", day}, {"ProcessType", 11}, {"ProcessCase", 1}};
            }
        }
        ASSERT_TRUE(testdb::insertRows(m_company, "KXPeriod", periods));
        ASSERT_TRUE(testdb::insertRows(m_company, "KXItem", items));
        ASSERT_TRUE(testdb::insertRows(m_company, "KXAPInvoiceSub", purchases));
        ASSERT_TRUE(testdb::insertRows(m_company, "KXARInvoiceSub", sales));
        ASSERT_TRUE(testdb::insertRows(m_company, "ProcessStock", requests));
    }

    // The stock figures of a company, row by row without the row numbers the database gave.
    static QStringList stockFigures(CZDataSource& db)
    {
        QStringList figures;
        for (const char* sql :
             {"SELECT Code, StockQty, AverageCost, Amount FROM KXItem ORDER BY Code",
              "SELECT * FROM KXStkPeriodBal ORDER BY ItemCode, PeriodNo",
              "SELECT * FROM KXStkWHPeriodBal ORDER BY ItemCode, PeriodNo, WHCode, ShelfCode, UnitCode",
              "SELECT * FROM KXStkWarehouse ORDER BY ItemCode, WHCode, ShelfCode, UnitCode",
              "SELECT DocNo, ItemCode, SumOfCost, CnQty, IsProcess FROM KXARInvoiceSub ORDER BY DocNo, ItemCode",
              "SELECT COUNT(*) AS queued FROM ProcessStock"}) {
            CZRowset rows(&db);
            if (!rows.Open(QString::fromLatin1(sql))) {
                // A failed query leaves a line in the result instead of ending the reading, so it
                // shows up in the comparison.
                figures << QStringLiteral("failed: ") + sql;
                continue;
            }
            for (; !rows.IsEOF(); rows.FetchRow()) {
                QStringList row;
                // Columns count from 1. RowOrder is left out because it can depend on the order of
                // inserting, which may differ when two jobs share the work.
                for (int c = 1; c <= rows.GetColumnCount(); ++c)
                    if (rows.GetFieldName(c).compare("RowOrder", Qt::CaseInsensitive) != 0)
                        row << rows.GetFieldName(c) + "=" + rows.GetFieldValue(c);
                figures << row.join(' ');
            }
        }
        return figures;
    }

    int requests()
    {
        // A failed query gives -1, which no test can mistake for an empty queue or for the two
        // requests of makeCompany.
        CZRowset rows(&m_company);
        return rows.Open("SELECT COUNT(*) AS n FROM ProcessStock") ? rows.GetFieldValueInt("n") : -1;
    }

    // Declared first and so destroyed last, after the data source whose file lies in it.
    QTemporaryDir m_dir;
    QString m_savedName;
    std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
    QProcessEnvironment m_environment;
    CZDataSource m_local;
    // Declared before m_company, so that the connection is destroyed before the scratch database
    // it leads to.
    testdb::Scratch m_scratch{GetParam()};
    CZDataSource m_company;
    QString m_user;
    // The role really created, empty on SQLite. It is kept apart from m_user, which the refused
    // log-on test changes, so that TearDown drops the right one.
    QString m_role;
};

TEST_P(StockJobModeTest, OnceWorksTheQueueOffAndExitsZero)
{
    makeCompany();
    QProcess job;
    start(job, {"--once"}, kPassword);
    ASSERT_TRUE(job.waitForFinished(kPatienceMs));
    // An exit code means something only after a normal exit, so a crash is told apart first.
    EXPECT_EQ(job.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(job.exitCode(), kStockJobExitDone) << job.readAllStandardError().toStdString();
    EXPECT_EQ(requests(), 0);
}

TEST_P(StockJobModeTest, VerboseSaysWhatItDidAndThatTheQueueIsEmpty)
{
    makeCompany();
    const QString empty = QStringLiteral("ไม่มีงานค้างในคิวปรับปรุงสต๊อก");
    // The lambda returns the output, so it has to use EXPECT: a failing ASSERT returns without a
    // value.
    const auto run = [&] {
        QProcess job;
        start(job, {"--once", "--verbose"}, kPassword);
        EXPECT_TRUE(job.waitForFinished(kPatienceMs));
        EXPECT_EQ(job.exitCode(), kStockJobExitDone) << job.readAllStandardError().toStdString();
        return QString::fromUtf8(job.readAllStandardOutput());
    };
    // The first run finds two requests, so the empty-queue line must be missing; the second finds
    // none and must print that line alone.
    const QString worked = run();
    EXPECT_FALSE(worked.contains(empty)) << worked.toStdString();
    EXPECT_EQ(requests(), 0);
    const QString idle = run();
    EXPECT_EQ(idle.trimmed(), empty) << idle.toStdString();
}

TEST_P(StockJobModeTest, ARefusedLogOnExitsNonZeroHavingProcessedNothing)
{
    makeCompany();
    // The test server trusts every role it knows, whatever the password: there the
    // refusal is of a role it does not know.
    if (GetParam() == DbEngine::PostgreSQL)
        m_user += "_unknown";
    QProcess job;
    start(job, {"--once"}, "not the password");
    ASSERT_TRUE(job.waitForFinished(kPatienceMs));
    EXPECT_EQ(job.exitCode(), kStockJobExitLogOn);
    // Both requests are still queued, so the job did not touch the company before the log-on was
    // settled.
    EXPECT_EQ(requests(), 2);
}

TEST_P(StockJobModeTest, SigtermStopsTheJobCleanly)
{
    makeCompany();
    QProcess job;
    // Without --once the job stays after the queue is empty, which gives the signal something to
    // stop.
    start(job, {}, kPassword);
    // Running on: it has worked the queue off and waits for more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests() == 0 || job.state() == QProcess::NotRunning; }, kPatienceMs));
    // The wait above also ends when the job dies, so an early failure is reported here with its
    // error output and not after ten minutes.
    ASSERT_EQ(job.state(), QProcess::Running) << job.readAllStandardError().toStdString();
    ::kill(pid_t(job.processId()), SIGTERM);
    ASSERT_TRUE(job.waitForFinished(kPatienceMs));
    // A process that an unhandled SIGTERM ends is reported as CrashExit; NormalExit shows that the
    // job caught the signal and returned by itself.
    EXPECT_EQ(job.exitStatus(), QProcess::NormalExit) << "the signal ended the job instead of stopping it";
    EXPECT_EQ(job.exitCode(), kStockJobExitDone);
}

using StockJobModeOnSqliteTest = StockJobModeTest;

// The alias gives the suite a name of its own, so that it can be instantiated for SQLite alone:
// the test copies the company as a single file.
TEST_P(StockJobModeOnSqliteTest, TwoJobsAtOnceGiveTheFiguresOfOne)
{
    makeCompany();
    addMovements();
    // The same company under a second name, for the job that runs alone.
    const QString alone = m_scratch.spec().fileOrHost + ".alone";
    // Closed before copying, so that SQLite has finished with the file. The copy is taken before
    // any job starts, while both companies hold the same 122 requests: 2 from makeCompany and 120
    // from the sales.
    m_company.Disconnect();
    ASSERT_TRUE(QFile::copy(m_scratch.spec().fileOrHost, alone));
    ASSERT_EQ(m_local.Execute("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER)"
                              " VALUES (?, '', 'Alone', 'SQLite')",
                              {alone}),
              1);
    QProcess first, second;
    start(first, {"--once"}, kPassword);
    // Started before the first is waited for, so that the two can work on the queue at the same
    // time.
    start(second, {"--once"}, kPassword);
    ASSERT_TRUE(first.waitForFinished(kPatienceMs));
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(first.exitCode(), kStockJobExitDone) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), kStockJobExitDone) << second.readAllStandardError().toStdString();

    QProcess single;
    start(single, {"--once"}, kPassword, "Alone");
    ASSERT_TRUE(single.waitForFinished(kPatienceMs));
    EXPECT_EQ(single.exitCode(), kStockJobExitDone) << single.readAllStandardError().toStdString();

    ASSERT_TRUE(m_company.Connect(m_scratch.spec()));
    CZDataSource aloneCompany;
    ConnectionSpec aloneSpec = m_scratch.spec();
    aloneSpec.fileOrHost = alone;
    ASSERT_TRUE(aloneCompany.Connect(aloneSpec));
    const QStringList together = stockFigures(m_company);
    EXPECT_EQ(requests(), 0);
    // 42 items, 120 sales lines and the queue count already make 163 lines. Six failed queries
    // would give six lines that might match on both sides, and this rules that out.
    EXPECT_GT(together.size(), 100);
    EXPECT_EQ(together, stockFigures(aloneCompany));
}

INSTANTIATE_TEST_SUITE_P(Engines, StockJobModeOnSqliteTest, ::testing::Values(DbEngine::SQLite),
                         [](const auto& info) { return testdb::engineName(info.param); });

TEST(StockJobOptionsTest, TheCompanyAndTheUserAreRequiredAndNoOtherOptionIsTaken)
{
    // The cases cover both orders of the required options, each one missing, --user without its
    // value, and an option the job does not take.
    const struct {
        QStringList arguments;
        bool accepted;
    } cases[] = {
        {{"shoppos", "--stock-job", "--company", "Branch", "--user", "SA"}, true},
        {{"shoppos", "--stock-job", "--user", "SA", "--company", "Branch", "--once", "--verbose"}, true},
        {{"shoppos", "--stock-job", "--company", "Branch"}, false},
        {{"shoppos", "--stock-job", "--user", "SA"}, false},
        {{"shoppos", "--stock-job", "--company", "Branch", "--user"}, false},
        {{"shoppos", "--stock-job", "--company", "Branch", "--user", "SA", "--password", "x"}, false},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a value from an earlier one cannot stand in for a missing
        // option.
        StockJobOptions options;
        EXPECT_EQ(ParseStockJobOptions(c.arguments, options), c.accepted) << c.arguments.join(' ').toStdString();
    }
    StockJobOptions options;
    ASSERT_TRUE(
        ParseStockJobOptions({"shoppos", "--stock-job", "--company", "Branch", "--user", "SA", "--once"}, options));
    EXPECT_EQ(options.company, "Branch");
    EXPECT_EQ(options.user, "SA");
    EXPECT_TRUE(options.once);
    EXPECT_FALSE(options.verbose);
}

// Runs each StockJobModeTest case once per engine in the list. The SQLite suite is not repeated,
// since gtest goes by the suite name.
INSTANTIATE_TEST_SUITE_P(Engines, StockJobModeTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
