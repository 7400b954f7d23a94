// The digest the refused-writes tests tell whole databases apart by: any change to any
// kept value of any row changes it, on both engines, while the keys the engine numbers
// and the columns left out do not.
#include "db_test_fixture.h"

#include "support/database_rows.h"

namespace {

class DatabaseDigestTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const QString key = onSqlite() ? "id INTEGER PRIMARY KEY AUTOINCREMENT" : "id SERIAL PRIMARY KEY";
        ASSERT_GE(db.Execute(QStringLiteral("CREATE TABLE item (%1, code %2, name TEXT, note TEXT, qty INTEGER, "
                                            "price %3, stamp TEXT)")
                                 .arg(key, codeType(), amountType())),
                  0)
            << db.lastError().toStdString();
        ASSERT_GE(db.Execute("CREATE TABLE other (code TEXT)"), 0) << db.lastError().toStdString();
    }

    // The same rows each time, under new numbered keys.
    void fill()
    {
        ASSERT_GE(db.Execute("DELETE FROM item"), 0);
        ASSERT_GE(db.Execute("DELETE FROM other"), 0);
        ASSERT_GE(db.Execute("INSERT INTO item (code, name, note, qty, price, stamp) VALUES "
                             "('A1', 'ชา', NULL, 2, 1.5, '10:00'), ('B2', 'กาแฟ', 'x', 3, 2.25, '10:01')"),
                  0)
            << db.lastError().toStdString();
        ASSERT_GE(db.Execute("INSERT INTO other (code) VALUES ('A1')"), 0);
    }

    QByteArray digest()
    {
        QByteArray read;
        QString why;
        EXPECT_TRUE(testdb::ReadDatabaseDigest(db, read, {QStringLiteral("item.stamp")}, &why)) << why.toStdString();
        return read;
    }
};

TEST_P(DatabaseDigestTest, EveryChangeOfAKeptValueChangesTheDigest)
{
    const struct {
        const char* change;
        const char* sql;
    } changes[] = {
        {"NULL made empty", "UPDATE item SET note = '' WHERE code = 'A1'"},
        {"case of a code", "UPDATE item SET code = 'a1' WHERE name = 'ชา'"},
        {"two rows swap a column", "UPDATE item SET qty = 5 - qty"},
        {"a row swaps two columns", "UPDATE item SET name = note, note = name WHERE code = 'B2'"},
        {"an amount", "UPDATE item SET price = 1.25 WHERE code = 'A1'"},
        {"a row deleted", "DELETE FROM item WHERE code = 'B2'"},
        {"a row added", "INSERT INTO other (code) VALUES ('A1')"},
        {"a row of another table", "UPDATE other SET code = 'B2'"},
    };
    fill();
    const QByteArray before = digest();
    ASSERT_FALSE(before.isEmpty());
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        fill();
        // The rows again under new keys, with a column left out changed: the same digest.
        ASSERT_GE(db.Execute("UPDATE item SET stamp = '11:00'"), 0);
        ASSERT_EQ(digest(), before);
        ASSERT_GE(db.Execute(QString::fromUtf8(change.sql)), 0) << db.lastError().toStdString();
        EXPECT_NE(digest(), before);
    }
}

INSTANTIATE_ON_ENGINES(DatabaseDigestTest);

}  // namespace
