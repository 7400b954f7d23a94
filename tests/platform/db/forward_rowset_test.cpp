// The forward walk on both engines: the same values as the buffered rowset, a record
// count by COUNT(*), other statements in the middle of a walk, and a large result walked
// without being held.
#include <malloc.h>

#include "db_test_fixture.h"

namespace {

class ForwardRowsetTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE line (n INTEGER, code " + codeType() + ", qty INTEGER, price " +
                             amountType() + ", sold DATE, note TEXT)"),
                  0)
            << db.lastError().toStdString();
    }

    // Rows 1..count; every seventh has no price and no note.
    void addLines(int count, const QString& note = "a note")
    {
        const QString sql =
            "INSERT INTO line (n, code, qty, price, note) "
            "WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < ?) "
            "SELECT i, 'C' || i, i % 5, CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END, "
            "CASE WHEN i % 7 = 0 THEN NULL ELSE ? END FROM seq";
        ASSERT_EQ(db.Execute(sql, QVariantList{count, note}), count) << db.lastError().toStdString();
        ASSERT_EQ(db.Execute("UPDATE line SET sold = ?", QVariantList{QDate(2024, 2, 29)}), count);
    }

    static std::size_t heapInUse() { return mallinfo2().uordblks; }
};

TEST_P(ForwardRowsetTest, WalksTheSameRowsAsTheBufferedRowsetAndCountsThem)
{
    addLines(40, QStringLiteral("ข้าวหอม \"5\" กก."));
    const QString sql = "SELECT n, code, qty, price, sold, note FROM line WHERE qty <> ? ORDER BY n";
    const QVariantList values{3};
    CZRowset buffered(&db);
    ASSERT_TRUE(buffered.Open(sql, values));
    CZRowset forward(&db);
    ASSERT_TRUE(forward.OpenForward(sql, values));
    EXPECT_TRUE(forward.isForward());
    EXPECT_EQ(forward.GetRecordCount(), -1);
    int rows = 0;
    // A text taken from a row keeps its value after the walk moves on (the walk reuses
    // the memory of texts no one holds).
    QString heldCode, heldNote, expectedCode, expectedNote;
    for (; !buffered.IsEOF(); buffered.FetchRow(), forward.FetchRow(), ++rows) {
        ASSERT_FALSE(forward.IsEOF()) << "row " << rows;
        EXPECT_EQ(heldCode, expectedCode);
        EXPECT_EQ(heldNote, expectedNote);
        heldCode = forward.value(1).toString();
        heldNote = forward.value(5).toString();
        expectedCode = buffered.GetFieldValue("code");
        expectedNote = buffered.GetFieldValue("note");
        EXPECT_EQ(forward.currentRow(), rows);
        for (const char* column : {"N", "code", "qty", "price", "sold", "note"})
            EXPECT_EQ(forward.GetFieldValue(column), buffered.GetFieldValue(column)) << column << " row " << rows;
        // The stored values themselves, of the same types, however the walk reads them.
        for (int column = 0; column < buffered.GetColumnCount(); ++column) {
            EXPECT_EQ(forward.value(column).typeId(), buffered.value(column).typeId()) << column << " row " << rows;
            EXPECT_EQ(forward.value(column), buffered.value(column)) << column << " row " << rows;
            EXPECT_EQ(forward.value(column).isNull(), buffered.value(column).isNull()) << column << " row " << rows;
        }
        EXPECT_EQ(forward.GetFieldValueInt("qty"), buffered.GetFieldValueInt("qty"));
        EXPECT_EQ(forward.GetFieldValueDouble("price", 2), buffered.GetFieldValueDouble("price", 2));
        EXPECT_EQ(forward.dateValue("sold"), QDate(2024, 2, 29));
        EXPECT_LE(forward.heldRows(), 1);
    }
    EXPECT_EQ(rows, 32);
    EXPECT_TRUE(forward.IsEOF());
    EXPECT_FALSE(forward.FetchRow());
    EXPECT_EQ(forward.GetFieldValue("code"), "");
    EXPECT_FALSE(forward.MoveFirst());

    // Asked for, the count comes first from the engine, with the same values.
    ASSERT_TRUE(forward.OpenForward(sql + ";", values, true));
    EXPECT_EQ(forward.GetRecordCount(), 32);
    EXPECT_EQ(forward.GetFieldValue("code"), "C1");
    EXPECT_EQ(CountRecords(db, "SELECT code FROM line WHERE note IS NULL"), 5);
    EXPECT_EQ(CountRecords(db, "SELECT nothing FROM line"), -1);

    // An empty result and a failing statement.
    ASSERT_TRUE(forward.OpenForward(sql, QVariantList{-1}, true));
    ASSERT_TRUE(forward.OpenForward("SELECT code FROM line WHERE n > ?", QVariantList{1000}, true));
    EXPECT_EQ(forward.GetRecordCount(), 0);
    EXPECT_TRUE(forward.IsEOF());
    EXPECT_FALSE(forward.OpenForward("SELECT nothing FROM line"));
    EXPECT_FALSE(forward.IsOpen());
}

TEST_P(ForwardRowsetTest, ARowThatFailsToComeEndsTheWalkAsAFailure)
{
    addLines(10);
    // The fifth row's value cannot be computed: the engine fails there, after four rows.
    const QString failing = onSqlite() ? "json('{')" : "1 / (n - n)";
    CZRowset forward(&db);
    ASSERT_TRUE(forward.OpenForward("SELECT n, CASE WHEN n < 5 THEN n ELSE " + failing + " END AS v FROM line"));
    int rows = 0;
    while (!forward.IsEOF()) {
        ++rows;
        forward.FetchRow();
    }
    EXPECT_EQ(rows, 4);
    EXPECT_FALSE(forward.IsOpen());
    EXPECT_FALSE(db.lastError().isEmpty());
}

TEST_P(ForwardRowsetTest, OtherStatementsInTheMiddleOfAWalkLeaveItWhole)
{
    addLines(30);
    CZRowset walk(&db);
    ASSERT_TRUE(walk.OpenForward("SELECT n FROM line ORDER BY n"));
    QList<int> seen;
    for (; !walk.IsEOF(); walk.FetchRow()) {
        seen << walk.GetFieldValueInt("n");
        if (seen.size() == 10) {
            // A lookup, a write and a transaction, as a report's row may need.
            CZRowset lookup(&db);
            ASSERT_TRUE(lookup.Open("SELECT COUNT(*) FROM line"));
            EXPECT_EQ(lookup.value(0).toInt(), 30);
            EXPECT_EQ(db.Execute("UPDATE line SET note = ? WHERE n = ?", QVariantList{"seen", 1}), 1);
            CZTransaction transaction(db);
            ASSERT_TRUE(transaction.StartTransaction());
            EXPECT_TRUE(transaction.Commit());
            // A second walk on the same data source takes over the connection too.
            CZRowset second(&db);
            ASSERT_TRUE(second.OpenForward("SELECT n FROM line WHERE n <= ? ORDER BY n", QVariantList{2}));
            EXPECT_EQ(second.GetFieldValueInt("n"), 1);
            EXPECT_TRUE(second.FetchRow());
            EXPECT_FALSE(second.FetchRow());
        }
    }
    QList<int> all;
    for (int n = 1; n <= 30; ++n)
        all << n;
    EXPECT_EQ(seen, all);
}

TEST_P(ForwardRowsetTest, AWalkOfManyRowsHoldsOneRowAtATime)
{
    constexpr int kRows = 200000;
    addLines(kRows, QString(100, QLatin1Char('x')));
    const QString sql = "SELECT n, code, price, note FROM line ORDER BY n";

    // The measure itself: the buffered rowset holds the whole result on the heap.
    std::size_t before = heapInUse();
    {
        CZRowset buffered(&db);
        ASSERT_TRUE(buffered.Open(sql));
        EXPECT_EQ(buffered.heldRows(), kRows);
        EXPECT_GT(heapInUse() - before, std::size_t(32) << 20);
    }

    before = heapInUse();
    CZRowset walk(&db);
    ASSERT_TRUE(walk.OpenForward(sql));
    qint64 rows = 0;
    qint64 sum = 0;
    qint64 mostHeld = 0;
    std::size_t mostHeap = 0;
    for (; !walk.IsEOF(); walk.FetchRow()) {
        ++rows;
        sum += walk.GetFieldValueInt("n");
        mostHeld = qMax(mostHeld, walk.heldRows());
        if (rows % 10000 == 0) {
            const std::size_t now = heapInUse();
            mostHeap = qMax(mostHeap, now > before ? now - before : 0);
        }
    }
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(sum, qint64(kRows) * (kRows + 1) / 2);
    EXPECT_EQ(mostHeld, 1);
    // What grows is the engine's own cache of database pages (SQLite's is bounded by its
    // cache size), far below the result's tens of megabytes.
    EXPECT_LT(mostHeap, std::size_t(8) << 20);
}

INSTANTIATE_ON_ENGINES(ForwardRowsetTest);

}  // namespace
