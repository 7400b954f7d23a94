// A unit the server aborted for another's sake runs again whole; one that failed for its
// own reason does not; one that conflicts on every try gives up with nothing stored and
// nothing shown. On PostgreSQL a real deadlock between two connections is such a conflict.
#include <QStringList>
#include <QThread>
#include <atomic>
#include <thread>

#include "db_test_fixture.h"
#include "platform/db/conflict_retry.h"

namespace {

class ConflictRetryTest : public LineTableTest {
protected:
    void SetUp() override
    {
        LineTableTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ZOleDb_SetErrorDisplay([this](const QString& message) { shown << message; });
        db.SetTraceErrors(true);
    }
    void TearDown() override { ZOleDb_SetErrorDisplay({}); }

    // Two rows in one transaction; tries counts the runs.
    bool writeTwoLines()
    {
        ++tries;
        CZTransaction tx(db);
        return tx.StartTransaction() && db.Execute("INSERT INTO line (doc, qty) VALUES ('D1', 1)") == 1 &&
               db.Execute("INSERT INTO line (doc, qty) VALUES ('D1', 2)") == 1 && tx.Commit();
    }
    int stored()
    {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open("SELECT COUNT(*) AS n FROM line"));
        return rows.GetFieldValueInt("n");
    }

    int tries = 0;
    QStringList shown;
};

TEST_P(ConflictRetryTest, AConflictIsRunAgainWholeAndShownToNobody)
{
    db.FailNthChangeAsConflict(2);
    EXPECT_EQ(RunRetryingConflicts(db, [this] { return writeTwoLines(); }), UnitRun::Done);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_P(ConflictRetryTest, AUnitDoneOnALaterTryAnswersNoReasonOfAnEarlierOne)
{
    db.FailNthChangeAsConflict(2);
    QString error = QStringLiteral("from before the unit");
    const auto unit = [&] {
        if (writeTwoLines())
            return true;
        error = QStringLiteral("try %1 failed").arg(tries);
        return false;
    };
    EXPECT_EQ(RunRetryingConflicts(db, unit, &error), UnitRun::Done);
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_P(ConflictRetryTest, AFailureOfItsOwnIsNotRunAgain)
{
    db.FailNthChange(2);
    EXPECT_EQ(RunRetryingConflicts(db, [this] { return writeTwoLines(); }), UnitRun::Failed);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(stored(), 0);
    EXPECT_FALSE(shown.isEmpty());
}

TEST_P(ConflictRetryTest, AUnitThatConflictsOnEveryTryGivesUpWithNothingStored)
{
    const auto conflicting = [this] {
        db.FailNthChangeAsConflict(2);
        return writeTwoLines();
    };
    EXPECT_EQ(RunRetryingConflicts(db, conflicting), UnitRun::Conflicted);
    EXPECT_EQ(tries, kConflictTries);
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// Two connections lock rows A and B, one in that order and one the other way: the server
// ends one of them with a deadlock, which its data source knows as a conflict. Taken in
// the same order, the second only waits for the first.
TEST_P(ConflictRetryTest, OnPostgreSQLTwoWritersInOppositeOrdersDeadlockAndInOneOrderWait)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite's writer holds the whole database: no row locks to take in an order";
    ASSERT_EQ(db.Execute("INSERT INTO line (doc, qty) VALUES ('A', 1), ('B', 1)"), 2);
    const auto lockRow = [](CZDataSource& source, const char* doc) {
        return source.Execute("UPDATE line SET qty = qty + 1 WHERE doc = ?", QVariantList{QString::fromLatin1(doc)}) ==
               1;
    };
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "opposite orders" : "one order");
        db.ForgetConflict();
        CZTransaction first(db);
        ASSERT_TRUE(first.StartTransaction());
        ASSERT_TRUE(lockRow(db, "A"));
        bool otherConflicted = false;
        bool otherDone = false;
        std::atomic<bool> otherHoldsB{false};
        std::thread other([&] {
            CZDataSource source;
            if (!scratch.connect(source)) {
                otherHoldsB = true;  // nothing to wait for
                return;
            }
            CZTransaction second(source);
            second.StartTransaction();
            // The other's first row is B when reversed: it then waits for A, which the
            // first holds while it waits for B.
            const bool firstRow = lockRow(source, reversed ? "B" : "A");
            otherHoldsB = reversed && firstRow;
            otherDone = firstRow && lockRow(source, reversed ? "A" : "B") && second.Commit();
            otherConflicted = source.MetConflict();
        });
        while (reversed && !otherHoldsB)  // the other holds B before the first asks for it
            QThread::msleep(10);
        const bool firstDone = lockRow(db, "B") && first.Commit();
        if (!firstDone)
            first.Abort();
        other.join();
        EXPECT_EQ(db.MetConflict() || otherConflicted, reversed);
        EXPECT_EQ(firstDone && otherDone, !reversed);
    }
}

INSTANTIATE_ON_ENGINES(ConflictRetryTest);

}  // namespace
