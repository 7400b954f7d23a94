#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "app/db_info_view.h"
#include "app/host_query.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

class SqlQueryViewTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return false;
        });
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_CANT_USE_SQLCOMMAND", "MSG_SQL_QUERY_FAILED %1", "SQLQUERY_EXPORT_FAILED %1"}));
        MAKE_COMPANY_OR_SKIP(m_scratch, app.MainDataSource);
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXSale",
                                       {{{"Code", "S01"}, {"userid", "ANN"}}, {{"Code", "S02"}, {"userid", "BOB"}}}));
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    int sales()
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open("SELECT COUNT(*) FROM KXSale"));
        return rows.GetFieldValueInt(1);
    }

    void run(CDBInfoView& view, const QString& query)
    {
        view.m_QueryText->setPlainText(query);
        view.OnRunQuery();
    }

    testsupport::TempWorkstation m_dir;
    testdb::Scratch m_scratch{GetParam()};
    CAppContext app;
    QStringList shown;
};

TEST_P(SqlQueryViewTest, RefusesWritesWithAMessageAndChangesNoRow)
{
    CDBInfoView view;
    run(view, "SELECT Code, userid FROM KXSale ORDER BY Code");
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"DROP TABLE KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"SELECT 1; DELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"-- clean up\nDELETE FROM KXSale", "MSG_CANT_USE_SQLCOMMAND"},
        {"WITH gone AS (SELECT 1) DELETE FROM KXSale", "MSG_SQL_QUERY_FAILED "},
        {"SELECT nothing FROM nowhere", "MSG_SQL_QUERY_FAILED "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        shown.clear();
        run(view, c.sql);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        if (QString(c.message).startsWith("MSG_SQL"))
            EXPECT_GT(shown[0].size(), QString(c.message).size()) << "the database's own words follow";
        EXPECT_EQ(view.m_ResultList->topLevelItemCount(), 0);
        EXPECT_EQ(view.m_ResultList->columnCount(), 0);
        EXPECT_EQ(sales(), 2);
    }
}

TEST_P(SqlQueryViewTest, ShowsEachResultWholeAndAlone)
{
    CDBInfoView view;
    run(view,
        "SELECT Code,\n       userid,\n       'x' AS mark\n  FROM KXSale\n -- the first sale first\n ORDER BY Code");
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(view.m_ResultList->columnCount(), 3);
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);
    EXPECT_EQ(view.m_ResultList->headerItem()->text(1).toLower(), "userid");
    EXPECT_EQ(view.m_ResultList->topLevelItem(1)->text(0), "S02");

    run(view, "SELECT userid FROM KXSale WHERE Code = 'S01'");
    ASSERT_EQ(view.m_ResultList->columnCount(), 1);
    EXPECT_EQ(view.m_ColumnCount, 1);
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 1);
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(0), "ANN");
    EXPECT_EQ(view.m_ResultList->topLevelItem(0)->text(1), "");
}

TEST_P(SqlQueryViewTest, CopiesAndExportsTheResult)
{
    CDBInfoView view;
    run(view, "SELECT Code, userid, 'Somchai, \"Mart\"' AS shop FROM KXSale ORDER BY Code");
    ASSERT_EQ(view.m_ResultList->topLevelItemCount(), 2);

    view.OnCopyToClipboard();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].toLower(), "code\tuserid\tshop");
    EXPECT_EQ(lines[1], "S01\tANN\tSomchai, \"Mart\"");

    const QString path = QDir(m_dir.path()).filePath("result.csv");
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    view.OnExportCsv();
    EXPECT_TRUE(shown.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toLower(), QByteArray("\xEF\xBB\xBF"
                                                   "code,userid,shop\r\n"
                                                   "s01,ann,\"somchai, \"\"mart\"\"\"\r\n"
                                                   "s02,bob,\"somchai, \"\"mart\"\"\"\r\n"));

    const QString blocked = QDir(m_dir.path()).filePath("no-such-folder/result.csv");
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return blocked; };
    view.OnExportCsv();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("SQLQUERY_EXPORT_FAILED ")) << shown[0].toStdString();
}

// Queries stored in reports and forms run on the same connection: they read, and
// nothing they try to write stays.
TEST_P(SqlQueryViewTest, TheHostSqlKeyCannotWrite)
{
    const HostQuery query(app);
    EXPECT_EQ(query.Query("sql", "SELECT COUNT(*) FROM KXSale"), "2");
    for (const char* write : {"WITH x AS (SELECT 1) DELETE FROM KXSale", "DELETE FROM KXSale",
                              "SELECT 1; UPDATE KXSale SET userid = 'X'", "/* */ UPDATE KXSale SET userid = 'X'"}) {
        EXPECT_EQ(query.Query("sql", write), "") << write;
        EXPECT_EQ(sales(), 2) << write;
    }
    if (GetParam() == DbEngine::PostgreSQL) {
        ASSERT_GE(app.MainDataSource.Execute("CREATE SEQUENCE bill_numbers"), 0);
        EXPECT_EQ(query.Query("sql", "SELECT setval('bill_numbers', 500)"), "");
        CZRowset sequence(&app.MainDataSource);
        ASSERT_TRUE(sequence.Open("SELECT nextval('bill_numbers')"));
        EXPECT_EQ(sequence.GetFieldValueInt(1), 1);
    }
    CZRowset rows(&app.MainDataSource);
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM KXSale WHERE userid = 'X'"));
    EXPECT_EQ(rows.GetFieldValueInt(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SqlQueryViewTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
