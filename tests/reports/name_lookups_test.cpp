// Names read once per table per run give the answers of the one-value readers.
#include <gtest/gtest.h>

#include "framework/company_app_fixture.h"
#include "framework/core/lookup_helpers.h"
#include "reports/core/name_lookups.h"

namespace {

class NameLookupsTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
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
            EXPECT_EQ(names.Name(ItemNameLookup(), code), GetItemName(code));
            EXPECT_EQ(names.Name(ArNameLookup(), code), GetArName(code));
        }
        EXPECT_EQ(names.QueriesRun(), 2);
    }
    app.companyConfig.DefaultItemName = 0;
    CNameLookups names(app.MainDataSource);
    EXPECT_EQ(names.Name(ItemNameLookup(), "a'1"), "ข้าว");
    EXPECT_EQ(names.Name({"KXItem", "Code", "NoSuchColumn"}, "A'1"), "");
    EXPECT_EQ(names.Name({"NoSuchTable", "Code", "Name1"}, "A'1"), "");
    EXPECT_EQ(names.QueriesRun(), 1);  // names outside the schema never reach a statement
}

INSTANTIATE_ON_ENGINES(NameLookupsTest);

}  // namespace
