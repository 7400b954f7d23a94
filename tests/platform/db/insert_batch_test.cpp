// Rows written together on both engines: every row of a batch goes in, or, when one row is
// refused, none of them stays, inside a transaction or outside one, and so for a batch
// too long for one statement.
#include "db_test_fixture.h"

#include "platform/db/insert_batch.h"

namespace {

class InsertBatchTest : public LineTableTest {
protected:
    // `count` rows of a document, quantities 1 to count; the quantity of the last is
    // missing when refused is set.
    static CInsertBatch lines(int count, bool refused)
    {
        CInsertBatch batch(QStringLiteral("line"));
        for (int qty = 1; qty <= count; ++qty)
            batch.AddValues(QStringLiteral("doc,qty"), {"D1", refused && qty == count ? QVariant() : QVariant(qty)});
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
    for (const int count : {3, 1000}) {
        for (const bool inTransaction : {false, true}) {
            for (const bool refused : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << count << " rows, in a transaction " << inTransaction << ", a row refused " << refused);
                ASSERT_GE(db.Execute("DELETE FROM line"), 0);
                CZTransaction transaction(db);
                if (inTransaction)
                    ASSERT_TRUE(transaction.StartTransaction());
                CInsertBatch batch = lines(count, refused);
                EXPECT_EQ(batch.Flush(db), !refused);
                EXPECT_EQ(batch.lastError().isEmpty(), !refused);
                if (inTransaction)
                    EXPECT_EQ(transaction.Commit(), !refused);
                QStringList all;
                for (int qty = 1; qty <= count && !refused; ++qty)
                    all << QStringLiteral("D1:%1").arg(qty);
                EXPECT_EQ(stored(), all);
            }
        }
    }
}

INSTANTIATE_ON_ENGINES(InsertBatchTest);

}  // namespace
