// The SQL query view on a company whose staff have sale passwords: a statement that would
// read them is refused before it runs; one naming the other columns runs.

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
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MSG_SQL_READS_PASSWORDS %1"}));
    const QString hash = HashPassword("1234");
    ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXSale", {{{"Code", "K01"}, {"PWord", hash}}}));

    CSqlQueryRun run(app);
    QString message;
    QObject::connect(&run, &CSqlQueryRun::finished, [&message](const QString& said) { message = said; });
    const auto runToEnd = [&](const char* statement) {
        message = QStringLiteral("(not finished)");
        EXPECT_TRUE(run.Start(statement));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !run.isRunning(); }, 20000));
        QCoreApplication::processEvents();
    };
    for (const char* statement : {"SELECT * FROM KXSale", "SELECT Code, PWord FROM KXSale"}) {
        SCOPED_TRACE(statement);
        runToEnd(statement);
        EXPECT_TRUE(message.startsWith("MSG_SQL_READS_PASSWORDS ")) << message.toStdString();
        EXPECT_TRUE(run.result().rows.isEmpty());
    }
    runToEnd("SELECT Code FROM KXSale");
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(run.result().rows, QList<QStringList>{QStringList{"K01"}});
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryPasswords, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
