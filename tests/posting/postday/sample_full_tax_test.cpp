/*
 * Posts three successive days of the sample company's till T3 and sums what reached the ledger.
 * The days go through one database in order, so later totals include earlier days: the difference
 * accounts are read after two days, the posting marks after all three.
 */
#include <gtest/gtest.h>

#include "app/sample/sample_company.h"
#include "post_fixture.h"
#include "posting/core/post_pos_gl.h"
#include "support/sample_company_fixture.h"

namespace {

// The sample company's full-tax-invoice till T3 posts its days as they were made.
class SampleFullTaxTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        // Answers No to whatever is asked, so an unbalanced bill would show up in the skipped
        // count instead of being posted.
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return false;
        });
    }
    // The recorder holds this fixture's address, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { SetMessageRecorder({}); }

    CPosPostCounts post(const QDate& day)
    {
        CPostPosGL posting(app.MainDataSource);
        EXPECT_TRUE(posting.LoadFormatLines());
        posting.Day = day;
        posting.MachineNo = QStringLiteral("T3");
        return posting.PostBills({});
    }

    double sum(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        // -999 stands for a failed query or an empty result, which a 0 would hide in the balance
        // check.
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValueDouble(1, 2) : -999;
    }

    // Declared before app and therefore destroyed after it, once app's data source is gone.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
};

TEST_P(SampleFullTaxTest, TillT3PostsBalancedVouchersAndStopsAtTheLineWithoutCost)
{
    ASSERT_EQ(app.companyConfig.InventoryMethod, 1);
    // First day: four bills, the third cancelled and reversed.
    const CPosPostCounts first = post(QDate(2026, 12, 8));
    EXPECT_EQ(first.posted, 4);
    EXPECT_EQ(first.skipped, 0) << messages.join('|').toStdString();
    EXPECT_EQ(sum("SELECT COUNT(*) FROM KXTrans WHERE DocNo LIKE '%-C' AND Source = -1"), 1);
    // Second day: the quarter-baht roundings land on the difference accounts.
    const CPosPostCounts second = post(QDate(2026, 12, 9));
    EXPECT_EQ(second.posted, 4);
    EXPECT_EQ(second.skipped, 0) << messages.join('|').toStdString();
    EXPECT_DOUBLE_EQ(sum("SELECT SUM(Credit) FROM KXTransSub WHERE AccountCode = '4122' AND Source = -1"), 0.25);
    EXPECT_DOUBLE_EQ(sum("SELECT SUM(Debit) FROM KXTransSub WHERE AccountCode = '5103' AND Source = -1"), 0.25);
    EXPECT_DOUBLE_EQ(sum("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE Source = -1"), 0.0);
    // Third day: a line the stock processor has not costed stops the day.
    EXPECT_TRUE(post(QDate(2026, 12, 10)).stopped);
    // Four bills from each of the first two days; the stopped third day adds none.
    EXPECT_EQ(sum("SELECT COUNT(*) FROM KXArInvoice WHERE MachineNo = 'T3' AND IsPostGL = 1"), 8);
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleFullTaxTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
