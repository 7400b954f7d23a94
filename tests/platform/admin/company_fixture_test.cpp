// The test fixture's row helper: names checked against the schema, values bound, all
// rows of a call stored together or not at all.

#include <gtest/gtest.h>

#include "support/company_fixture.h"

namespace {

class CompanyFixtureTest : public ::testing::TestWithParam<DbEngine> {};

int rowCount(CZDataSource& db, const QString& table)
{
    CZRowset rows(&db);
    rows.Open(QString("SELECT COUNT(*) FROM %1").arg(table));
    return rows.GetFieldValueInt(1);
}

TEST_P(CompanyFixtureTest, StoresBoundValuesUnderTheSchemaNames)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // Any letter case names the column; "Condition" needs no quotes on either engine.
    ASSERT_TRUE(testdb::insertRows(db, "kxglformatsub",
                                   {{{"code", "POS"}, {"LINENUMBER", 1}, {"Condition", 14}},
                                    {{"Code", "POS"}, {"LineNumber", 2}, {"AccountCode", "O'Neil; --"}}}));
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT Condition, AccountCode FROM KXGLFormatSub ORDER BY LineNumber"));
    ASSERT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(rows.GetFieldValueInt("Condition"), 14);
    rows.FetchRow();
    EXPECT_EQ(rows.GetFieldValue("AccountCode"), "O'Neil; --");
}

TEST_P(CompanyFixtureTest, StoresNothingWhenANameOrARowIsRefused)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    QString why;
    EXPECT_FALSE(testdb::insertRows(db, "KXItems", {{{"Code", "A"}}}, &why));
    EXPECT_TRUE(why.contains("KXItems"));
    EXPECT_FALSE(testdb::insertRows(db, "KXItem", {{{"Code", "A"}}, {{"Code", "B"}, {"Colour", "red"}}}, &why));
    EXPECT_TRUE(why.contains("Colour"));
    // The second row breaks the unique code: the first is not kept either.
    EXPECT_FALSE(testdb::insertRows(db, "KXItem", {{{"Code", "A"}}, {{"Code", "a"}}}, &why));
    EXPECT_EQ(rowCount(db, "KXItem"), 0);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CompanyFixtureTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
