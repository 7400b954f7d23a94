// Statements on a data source, on both engines: rows changed, values that would break a
// pasted statement, codes compared without regard to case, prefixes with LIKE wildcards.
#include "db_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each test gets its own fresh database holding one empty customer table, whose code column
// ignores letter case on both engines.
class DataSourceTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        // A skip or a failed assertion in the base SetUp only leaves that function, so the flags
        // are checked here. Otherwise the CREATE TABLE would run on a data source that never
        // connected.
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE customer (code " + codeType() + ", name TEXT, visits INTEGER)"), 0)
            << db.lastError().toStdString();
    }

    // The condition is pasted in and its placeholders are bound from values. The codes are sorted
    // here and not by ORDER BY, so the expected lists do not depend on an engine's collation.
    QStringList codesWhere(const QString& condition, const QVariantList& values)
    {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT code FROM customer WHERE " + condition, values));
        QStringList codes;
        // Open already stands on the first row, so FetchRow comes only after a row is read; an
        // empty result makes no pass.
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            codes << rs.GetFieldValue("code");
        codes.sort();
        return codes;
    }
};

TEST_P(DataSourceTest, AnswersRowsChanged)
{
    EXPECT_EQ(db.GetProviderName(), QString::fromStdString(testdb::engineName(GetParam())));
    for (const char* code : {"A", "B", "C"})
        EXPECT_EQ(db.Execute("INSERT INTO customer (code, visits) VALUES (?, 0)", QVariantList{code}), 1);
    EXPECT_EQ(db.Execute("UPDATE customer SET visits = visits + 1 WHERE code <> 'C'"), 2);
    // A statement that changes no rows answers 0, not the count of the one before it.
    EXPECT_EQ(db.Execute("CREATE TABLE other (x INTEGER)"), 0);
    EXPECT_EQ(db.Execute("UPDATE customer SET visits = 5 WHERE code = 'none'"), 0);
    // A named placeholder takes its value from a map. B goes, which leaves A and C for the
    // unconditional delete below to count as 2.
    EXPECT_EQ(db.Execute("DELETE FROM customer WHERE code = :code", QVariantMap{{"code", "B"}}), 1);
    EXPECT_EQ(db.Execute("DELETE FROM customer"), 2);

    // A failed statement answers -1, which keeps it apart from the 0 of one that matched no row.
    EXPECT_EQ(db.Execute("UPDATE no_such_table SET x = 1"), -1);
    EXPECT_FALSE(db.lastError().isEmpty());
}

TEST_P(DataSourceTest, AwkwardTextSurvivesEveryWayIn)
{
    // The text holds quotes, a second statement, a comment mark, Thai letters and a backslash,
    // each able to spoil a pasted statement in its own way.
    const QString awkward = QString::fromUtf8("O'Brien; DELETE FROM customer; -- ร้านค้าไทย \\ 'x'");
    EXPECT_EQ(db.Execute("INSERT INTO customer (code, name) VALUES ('P', ?)", QVariantList{awkward}), 1);
    EXPECT_EQ(db.Execute("INSERT INTO customer (code, name) VALUES ('N', :name)", QVariantMap{{"name", awkward}}), 1);
    // SqlQuote is the way in for text that has to stand inside the statement itself; the two
    // inserts above bind it by position and by name.
    EXPECT_EQ(db.Execute("INSERT INTO customer (code, name) VALUES ('Q', " + SqlQuote(awkward) + ")"), 1);

    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code, name FROM customer ORDER BY code"));
    ASSERT_EQ(rs.GetRecordCount(), 3);
    for (bool more = true; more; more = rs.FetchRow())
        EXPECT_EQ(rs.GetFieldValue("name"), awkward) << rs.GetFieldValue("code").toStdString();
    EXPECT_EQ(codesWhere("name = " + SqlQuote(awkward), {}), QStringList({"N", "P", "Q"}));
}

TEST_P(DataSourceTest, CodesCompareWithoutRegardToCase)
{
    ASSERT_EQ(db.Execute("INSERT INTO customer (code) VALUES (?)", QVariantList{"ABC"}), 1);
    EXPECT_EQ(codesWhere("code = ?", {"abc"}), QStringList{"ABC"});
    EXPECT_EQ(codesWhere("code LIKE ? ESCAPE '\\'", {LikePrefix("ab")}), QStringList{"ABC"});
}

TEST_P(DataSourceTest, LikePrefixTakesWildcardsLiterally)
{
    // The wildcard codes have near twins: with the underscore of "50_" left as a wildcard, "500FF"
    // would match as well as "50_OFF".
    for (const char* code : {"50%_OFF", "50%XOFF", "50_OFF", "500FF", "A\\B1", "AXB1"})
        ASSERT_EQ(db.Execute("INSERT INTO customer (code) VALUES (?)", QVariantList{code}), 1);
    const struct {
        const char* prefix;
        // Written in the order codesWhere sorts, by character code: '%' before '0' before '_', and
        // 'X' before the backslash.
        QStringList codes;
    } cases[] = {
        {"50%", {"50%XOFF", "50%_OFF"}},
        {"50%_", {"50%_OFF"}},
        {"50_", {"50_OFF"}},
        {"A\\", {"A\\B1"}},
        {"", {"50%XOFF", "50%_OFF", "500FF", "50_OFF", "AXB1", "A\\B1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codesWhere("code LIKE ? ESCAPE '\\'", {LikePrefix(c.prefix)}), c.codes) << c.prefix;
}

TEST_P(DataSourceTest, PrefixRangeFindsWhatLikeFindsInAnyCase)
{
    // '[' is the character after 'Z', but it sorts before the letters once they are compared in
    // lower case. A high bound for "TZ" made by simply raising 'Z' to '[' would therefore give an
    // empty range.
    for (const char* code : {"T1A-01", "t1a-02", "T1B-01", "T19-01", "TZ-1", "tz-2", "T[-1", "U-1"})
        ASSERT_EQ(db.Execute("INSERT INTO customer (code) VALUES (?)", QVariantList{code}), 1);
    for (const char* prefix : {"T1A", "t1", "TZ", "tz-", "T", "T[", ""}) {
        const KeyRange range = PrefixKeyRange(prefix);
        // The range is half open, so high itself lies outside it. The LIKE search supplies the
        // expected codes, and for the empty prefix both sides must give the whole table.
        EXPECT_EQ(codesWhere("code >= ? AND code < ?", {range.low, range.high}),
                  codesWhere("code LIKE ? ESCAPE '\\'", {LikePrefix(prefix)}))
            << prefix;
    }
}

TEST_P(DataSourceTest, ErrorsAreShownOnlyWithTraceOnAndMaskValues)
{
    QStringList shown;
    // The handler holds a reference to the local list, so it must not be called once this test has
    // returned.
    ZOleDb_SetErrorDisplay([&](const QString& message) { shown << message; });
    // The two literals are what a shown message must hide, while the table name has to stay
    // readable.
    const QString failing = "SELECT * FROM no_such_table WHERE code = 'secret-code' AND visits = 4711";
    CZRowset rs(&db);
    EXPECT_FALSE(rs.Open(failing));
    EXPECT_TRUE(shown.isEmpty());

    TRACEERR_ON(db);
    EXPECT_EQ(db.Execute(failing), -1);
    // An assertion that stops the test, because the lines below index the first message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown[0].contains("secret-code"));
    EXPECT_FALSE(shown[0].contains("4711"));
    EXPECT_TRUE(shown[0].contains("no_such_table"));

    TRACEERR_OFF(db);
    EXPECT_EQ(db.Execute(failing), -1);
    // Still the one message from before: the failure after tracing went off added none.
    EXPECT_EQ(shown.size(), 1);
    FreeEnvironment();
}

TEST_P(DataSourceTest, ReconnectsAndDisconnects)
{
    ASSERT_EQ(db.Execute("INSERT INTO customer (code) VALUES ('A')"), 1);
    // Connecting a data source that is already connected leads back to the same scratch database,
    // so the row inserted above is found.
    ASSERT_TRUE(scratch.connect(db));
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT code FROM customer"));
    EXPECT_EQ(rs.GetRecordCount(), 1);

    // A deliberate Disconnect is not undone by the next statement, unlike a session ended by the
    // server, which the next test covers.
    db.Disconnect();
    EXPECT_FALSE(db.IsConnect());
    EXPECT_EQ(db.Execute("DELETE FROM customer"), -1);
    EXPECT_FALSE(rs.Open("SELECT code FROM customer"));
}

// A session the server ended fails the statement that meets it; the next statement
// outside a transaction opens the connection again, in the same schema, with its kept
// statements prepared afresh. Inside a transaction nothing is opened again behind it.
TEST_P(DataSourceTest, OpensAConnectionTheServerEndedAgain)
{
    if (onSqlite())
        GTEST_SKIP() << "a SQLite file has no connection to lose";
    const QString insert = "INSERT INTO customer (code, visits) VALUES (?, ?)";
    // Run once before the loss, so that the insert of B below repeats a statement the lost
    // connection had already run.
    ASSERT_EQ(db.Execute(insert, {"A", 1}), 1);
    // A second connection to the same database ends the session of db from outside, and at the end
    // reads the rows independently of it.
    CZDataSource server;
    ASSERT_TRUE(scratch.connect(server));

    ASSERT_TRUE(testdb::endSession(server, db));
    CZTransaction tx(db);
    // StartTransaction is the statement that meets the dead session, so it fails and no
    // transaction begins. The insert of B is then the next statement outside one and reconnects.
    EXPECT_FALSE(tx.StartTransaction());
    EXPECT_EQ(db.Execute(insert, {"B", 2}), 1) << db.lastError().toStdString();

    ASSERT_TRUE(tx.StartTransaction());
    ASSERT_TRUE(testdb::endSession(server, db));
    EXPECT_EQ(tx.Execute(insert, {"C", 3}), -1);
    // D is refused although a new connection could store it: there it would be kept without C,
    // outside the transaction it belongs to. Once the Commit has failed the transaction is over,
    // and E reconnects.
    EXPECT_EQ(tx.Execute(insert, {"D", 4}), -1);
    EXPECT_FALSE(tx.Commit());
    EXPECT_EQ(db.Execute(insert, {"E", 5}), 1) << db.lastError().toStdString();

    CZRowset rows(&server);
    ASSERT_TRUE(rows.Open("SELECT code FROM customer ORDER BY code"));
    QStringList codes;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        codes << rows.GetFieldValue("code");
    EXPECT_EQ(codes.join(" "), "A B E");
}

// A value one engine refuses and the other would store (a NUL in a text, a figure past
// what an amount column holds, a date outside the storable years) is refused alike on
// both before the statement is sent, with the reason, and nothing is written.
TEST_P(DataSourceTest, RefusesValuesOneEngineWouldNotStoreAlike)
{
    ASSERT_GE(db.Execute("CREATE TABLE figures (name TEXT, amount " + amountType() + ", day DATE)"), 0);
    // Each row spoils one value. The NUL text is given its length of 9, four letters, the NUL and
    // four more, since a plain C string would end at "rice".
    const struct {
        QVariantList values;
        const char* reason;
    } cases[] = {
        {{QString::fromUtf8("rice\0salt", 9), 1.0, QDate(2024, 1, 16)}, "NUL"},
        {{"rice", 1e14, QDate(2024, 1, 16)}, "beyond the largest"},
        {{"rice", -1e14, QDate(2024, 1, 16)}, "beyond the largest"},
        {{"rice", 1.0, QDate(1899, 12, 31)}, "outside the years"},
        {{"rice", 1.0, QDate(-542, 1, 1)}, "outside the years"},
        {{"rice", 1.0, QDate(3000, 1, 1)}, "outside the years"},
    };
    const QString insert = "INSERT INTO figures (name, amount, day) VALUES (?, ?, ?)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(db.Execute(insert, c.values), -1);
        EXPECT_TRUE(db.lastError().contains(c.reason)) << db.lastError().toStdString();
    }
    // Reading with such a value is refused the same way; the edges of the ranges are stored.
    CZRowset found(&db);
    EXPECT_FALSE(found.OpenForward("SELECT name FROM figures WHERE name = ?", {QString::fromUtf8("a\0b", 3)}));
    // The edges lie one step inside the refused values: 99999999999999 is 1e14 less 1, the most
    // that NUMERIC(18,4) holds in whole units with its 14 digits before the point, and 1900-01-01
    // follows the refused 1899-12-31.
    EXPECT_EQ(db.Execute(insert, {"edge", 99999999999999.0, QDate(1900, 1, 1)}), 1) << db.lastError().toStdString();
    EXPECT_EQ(db.Execute(insert, {"edge", -99999999999999.0, QDate(2999, 12, 31)}), 1) << db.lastError().toStdString();
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM figures"));
    // Just the two edge rows, so none of the refused inserts left anything. Columns are numbered
    // from 1 here, whereas value() counts from 0.
    EXPECT_EQ(rows.GetFieldValueInt(1), 2);
}

INSTANTIATE_ON_ENGINES(DataSourceTest);

// A company file on a disk that is already full is told apart from a company that cannot
// be reached for another reason, so that the user hears what to mend.
TEST(DataSourceDisk, ConnectingOnAFullDiskSaysTheDiskIsFull)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QString folder = mountPoint.path();
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}) != 0)
        GTEST_SKIP() << "a small disk to fill needs the right to mount one";
    const ConnectionSpec spec{DbEngine::SQLite, QDir(folder).filePath("company.db")};
    {
        // The file and its table are made while there is room, so the later failure comes from the
        // lack of space and not from something absent.
        CZDataSource made;
        ASSERT_TRUE(made.Connect(spec)) << made.lastError().toStdString();
        ASSERT_GE(made.Execute("CREATE TABLE t (id INTEGER)"), 0);
        EXPECT_FALSE(made.DiskFull());
    }
    {
        QFile filler(QDir(folder).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers its writes, so a write can succeed on a full disk; the flush is what
        // reports that the block did not fit.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    CZDataSource company;
    // The full disk may show at the connection or only at the insert, so a failure of either one
    // counts.
    const bool connected = company.Connect(spec) && company.Execute("INSERT INTO t (id) VALUES (1)") == 1;
    EXPECT_FALSE(connected);
    EXPECT_TRUE(company.DiskFull()) << company.lastError().toStdString();
    // An open database file would keep the mount busy and make the unmount fail.
    company.Disconnect();
    QProcess::execute("umount", {folder});

    CZDataSource elsewhere;
    // With the small disk unmounted, this path fails for want of a folder, and that must not be
    // reported as a full disk.
    EXPECT_FALSE(elsewhere.Connect({DbEngine::SQLite, QDir(folder).filePath("no-such-folder/company.db")}));
    EXPECT_FALSE(elsewhere.DiskFull());
}

}  // namespace
