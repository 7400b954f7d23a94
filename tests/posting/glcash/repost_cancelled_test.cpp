// Posting the sample's till returns again over a range that holds a cancelled one: every
// voucher balances, and the cancelled note's voucher keeps its cancel mark and reversal.

#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "posting/core/document_detail.h"
#include "posting/gl/gl_repost.h"
#include "support/sample_company_fixture.h"

namespace {

// Posts the sample company's till returns, cancels one of the resulting vouchers, then posts the
// same range twice more and compares that voucher with a snapshot. The selection's dates come from
// the notes themselves, and rows() turns query results into strings so that whole vouchers can be
// compared as lists. All runs share one database, so each step relies on what the step before it
// stored. This constant must agree with the literal Source = 7 in the queries.
constexpr int kReturnSource = 7;

class RepostCancelledTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        int decimals = 0;
        ASSERT_TRUE(app.companyConfig.Load(db(), decimals));
        CZRowset range(&db());
        // MIN and MAX over no rows still return one row, of nulls, so a successful Open does not
        // prove there are returns; the check that the date is valid does.
        ASSERT_TRUE(range.Open("SELECT MIN(DocDate) AS FirstDay, MAX(DocDate) AS LastDay FROM KXCreditNote WHERE IsPos = 1"));
        selection = {range.dateValue("FirstDay"), range.dateValue("LastDay"), QString(), QString()};
        ASSERT_TRUE(selection.DateFrom.isValid());
    }

    CZDataSource& db() { return app.MainDataSource; }

    // Gives one string per row with its cells joined by a bar. An empty result gives an empty
    // list, so a caller's value(0) then reads as empty text instead of failing.
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        CZRowset rs(&db());
        EXPECT_TRUE(rs.Open(sql, values));
        for (bool more = !rs.IsEOF(); more; more = rs.FetchRow()) {
            QStringList cells;
            for (int column = 0; column < rs.GetColumnCount(); ++column)
                cells << rs.value(column).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The header comes first, as in "H|1|500", which puts IsCancel in section 1 of the first
    // string. Lines are ordered by number so that two snapshots of an unchanged voucher compare
    // equal.
    QStringList voucherOf(const QString& docNo)
    {
        return rows("SELECT 'H', IsCancel, Amount FROM KXTrans WHERE DocNo = ? AND Source = 7", {docNo}) +
               rows("SELECT LineNumber, AccountCode, Debit, Credit FROM KXTransSub WHERE DocNo = ? AND Source = 7 "
                    "ORDER BY LineNumber",
                    {docNo});
    }

    // Declared before app so that it is destroyed after it: the data source inside app is gone
    // before the scratch database is.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRepostSelection selection;
};

TEST_P(RepostCancelledTest, ARepostLeavesACancelledReturnAsItStands)
{
    const CGLPostResult first = RepostReturns(db(), app.companyConfig, selection, false, nullptr);
    ASSERT_EQ(first.failed, 0) << first.firstError.toStdString();
    ASSERT_EQ(first.posted, 12);
    EXPECT_EQ(rows("SELECT t.DocNo FROM KXTrans t WHERE t.Source = 7 AND (ABS(t.Amount - (SELECT SUM(s.Debit) FROM "
                   "KXTransSub s WHERE s.DocNo = t.DocNo AND s.Source = 7)) > 0.005 OR ABS(t.Amount - (SELECT "
                   "SUM(s.Credit) FROM KXTransSub s WHERE s.DocNo = t.DocNo AND s.Source = 7)) > 0.005)"),
              QStringList{})
        << "every voucher's debits and credits equal its header";

    // The note is cancelled as the goods-return form cancels it: the note marked, the
    // voucher marked and reversed.
    const QString cancelled = rows("SELECT MIN(t.DocNo) FROM KXTrans t WHERE t.Source = 7").value(0);
    CDocumentDetail detail(&db());
    // Read before the cancel and kept, because the checks after each later run compare the note's
    // format with it.
    detail.GLFormatCode = rows("SELECT GLFormat FROM KXCreditNote WHERE DocNo = ?", {cancelled}).value(0);
    ASSERT_TRUE(detail.CancelGLVoucher(cancelled, kReturnSource)) << detail.LastError.toStdString();
    ASSERT_EQ(db().Execute("UPDATE KXCreditNote SET IsCancel = 1, BillBalance = 0 WHERE DocNo = ?", {cancelled}), 1);
    const QStringList cancelledVoucher = voucherOf(cancelled);
    // Without this check the comparisons below would also pass for a voucher that was never
    // cancelled.
    ASSERT_EQ(cancelledVoucher.value(0).section('|', 1, 1), "1");
    EXPECT_EQ(rows("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo = ? AND Source = 7", {cancelled})
                  .value(0)
                  .toDouble(),
              0.0);

    for (const bool forceFormat : {false, true}) {
        SCOPED_TRACE(forceFormat ? "with the format update" : "without the format update");
        const CGLPostResult again = RepostReturns(db(), app.companyConfig, selection, forceFormat, nullptr);
        EXPECT_EQ(again.failed, 0) << again.firstError.toStdString();
        // One note of the 12 is now cancelled, so 11 are expected. The count is checked only for
        // the run without the format update.
        if (!forceFormat)
            EXPECT_EQ(again.posted, first.posted - 1);
        EXPECT_EQ(voucherOf(cancelled), cancelledVoucher);
        EXPECT_EQ(rows("SELECT GLFormat FROM KXCreditNote WHERE DocNo = ?", {cancelled}).value(0),
                  detail.GLFormatCode);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RepostCancelledTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
