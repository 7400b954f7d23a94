// Prepared statements a data source keeps between runs, on both engines: a statement run
// again is not prepared again, answers and fails exactly as without the cache, and is
// forgotten when the connection or the schema changes.
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include "db_test_fixture.h"
#include "platform/admin/company_schema.h"
#include "platform/db/schema_description.h"
#include "platform/db/statement_cache.h"
#include "support/company_fixture.h"

namespace {

class StatementCacheTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        makeItems(db);
    }

    void makeItems(CZDataSource& source)
    {
        ASSERT_GE(source.Execute("DROP TABLE IF EXISTS item"), 0) << source.lastError().toStdString();
        ASSERT_GE(
            source.Execute("CREATE TABLE item (code " + codeType() + " PRIMARY KEY, name TEXT, qty INTEGER, price " +
                           amountType() + ", sold DATE, stamp TIMESTAMP)"),
            0)
            << source.lastError().toStdString();
        const QVariantList rows[] = {
            {"A", "Rice", 1, 12.5, QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(8, 30, 0))},
            {"B", "Salt", 0, 3.25, QVariant(), QVariant()},
            {"C", QVariant(), 7, QVariant(), QDate(2023, 12, 1), QDateTime(QDate(2023, 12, 1), QTime(23, 59, 59))},
        };
        for (const QVariantList& row : rows)
            ASSERT_EQ(
                source.Execute("INSERT INTO item (code, name, qty, price, sold, stamp) VALUES (?, ?, ?, ?, ?, ?)", row),
                1)
                << source.lastError().toStdString();
    }
};

// What a run answered, as text: the rows changed, or every column of every row (its text
// and the type of its value), and the error of a failed run.
QString failure(CZDataSource& source)
{
    // QPSQL numbers its prepared statements, and the server names them in some errors.
    static const QRegularExpression statementName("qpsqlpstmt_[0-9a-f]+");
    return "failed: " + QString(source.lastError()).replace(statementName, "qpsqlpstmt");
}

QString outcomeOf(CZDataSource& source, int changed)
{
    return changed < 0 ? failure(source) : QString("changed %1").arg(changed);
}

QString outcomeOf(CZDataSource& source, CZRowset& rs, bool opened)
{
    if (!opened)
        return failure(source);
    QStringList cells{QString("%1 rows").arg(rs.GetRecordCount())};
    for (int column = 1; column <= rs.GetColumnCount(); ++column)
        cells << rs.GetFieldName(column).toLower();
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        for (int column = 1; column <= rs.GetColumnCount(); ++column)
            cells << rs.GetFieldValue(column) + " " + rs.value(column - 1).typeName();
    return cells.join(" | ");
}

TEST_P(StatementCacheTest, StatementRunAgainIsNotPreparedAgain)
{
    const QString rowB = "1 rows | code | name | B QString | Salt QString";
    const struct {
        const char* way;
        std::function<QString(CZDataSource&, const QString& code)> run;
        QString answerForB;
    } ways[] = {
        {"Execute with values",
         [](CZDataSource& source, const QString& code) {
             return outcomeOf(source, source.Execute("UPDATE item SET qty = qty + 1 WHERE code = ?", {code}));
         },
         "changed 1"},
        {"Execute with named values",
         [](CZDataSource& source, const QString& code) {
             return outcomeOf(source, source.Execute("UPDATE item SET qty = qty + 1 WHERE code = :code",
                                                     QVariantMap{{"code", code}}));
         },
         "changed 1"},
        {"Open with values",
         [](CZDataSource& source, const QString& code) {
             CZRowset rs(&source);
             return outcomeOf(source, rs, rs.Open("SELECT code, name FROM item WHERE code = ?", {code}));
         },
         rowB},
        {"Open with named values",
         [](CZDataSource& source, const QString& code) {
             CZRowset rs(&source);
             return outcomeOf(source, rs,
                              rs.Open("SELECT code, name FROM item WHERE code = :code", QVariantMap{{"code", code}}));
         },
         rowB},
    };
    for (const auto& way : ways) {
        const std::int64_t before = db.PrepareCount();
        EXPECT_FALSE(way.run(db, "A").startsWith("failed")) << way.way;
        // Run again with another value: bound afresh on the same prepared statement.
        EXPECT_EQ(way.run(db, "B"), way.answerForB) << way.way;
        EXPECT_EQ(db.PrepareCount(), before + 1) << way.way;
    }
}

TEST_P(StatementCacheTest, AnswersAndErrorsAreThoseOfTheStatementUncached)
{
    const QString select = "SELECT code, name, qty, price, sold, stamp FROM item WHERE qty >= ? ORDER BY code";
    const QString insert = "INSERT INTO item (code, name, qty) VALUES (?, ?, ?)";
    const QString named = "SELECT name, price FROM item WHERE code = :code AND qty = :qty";
    const QString divided = "SELECT qty / ? AS part FROM item WHERE code = ?";
    const struct {
        QString sql;
        QVariant values;  // a QVariantList for '?', a QVariantMap for ':name'
        bool open;
    } steps[] = {
        {select, QVariantList{0}, true},
        {select, QVariantList{2}, true},
        {insert, QVariantList{"N1", "new", 1}, false},
        {insert, QVariantList{"a", "same code", 2}, false},  // the key is taken
        {insert, QVariantList{"N2", "new", 2}, false},
        {insert, QVariantList{"N3"}, false},  // values left out fail; no earlier value fills them
        {insert, QVariantList{"N4", "four", 4}, false},
        {named, QVariantMap{{"code", "N4"}, {"qty", 4}}, true},
        {named, QVariantMap{{"code", "N2"}}, true},  // the name left out reads as NULL, not as 4
        {named, QVariantMap{{"code", "N2"}, {"qty", 2}}, true},
        {divided, QVariantList{0, "A"}, true},  // division by zero: an error on PostgreSQL
        {divided, QVariantList{2, "C"}, true},
        {select, QVariantList{1}, true},
    };
    const auto runAll = [&](CZDataSource& source) {
        QStringList outcomes;
        for (const auto& step : steps) {
            CZRowset rs(&source);
            const bool listed = step.values.typeId() == QMetaType::QVariantList;
            if (step.open) {
                const bool opened =
                    listed ? rs.Open(step.sql, step.values.toList()) : rs.Open(step.sql, step.values.toMap());
                outcomes << outcomeOf(source, rs, opened);
            } else {
                outcomes << outcomeOf(source, listed ? source.Execute(step.sql, step.values.toList())
                                                     : source.Execute(step.sql, step.values.toMap()));
            }
        }
        return outcomes;
    };

    const std::int64_t beforeCached = db.PrepareCount();
    const QStringList cached = runAll(db);
    const std::int64_t preparedCached = db.PrepareCount() - beforeCached;

    makeItems(db);
    db.SetStatementCacheCapacity(0);
    const std::int64_t beforeUncached = db.PrepareCount();
    const QStringList uncached = runAll(db);
    EXPECT_EQ(db.PrepareCount() - beforeUncached, std::int64_t(std::size(steps))) << "off, every run prepares";
    EXPECT_LT(preparedCached, std::int64_t(std::size(steps))) << "on, runs again are not prepared";

    ASSERT_EQ(cached.size(), uncached.size());
    for (qsizetype i = 0; i < cached.size(); ++i)
        EXPECT_EQ(cached[i].toStdString(), uncached[i].toStdString()) << "step " << i;
    EXPECT_TRUE(cached[3].startsWith("failed")) << cached[3].toStdString();
    EXPECT_TRUE(cached[5].startsWith("failed")) << cached[5].toStdString();
    EXPECT_EQ(cached[8].toStdString(), "0 rows | name | price");
}

TEST_P(StatementCacheTest, StatementsOfARolledBackTransactionRunAfterIt)
{
    const QString insert = "INSERT INTO item (code, name) VALUES (?, ?)";
    const QString count = "SELECT COUNT(*) AS n FROM item WHERE name = ?";
    {
        CZTransaction tx(db);
        ASSERT_TRUE(tx.StartTransaction());
        // Both prepared inside the transaction; the insert then fails there.
        ASSERT_EQ(tx.Execute(insert, {"T1", "inside"}), 1);
        CZRowset rs(&db);
        ASSERT_TRUE(rs.Open(count, {"inside"}));
        EXPECT_EQ(tx.Execute(insert, {"A", "taken"}), -1);
        EXPECT_FALSE(tx.Commit());
    }
    const std::int64_t prepared = db.PrepareCount();
    EXPECT_EQ(db.Execute(insert, {"T2", "after"}), 1) << db.lastError().toStdString();
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open(count, {"inside"})) << db.lastError().toStdString();
    EXPECT_EQ(rs.GetFieldValueInt("n"), 0);
    ASSERT_TRUE(rs.Open(count, {"after"}));
    EXPECT_EQ(rs.GetFieldValueInt("n"), 1);
    EXPECT_EQ(db.PrepareCount(), prepared + 1) << "only the insert that failed is prepared again";
}

TEST_P(StatementCacheTest, KeptStatementHoldsNoReadSnapshot)
{
    // Executed, a SELECT stands on its first row; kept like that on SQLite it would hold
    // the connection's read snapshot, and rows written since by others would not show.
    ASSERT_GE(db.Execute("SELECT code FROM item WHERE code = ?", {"A"}), 0);
    CZDataSource other;
    ASSERT_TRUE(scratch.connect(other));
    ASSERT_EQ(other.Execute("INSERT INTO item (code, name) VALUES (?, ?)", {"Z", "written by another"}), 1);
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open("SELECT name FROM item WHERE code = ?", {"Z"}));
    EXPECT_EQ(rs.GetFieldValue("name"), "written by another");
}

TEST_P(StatementCacheTest, LeastRecentlyUsedGoesWhenFull)
{
    db.SetStatementCacheCapacity(2);
    const auto run = [&](const char* column) {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open(QString("SELECT %1 FROM item WHERE code = ?").arg(column), {"A"}));
        return db.PrepareCount();
    };
    run("code");
    run("name");
    run("code");
    const std::int64_t afterThird = run("qty");  // "name" was used least recently
    EXPECT_EQ(run("code"), afterThird);
    EXPECT_EQ(run("name"), afterThird + 1);
}

TEST_P(StatementCacheTest, ValuesKeptAreBounded)
{
    // A statement with a list of values has a text for each length of the list: kept
    // whole, a worker's lists of every length would hold memory without end.
    const auto runList = [&](int length) {
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < length; ++i) {
            marks << "?";
            values << QString("K%1").arg(i);
        }
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT COUNT(*) FROM item WHERE code IN (" + marks.join(',') + ")", values))
            << db.lastError().toStdString();
        return db.PrepareCount();
    };
    const auto runOne = [&] {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT name FROM item WHERE code = ?", {"A"}));
        return db.PrepareCount();
    };
    const int most = int(zoledb::kStatementCacheValues);
    // More values than the cache holds: prepared on every run.
    const std::int64_t tooMany = runList(most + 1);
    EXPECT_EQ(runList(most + 1), tooMany + 1);
    // Lists that together pass the bound push out the least recently used.
    runOne();
    runList(most - 10);
    const std::int64_t lists = runList(10);
    EXPECT_EQ(runList(most - 10), lists) << "both lists are kept";
    EXPECT_EQ(runList(10), lists);
    EXPECT_EQ(runOne(), lists + 1) << "the one-value statement went for the lists";
}

TEST_P(StatementCacheTest, StatementWithColumnsByStarIsNotKept)
{
    const struct {
        const char* sql;
        bool kept;
    } cases[] = {
        {"SELECT * FROM item WHERE code = ?", false},
        {"SELECT i.* FROM item i WHERE i.code = ?", false},
        {"SELECT code, * FROM item WHERE code = ?", false},
        {"select distinct * from item where code = ?", false},
        {"SELECT COUNT(*) AS n FROM item WHERE code = ?", true},
        {"SELECT qty * price AS amount FROM item WHERE code = ?", true},
    };
    for (const auto& c : cases) {
        const std::int64_t before = db.PrepareCount();
        for (int run = 0; run < 2; ++run) {
            CZRowset rs(&db);
            EXPECT_TRUE(rs.Open(c.sql, {"A"})) << c.sql;
        }
        EXPECT_EQ(db.PrepareCount() - before, c.kept ? 1 : 2) << c.sql;
    }
}

TEST_P(StatementCacheTest, ColumnsByStarFollowAChangedTable)
{
    // On SQLite only the connection itself changes the table here: a statement first
    // prepared after another connection changed it meets QSQLITE reading the first row
    // with the column count of the schema it knew, whether kept or not.
    CZDataSource other;
    std::vector<CZDataSource*> changers{&db};
    if (!onSqlite()) {
        ASSERT_TRUE(scratch.connect(other));
        changers.push_back(&other);
    }
    const QString sql = "SELECT * FROM item WHERE code = ?";
    int columns = 6;
    for (CZDataSource* changer : changers) {
        CZRowset rs(&db);
        ASSERT_TRUE(rs.Open(sql, {"A"}));
        ASSERT_EQ(rs.GetColumnCount(), columns);
        const QString column = QString("note%1").arg(columns);
        ASSERT_GE(changer->Execute("ALTER TABLE item ADD COLUMN " + column + " TEXT DEFAULT 'added'"), 0)
            << changer->lastError().toStdString();

        ASSERT_TRUE(rs.Open(sql, {"A"})) << db.lastError().toStdString();
        EXPECT_EQ(rs.GetColumnCount(), ++columns);
        EXPECT_EQ(rs.GetFieldValue("name"), "Rice");
        EXPECT_EQ(rs.GetFieldValue(column), "added");
    }
}

TEST_P(StatementCacheTest, ReconnectForgetsKeptStatements)
{
    const QString insert = "INSERT INTO item (code, name) VALUES (?, ?)";
    ASSERT_EQ(db.Execute(insert, {"R1", "first"}), 1);
    const std::int64_t prepared = db.PrepareCount();
    ASSERT_TRUE(scratch.connect(db));
    EXPECT_EQ(db.Execute(insert, {"R2", "second"}), 1) << db.lastError().toStdString();
    EXPECT_EQ(db.PrepareCount(), prepared + 1);
}

class StatementCacheCompanyTest : public ::testing::TestWithParam<DbEngine> {};

TEST_P(StatementCacheCompanyTest, SchemaUpgradeForgetsKeptStatements)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const QString read = "SELECT Code FROM KXItem WHERE Code = ?";
    CZRowset rs(&db);
    ASSERT_TRUE(rs.Open(read, {"A1"}));
    ASSERT_EQ(db.Execute("UPDATE SchemaVersion SET Version = ?", {CompanySchema().version - 1}), 1);

    const std::int64_t prepared = db.PrepareCount();
    QString error;
    ASSERT_TRUE(UpgradeCompanyIfOlder(db, &error)) << error.toStdString();
    const std::int64_t preparedByUpgrade = db.PrepareCount() - prepared;
    ASSERT_TRUE(rs.Open(read, {"A1"}));
    EXPECT_EQ(db.PrepareCount(), prepared + preparedByUpgrade + 1);
}

INSTANTIATE_ON_ENGINES(StatementCacheTest);
INSTANTIATE_ON_ENGINES(StatementCacheCompanyTest);

}  // namespace
