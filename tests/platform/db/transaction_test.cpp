// Transactions on both engines: all rows or none, one transaction per data source, and
// every statement of the data source inside the open transaction.
#include <QUuid>

#include "db_test_fixture.h"

namespace {

class TransactionTest : public LineTableTest {
protected:
    int countOn(CZDataSource& source)
    {
        CZRowset rs(&source);
        EXPECT_TRUE(rs.Open("SELECT COUNT(*) AS n FROM line"));
        return rs.GetFieldValueInt("n");
    }

    void writeTwoLines(CZTransaction& tx)
    {
        ASSERT_TRUE(tx.StartTransaction());
        EXPECT_EQ(tx.Execute("INSERT INTO line (doc, qty) VALUES (?, ?)", QVariantList{"D1", 1}), 1);
        EXPECT_EQ(tx.Execute("INSERT INTO line (doc, qty) VALUES (:doc, :qty)", QVariantMap{{"doc", "D1"}, {"qty", 2}}),
                  1);
    }
};

TEST_P(TransactionTest, CommitKeepsEveryRowAndOthersSeeThemOnlyThen)
{
    CZDataSource other;
    ASSERT_TRUE(scratch.connect(other));
    CZTransaction tx(db);
    writeTwoLines(tx);
    // Statements of the data source itself run inside the transaction.
    EXPECT_EQ(countOn(db), 2);
    EXPECT_EQ(countOn(other), 0);
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(tx.isActive());
    EXPECT_EQ(countOn(other), 2);
}

TEST_P(TransactionTest, RollbackLeavesNothing)
{
    {
        CZTransaction tx(db);
        writeTwoLines(tx);
        EXPECT_TRUE(tx.Abort());
    }
    EXPECT_EQ(countOn(db), 0);
    {
        CZTransaction tx(db);
        writeTwoLines(tx);
    }  // neither committed nor aborted
    EXPECT_EQ(countOn(db), 0);
    EXPECT_FALSE(db.inTransaction());
}

TEST_P(TransactionTest, FailedStatementInsideRollsBackOnCommit)
{
    CZTransaction tx(db);
    writeTwoLines(tx);
    EXPECT_EQ(tx.Execute("INSERT INTO line (doc, qty) VALUES ('D1', NULL)"), -1);
    EXPECT_FALSE(tx.Commit());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countOn(db), 0);
}

TEST_P(TransactionTest, DisconnectRollsBack)
{
    CZTransaction tx(db);
    writeTwoLines(tx);
    db.Disconnect();
    EXPECT_FALSE(tx.Commit());
    ASSERT_TRUE(scratch.connect(db));
    EXPECT_EQ(countOn(db), 0);
}

TEST_P(TransactionTest, NestedUseIsRefused)
{
    CZTransaction outer(db);
    ASSERT_TRUE(outer.StartTransaction());
    CZTransaction inner(db);
    EXPECT_FALSE(inner.StartTransaction());
    EXPECT_FALSE(inner.isActive());
    EXPECT_FALSE(outer.StartTransaction());
    // The refusal does not disturb the open transaction.
    EXPECT_EQ(outer.Execute("INSERT INTO line (doc, qty) VALUES ('D1', 1)"), 1);
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(countOn(db), 1);
}

TEST_P(TransactionTest, StatementsOutsideAStartedTransactionAreRefused)
{
    CZTransaction tx(db);
    EXPECT_EQ(tx.Execute("INSERT INTO line (doc, qty) VALUES ('D1', 1)"), -1);
    EXPECT_FALSE(tx.Commit());
    EXPECT_EQ(countOn(db), 0);
}

// A read transaction sees one snapshot from its first read to its end, and takes no
// write lock: another connection writes meanwhile without waiting.
TEST_P(TransactionTest, ReadTransactionSeesOneSnapshotAndLetsOthersWrite)
{
    CZDataSource other;
    ASSERT_TRUE(scratch.connect(other));
    CZTransaction read(db);
    ASSERT_TRUE(read.StartReadTransaction());
    EXPECT_EQ(countOn(db), 0);
    EXPECT_EQ(other.Execute("INSERT INTO line (doc, qty) VALUES (?, ?)", QVariantList{"D1", 1}), 1)
        << other.lastError().toStdString();
    EXPECT_EQ(countOn(db), 0);
    EXPECT_TRUE(read.Commit());
    EXPECT_EQ(countOn(db), 1);
}

// The saves' failure tests refuse the n-th change: reads pass, the change before it is
// run, the refused one answers -1 with an error and takes the open transaction down.
TEST_P(TransactionTest, InjectedFailureRefusesTheNthChangeAndFailsTheTransaction)
{
    db.FailNthChange(2);
    {
        CZTransaction tx(db);
        ASSERT_TRUE(tx.StartTransaction());
        EXPECT_EQ(db.Execute("INSERT INTO line (doc, qty) VALUES ('D1', 1)"), 1);
        EXPECT_EQ(countOn(db), 1);  // a read is no change
        EXPECT_FALSE(db.ChangeFailureMet());
        EXPECT_EQ(db.Execute("  update line SET qty = 2"), -1);
        EXPECT_TRUE(db.ChangeFailureMet());
        EXPECT_FALSE(db.lastError().isEmpty());
        EXPECT_FALSE(tx.Commit());
    }
    EXPECT_EQ(countOn(db), 0);
    // Met once, the hook is gone; a hook not met yet is taken back by 0.
    EXPECT_EQ(db.Execute("DELETE FROM line"), 0);
    db.FailNthChange(1);
    db.FailNthChange(0);
    EXPECT_EQ(db.Execute("INSERT INTO line (doc, qty) VALUES ('D2', 1)"), 1);
    EXPECT_FALSE(db.ChangeFailureMet());
}

// A worker's claim is of its own company's name. Two companies of one database, found by
// the search path rather than named in the connection, each claim the same item; a
// connection naming the first company's schema is then refused its claim.
TEST_P(TransactionTest, AClaimIsOfTheCompanyTheConnectionWorksIn)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite's one writer holds the whole file: every claim is taken";
    const QString first = scratch.spec().schema.isEmpty() ? QStringLiteral("public") : scratch.spec().schema;
    const QString second = QStringLiteral("claims_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    ASSERT_GE(db.Execute("CREATE SCHEMA " + second), 0) << db.lastError().toStdString();
    const auto claim = [](CZDataSource& source) {
        QList<bool> taken;
        EXPECT_TRUE(TryTransactionLocks(source, {QStringLiteral("A1")}, &taken)) << source.lastError().toStdString();
        return taken.value(0);
    };
    ConnectionSpec bySearchPath = scratch.spec();
    bySearchPath.schema.clear();
    CZDataSource firstCompany, secondCompany, firstByName;
    ASSERT_TRUE(firstCompany.Connect(bySearchPath) && secondCompany.Connect(bySearchPath) &&
                firstByName.Connect(scratch.spec()));
    ASSERT_GE(firstCompany.Execute("SET search_path TO " + first + ", public"), 0);
    ASSERT_GE(secondCompany.Execute("SET search_path TO " + second + ", public"), 0);
    CZTransaction one(firstCompany), two(secondCompany), three(firstByName);
    ASSERT_TRUE(one.StartTransaction() && two.StartTransaction() && three.StartTransaction());
    EXPECT_TRUE(claim(firstCompany));
    EXPECT_TRUE(claim(secondCompany)) << "another company's claim of the same name held it";
    EXPECT_FALSE(claim(firstByName)) << "the company named in the connection claimed it a second time";
    one.Abort();
    two.Abort();
    three.Abort();
    EXPECT_GE(db.Execute("DROP SCHEMA " + second + " CASCADE"), 0);
}

INSTANTIATE_ON_ENGINES(TransactionTest);

}  // namespace
