// The SQL query view on a company whose staff have sale passwords: a statement that would
// read them is refused before it runs, as the engine reads it; one naming the other
// columns runs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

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
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(
        app.texts, {"MSG_SQL_READS_PASSWORDS %1", "MSG_SQL_QUERY_OUTSIDE %1", "MSG_SQL_QUERY_FORBIDDEN %1",
                    "MSG_SQL_QUERY_FAILED %1", "MSG_CANT_USE_SQLCOMMAND"}));
    const QString hash = HashPassword("1234");
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXSale", {{{"Code", "K01"}, {"PWord", hash}}}));

    if (GetParam() == DbEngine::PostgreSQL)
        ASSERT_GE(app.MainDataSource.Execute("ANALYZE KXSale"), 0);

    CSqlQueryRun run(app);
    QString message;
    QObject::connect(&run, &CSqlQueryRun::finished, [&message](const QString& said) { message = said; });
    const auto runToEnd = [&](const char* statement) {
        message = QStringLiteral("(not finished)");
        EXPECT_TRUE(run.Start(statement));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run.isRunning(); }, 10 * 60 * 1000));  // no run comes near it
        QCoreApplication::processEvents();
    };
    // Every way to read a hash is refused, however it is spelt; the hash never shows.
    for (const char* statement : {
             "SELECT * FROM KXSale",
             "SELECT Code, PWord FROM KXSale",
             "SELECT \"cpword\" AS x FROM KXSale",
             "SELECT [PWORD] FROM kxsale",
             "SELECT Code FROM KXSale WHERE PWord LIKE '%'",
             "SELECT k.* FROM KXSale k",
             "SELECT x.code FROM (SELECT * FROM KXSale) x",
             "SELECT row_to_json(k) FROM KXSale k",
             "SELECT s::text FROM KXSale AS s",
             "SELECT KXSale FROM KXSale",
             "SELECT f FROM KXSale t(a, b, c, d, e, f)",
             "SELECT rolpassword FROM pg_authid",
             "SELECT * FROM pg_shadow",
             "SELECT query_to_xml('select * from kx' || 'sale', true, false, '')",
             "SELECT table_to_xml('kxsale', true, false, '')",
             "SELECT database_to_xml(true, false, '')",
             "SELECT U&\"\\0070word\" FROM KXSale",
             "SELECT * FROM ts_stat('SELECT to_tsvector(''simple'', PWord) FROM KXSale')",
             "SELECT most_common_vals::text FROM pg_stats WHERE attname = 'pword'",
         }) {
        SCOPED_TRACE(statement);
        runToEnd(statement);
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(run.result().rows.isEmpty());
    }
    // The columns it names are read, in any letter case.
    runToEnd("SELECT Code FROM KXSale");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(run.result().rows, QList<QStringList>{QStringList{"K01"}});
    runToEnd("select s.code, s.name from kxsale as s where s.code = 'K01'\n -- the first\n");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(run.result().rows.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryPasswords, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
