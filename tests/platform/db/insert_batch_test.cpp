// Rows written together on both engines: every row of a batch goes in, or, when one row is
// refused, none of them stays, inside a transaction or outside one.
#include "db_test_fixture.h"

#include "platform/db/insert_batch.h"

namespace {

class InsertBatchTest : public LineTableTest {
protected:
    // Three rows of a document; the quantity of the last is missing when refused is set.
    static CInsertBatch threeLines(bool refused)
    {
        CInsertBatch batch(QStringLiteral("line"));
        batch.AddValues(QStringLiteral("doc,qty"), {"D1", 1});
        batch.AddValues(QStringLiteral("doc,qty"), {"D1", 2});
        batch.AddValues(QStringLiteral("doc,qty"), {"D1", refused ? QVariant() : QVariant(3)});
        return batch;
    }

    QStringList stored()
    {
        QStringList rows;
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT doc, qty FROM line ORDER BY qty"));
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
            rows << rs.GetFieldValue(1) + ":" + rs.GetFieldValue(2);
        return rows;
    }
};

TEST_P(InsertBatchTest, EveryRowGoesInOrNone)
{
    for (const bool inTransaction : {false, true}) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << "in a transaction " << inTransaction << ", a row refused " << refused);
            ASSERT_GE(db.Execute("DELETE FROM line"), 0);
            CZTransaction transaction(db);
            if (inTransaction)
                ASSERT_TRUE(transaction.StartTransaction());
            CInsertBatch batch = threeLines(refused);
            EXPECT_EQ(batch.Flush(db), !refused);
            EXPECT_EQ(batch.lastError().isEmpty(), !refused);
            if (inTransaction)
                EXPECT_EQ(transaction.Commit(), !refused);
            EXPECT_EQ(stored(), refused ? QStringList() : QStringList({"D1:1", "D1:2", "D1:3"}));
        }
    }
}

INSTANTIATE_ON_ENGINES(InsertBatchTest);

}  // namespace
