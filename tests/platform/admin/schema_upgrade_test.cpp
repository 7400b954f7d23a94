// Meeting a company database of another schema version: an older one is brought up to
// date in place with its rows kept; a newer one is left alone.

#include <gtest/gtest.h>

#include "catalog_probe.h"
#include "platform/admin/company_schema.h"
#include "platform/db/schema_description.h"
#include "support/company_fixture.h"

namespace {

// Each test runs once for each engine that testdb::engines() lists, through the instantiation at
// the end. A test makes its own company first and then damages it with plain SQL, so what the
// upgrade does can be told from what creation did.
class SchemaUpgradeTest : public ::testing::TestWithParam<DbEngine> {};

// Pass only a table the schema description has, as the pointer is used without a check. Names are
// lowered before the look-up, so the probe has to report its columns in lower case. A missing
// column is a non-fatal failure, so one run lists them all.
void expectAllColumns(CZDataSource& db, const QString& tableName)
{
    const SchemaTable* table = CompanySchema().table(tableName);
    const auto columns = ProbeColumns(db, tableName);
    for (const SchemaColumn& column : table->columns)
        EXPECT_TRUE(columns.contains(column.name.toLower())) << column.name.toStdString();
}

TEST_P(SchemaUpgradeTest, OlderVersionGetsWhatItLacksAndKeepsItsRows)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const int version = CompanySchema().version;
    // Only A1 gets a WaveFile. That column is dropped further down, so finding it null at the end
    // shows that it was made anew.
    ASSERT_TRUE(testdb::insertRows(
        db, "KXItem",
        {{{"Code", "A1"}, {"Name1", "Rice"}, {"WaveFile", "rice.wav"}}, {{"Code", "B2"}, {"Name1", "Salt"}}}));
    ASSERT_TRUE(
        testdb::insertRows(db, "KXCreditCard",
                           {{{"DocNo", "T1"}, {"CreditCardNo", "4111"}}, {{"DocNo", "T2"}, {"CreditCardNo", "5500"}}}));

    // An older company: a column, a row-number key, a table and a key missing, a key of
    // ours the program no longer has, and another program's key.
    const SchemaTable* lines = CompanySchema().table("KXARInvoiceSub");
    ASSERT_NE(lines, nullptr);
    // Takes the name of an index with a WHERE condition from the description, the last one if
    // there are several, so the test follows the schema when its keys change. Without one, the
    // DROP INDEX below would lack a name, hence the assertion.
    QString partial;
    for (const SchemaIndex& index : lines->indexes)
        if (!index.where.isEmpty())
            partial = SchemaIndexName(*lines, index);
    ASSERT_FALSE(partial.isEmpty());
    // The order matters: the card table is copied, dropped and replaced by its copy, which leaves
    // a table with three columns, no keys and no RowOrder. The version is lowered by one, which is
    // what makes the upgrade see an older company.
    const QStringList older = {
        "ALTER TABLE KXItem DROP COLUMN WaveFile",
        "DROP INDEX ux_kxitem_code",
        "DROP INDEX " + partial,
        "CREATE INDEX ix_kxarinvoicesub_itemcode_isprocess ON KXARInvoiceSub (ItemCode, IsProcess)",
        "CREATE INDEX their_item_names ON KXItem (Name1)",
        "CREATE TABLE KXCreditCard_old AS SELECT DocNo, PosDocNo, CreditCardNo FROM KXCreditCard",
        "DROP TABLE KXCreditCard",
        "ALTER TABLE KXCreditCard_old RENAME TO KXCreditCard",
        "DROP TABLE KXCurrency",
        QString("UPDATE SchemaVersion SET Version = %1").arg(version - 1),
    };
    // A count of zero or more is success here, since the list mixes table changes with an UPDATE
    // that reports its row.
    for (const QString& sql : older)
        ASSERT_GE(db.Execute(sql), 0) << sql.toStdString() << ": " << db.lastError().toStdString();

    QString error;
    ASSERT_TRUE(UpgradeCompanyIfOlder(db, &error)) << error.toStdString();
    EXPECT_EQ(StoredSchemaVersion(db), version);
    for (const char* table : {"KXItem", "KXCreditCard", "KXCurrency"})
        expectAllColumns(db, table);
    EXPECT_TRUE(ProbeIndexes(db, "KXItem").contains("ux_kxitem_code"));
    EXPECT_TRUE(ProbeIndexes(db, "KXItem").contains("their_item_names"));
    const auto lineIndexes = ProbeIndexes(db, "KXARInvoiceSub");
    EXPECT_TRUE(lineIndexes.contains(partial.toLower()));
    EXPECT_FALSE(lineIndexes.contains("ix_kxarinvoicesub_itemcode_isprocess"));

    CZRowset items(&db);
    ASSERT_TRUE(items.Open("SELECT Code, Name1, WaveFile FROM KXItem ORDER BY Code"));
    ASSERT_EQ(items.GetRecordCount(), 2);
    EXPECT_EQ(items.GetFieldValue("Name1"), "Rice");
    // The first row by Code is A1, stored with rice.wav. The upgrade brings the column back but
    // not the value that went with it.
    EXPECT_TRUE(items.isNull("WaveFile"));

    // The cards got row numbers in their stored order, and new cards follow them.
    ASSERT_TRUE(testdb::insertRows(db, "KXCreditCard", {{{"DocNo", "T3"}, {"CreditCardNo", "3700"}}}));
    CZRowset cards(&db);
    // RowOrder was left out of the copied table, so the upgrade has to add it and also fill it for
    // the two cards already there.
    ASSERT_TRUE(cards.Open("SELECT CreditCardNo FROM KXCreditCard ORDER BY RowOrder"));
    QStringList order;
    for (; !cards.IsEOF(); cards.FetchRow())
        order << cards.GetFieldValue("CreditCardNo");
    EXPECT_EQ(order, (QStringList{"4111", "5500", "3700"}));
    // The stored code is A1 and the new one a1, so the refusal also shows that the restored key
    // ignores case.
    EXPECT_FALSE(testdb::insertRows(db, "KXItem", {{{"Code", "a1"}}})) << "the unique code is back";
}

TEST_P(SchemaUpgradeTest, CurrentVersionIsOpenedAsItIs)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // The missing table is a marker: the stored version still equals the program's, so an upgrade
    // that ran anyway would show by creating it again.
    ASSERT_EQ(db.Execute("DROP TABLE KXCurrency"), 0);

    QString error;
    // Having nothing to upgrade counts as success.
    EXPECT_TRUE(UpgradeCompanyIfOlder(db, &error)) << error.toStdString();
    EXPECT_TRUE(ProbeColumns(db, "KXCurrency").isEmpty());
}

TEST_P(SchemaUpgradeTest, NewerVersionIsLeftAlone)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const int newer = CompanySchema().version + 1;
    ASSERT_EQ(db.Execute("DROP TABLE KXCurrency"), 0);
    ASSERT_EQ(db.Execute("UPDATE SchemaVersion SET Version = ?", {newer}), 1);

    QString error;
    // Calls the schema change itself instead of the upgrade check, so the refusal of a newer
    // company is shown to lie in ApplyCompanySchema too. Its message has to name the version
    // found.
    EXPECT_FALSE(ApplyCompanySchema(db, &error));
    EXPECT_TRUE(error.contains(QString::number(newer))) << error.toStdString();
    EXPECT_TRUE(ProbeColumns(db, "KXCurrency").isEmpty());
    EXPECT_EQ(StoredSchemaVersion(db), newer);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
