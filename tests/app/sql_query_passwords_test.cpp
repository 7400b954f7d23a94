// The SQL query view on a company whose staff have sale passwords: a statement that would
// read them is refused before it runs; one naming the other columns runs.

#include <gtest/gtest.h>

#include "app/sql_query.h"
#include "framework/core/app_context.h"
#include "platform/tool/password_hash.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

class SqlQueryPasswords : public ::testing::TestWithParam<DbEngine> {};

TEST_P(SqlQueryPasswords, AStatementReadingPasswordsIsRefusedBeforeItRuns)
{
    testdb::Scratch scratch(GetParam());
    CAppContext app;
    MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_SQL_READS_PASSWORDS %1"}));
    const QString hash = HashPassword("1234");
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXSale", {{{"Code", "K01"}, {"PWord", hash}}}));

    for (const char* statement : {"SELECT * FROM KXSale", "SELECT Code, PWord FROM KXSale"}) {
        SCOPED_TRACE(statement);
        const SqlQueryResult refused = RunSqlQuery(app, statement);
        EXPECT_FALSE(refused.ran());
        EXPECT_TRUE(refused.message.startsWith("MSG_SQL_READS_PASSWORDS ")) << refused.message.toStdString();
        EXPECT_TRUE(refused.rows.isEmpty());
    }
    const SqlQueryResult named = RunSqlQuery(app, "SELECT Code FROM KXSale");
    ASSERT_TRUE(named.ran()) << named.message.toStdString();
    EXPECT_EQ(named.rows, QList<QStringList>{QStringList{"K01"}});
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryPasswords, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
