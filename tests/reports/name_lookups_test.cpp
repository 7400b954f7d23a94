// Names read once per table per run give the answers of the one-value readers.
#include <gtest/gtest.h>

#include "framework/company_app_fixture.h"
#include "framework/core/lookup_helpers.h"
#include "reports/core/name_lookups.h"

namespace {

// Checks two ways of finding a name by its code. The database tests seed two items and a customer,
// then compare CNameLookups with GetItemName and GetArName under both name settings, counting the
// statements it runs. The plain test at the end fills CNameTable by hand, needing no database, to
// pin how it treats letter case, repeated codes and empty codes.
class NameLookupsTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // B2 has no Name2, so name setting 1 also covers an item whose chosen name is missing.
        insert("KXItem", {{{"Code", "A'1"}, {"Name1", "ข้าว"}, {"Name2", "Rice"}}, {{"Code", "B2"}, {"Name1", "เกลือ"}}});
        insert("KXAr", {{{"Code", "O'Neil"}, {"Name1", "โอนีล"}, {"Name2", "O'Neil Ltd"}}});
    }
};

TEST_P(NameLookupsTest, AnswersAsTheOneValueReadersWithOneQueryPerTable)
{
    const QStringList codes{"A'1", "a'1", "B2", "b2", "", "NONE", "O'Neil", "o'neil", "x' OR '1'='1"};
    for (int nameSetting : {0, 1}) {
        app.companyConfig.DefaultItemName = nameSetting;
        app.companyConfig.DefaultArName = nameSetting;
        CNameLookups names(app.MainDataSource);
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString() + " with name setting " + std::to_string(nameSetting));
            EXPECT_EQ(names.Name(ItemNameLookup(), code).toString(), GetItemName(code));
            EXPECT_EQ(names.Name(ArNameLookup(), code).toString(), GetArName(code));
        }
        // Nine codes asked of two tables make 18 calls, yet one statement per table, misses
        // included.
        EXPECT_EQ(names.QueriesRun(), 2);
    }
    // The loop leaves the setting at 1, under which a'1 would answer "Rice".
    app.companyConfig.DefaultItemName = 0;
    CNameLookups names(app.MainDataSource);
    EXPECT_EQ(names.Name(ItemNameLookup(), u"a'1").toString(), "ข้าว");
    EXPECT_TRUE(names.Name({"KXItem", "Code", "NoSuchColumn"}, u"A'1").isEmpty());
    EXPECT_TRUE(names.Name({"NoSuchTable", "Code", "Name1"}, u"A'1").isEmpty());
    EXPECT_EQ(names.QueriesRun(), 1);  // names outside the schema never reach a statement
}

INSTANTIATE_ON_ENGINES(NameLookupsTest);

TEST(NameTableTest, FindsCodesAsTheirColumnComparesThemAndKeepsTheFirstName)
{
    CNameTable folded(true);
    CNameTable exact(false);
    for (CNameTable* table : {&folded, &exact}) {
        table->Add(u"A'1", u"ข้าว");
        // Folded, this repeats A'1 and the first name stays; exact, it is an entry of its own.
        table->Add(u"a'1", u"second row");
        table->Add(u"", u"no code");
        // Enough codes to grow the table well past its first size.
        for (int i = 0; i < 1000; ++i)
            table->Add(QStringLiteral("C%1").arg(i), QStringLiteral("name %1").arg(i));
    }
    // C1000 is one past the last code added, and "A'1 " shows that a trailing space is not
    // trimmed.
    const struct {
        const CNameTable& table;
        QString code;
        QString name;
    } cases[] = {
        {folded, "A'1", "ข้าว"},  {folded, "a'1", "ข้าว"}, {exact, "A'1", "ข้าว"},        {exact, "a'1", "second row"},
        {folded, "", ""},        {exact, "", ""},        {folded, "c999", "name 999"}, {exact, "c999", ""},
        {exact, "C0", "name 0"}, {folded, "C1000", ""},  {folded, "A'1 ", ""},         {folded, "ข้าว", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(c.table.Name(c.code).toString(), c.name);
    }
    EXPECT_TRUE(CNameTable().Name(u"A'1").isEmpty());
}

}  // namespace
