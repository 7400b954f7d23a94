/*
 * Runs HostQuery against a company database on each engine that testdb::engines() gives. The
 * fixture fills a CAppContext and a few table rows, the tests build a HostQuery over that context,
 * and the string answers are compared with what was put in. Some answers come from context fields,
 * others from rows picked by the context's user code or company name, so both sides have to agree.
 * The second test changes the context under a HostQuery already built and expects the new values
 * to count.
 */
#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/host_query.h"
#include "framework/core/app_context.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"

namespace {

const QString kQueriedCompany = QStringLiteral("Somchai's Mart");

class HostQueryTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        MAKE_COMPANY_OR_SKIP(m_scratch, m_app.MainDataSource);
        // The row is found by the name set in companyConfig below; the apostrophe in it would
        // break a statement that pasted the name in unescaped.
        ASSERT_TRUE(testdb::insertRows(m_app.MainDataSource, "KXConfigurations",
                                       {{{"CompanyName", kQueriedCompany}, {"IsNotEditdoc", "1"}}}));
        // Two sales of different users, so that the current sale has to be chosen by userid:
        // CASHIER1 gives S01, not merely the first or last row.
        ASSERT_TRUE(
            testdb::insertRows(m_app.MainDataSource, "KXSale",
                               {{{"Code", "S01"}, {"userid", "CASHIER1"}}, {{"Code", "S02"}, {"userid", "OTHER"}}}));
        m_app.companyConfig.CompanyName = kQueriedCompany;
        m_app.UserCode = QStringLiteral("CASHIER1");
        m_app.DecimalCount = 3;
        // Distinct values, so that an answer read from the wrong option shows.
        m_app.UserOptionFlags = {11, 0, 0, 0, 15, 16, 0, 0, 0, 0, 0, 0, 23, 0};
    }
    void TearDown() override { m_app.MainDataSource.Disconnect(); }

    // Members are destroyed in reverse order: the context first, then the scratch database, and
    // last the folder.
    testsupport::TempWorkstation m_dir;
    testdb::Scratch m_scratch{GetParam()};
    CAppContext m_app;
};

TEST_P(HostQueryTest, AnswersEveryKeyWithoutRegardToCase)
{
    const HostQuery query(m_app);
    const QString data = m_app.GetDataFolder();
    struct Case {
        const char* key;
        QString argument;
        QString answer;
    };
    // The order of the last rows matters: the count of 2 comes after both DELETE attempts and
    // shows that neither removed a sale.
    const Case cases[] = {
        {"GETCURRENT_USERID", {}, "CASHIER1"},
        {"kxs_get_currentuserid", {}, "CASHIER1"},
        {"GET_ISUSERGROUP", {}, "0"},
        {"KXS_GET_PROCESSSTYLE", {}, "1"},
        {"KXS_GET_MAXAFTERDECIMAL", {}, "3"},
        {"kxs_get_printreport", {}, "11"},
        {"KXS_GET_SHOWCOST", {}, "15"},
        {"KXS_GET_CHANGEREPORT", {}, "16"},
        {"KXS_GET_ISEXPORTREPORT", {}, "23"},
        {"KXS_GET_USERNOTEDIT_DOC", {}, "1"},
        {"KXS_GET_CURRENTSALE", {}, "S01"},
        {"KXS_GET_FONT_FILENAME", {}, QDir(data).filePath("saFont.dat")},
        {"NO_SUCH_KEY", {}, ""},
        // Only one read-only query runs; anything else answers empty and changes nothing.
        {"sql", "SELECT Code FROM KXSale WHERE userid LIKE 'OTH%'", "S02"},
        {"SQL", "  with s AS (SELECT Code FROM KXSale WHERE Code = 'S01') SELECT Code FROM s", "S01"},
        {"sql", "SELECT Code FROM KXSale WHERE Code = 'none'", ""},
        {"sql", "SELECT nothing FROM nowhere", ""},
        {"sql", "", ""},
        {"sql", "DELETE FROM KXSale", ""},
        {"sql", "SELECT 1; DELETE FROM KXSale", ""},
        {"sql", "UPDATE KXSale SET Code = 'X'", ""},
        {"sql", "SELECT COUNT(*) FROM KXSale", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(query.Query(QString::fromLatin1(c.key), c.argument), c.answer) << c.argument.toStdString();
    }
    EXPECT_EQ(query.PathQuery(QStringLiteral("PICTURE")), m_app.GetPictureFolder());
    EXPECT_EQ(query.PathQuery(QStringLiteral("data")), QString());
}

TEST_P(HostQueryTest, FallsBackWhenTheUserHasNothingOfTheirOwn)
{
    const HostQuery query(m_app);
    const QDir data(m_app.GetDataFolder());
    // An empty file is enough, because the answer depends on its being there under the user code
    // plus "Font.dat", not on its content.
    QFile own(data.filePath("CASHIER1Font.dat"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(query.Query(QStringLiteral("KXS_GET_FONT_FILENAME")), own.fileName());

    m_app.UserCode = QStringLiteral("NOBODY");
    m_app.companyConfig.CompanyName = QStringLiteral("Another shop");
    EXPECT_EQ(query.Query(QStringLiteral("KXS_GET_FONT_FILENAME")), data.filePath("saFont.dat"));
    EXPECT_EQ(query.Query(QStringLiteral("KXS_GET_CURRENTSALE")), QString());
    // No KXConfigurations row carries the new name, so the answer is 0 and not the 1 stored for
    // the first company.
    EXPECT_EQ(query.Query(QStringLiteral("KXS_GET_USERNOTEDIT_DOC")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, HostQueryTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
