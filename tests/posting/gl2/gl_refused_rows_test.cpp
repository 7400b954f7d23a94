// A row by accounting group that the database refuses fails the document: its old
// voucher stays whole and the run says why.

#include "gl2_fixture.h"
#include "support/refused_writes.h"

namespace gl2test {
namespace {

using RefusedRowsTest = Gl2Fixture;

// The first post leaves a good voucher, then inserts into KXTransSub are refused and the document
// is posted again. No line of the new voucher can be written, so the post must fail as a whole,
// and anything it had already removed must come back.
TEST_P(RefusedRowsTest, RefusedGroupRowKeepsTheOldVoucher)
{
    struct RefusedCase {
        const char* name;
        int index;
        const char* table;
        const char* lineTable;
        // One line with an item that has a group; the adjustment also needs AdjMark 1 for
        // Condition 4 to write.
        QVariantMap line;
        int condition;  // a Condition that writes only group rows
    };
    const RefusedCase cases[] = {
        {"StockIssue", 13, "KXStkIssue", "KXStkIssueSub", {{"ItemCode", "IT1"}, {"SumOfCost", 60}}, 3},
        {"StockAdjust", 34, "KXSTKAdjust", "KXSTKAdjustSub", {{"ItemCode", "IT1"}, {"Amount", 60}, {"AdjMark", 1}}, 4},
        {"StockRefund", 3, "KxStkRefund", "KxStkRefundSub", {{"ItemCode", "IT1"}, {"HomeAmount", 60}}, 8},
        {"APInvoice", 1, "KXAPInvoice", "KXAPINVOICESUB", {{"ItemCode", "IT1"}, {"HomeAmount", 60}}, 15},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString docNo = QStringLiteral("X-%1").arg(c.name);
        makeFormatWithContra(docNo, {{c.condition, 0, "x"}});
        makeDocument(c.table, docNo, docNo, {{"MyDescription", "before"}});
        makeLines(c.lineTable, docNo, {c.line});
        ASSERT_EQ(post(c.index, docNo).posted, 1);
        const QMap<QString, double> before = netByAccount(docNo);
        // An empty map here would make the comparison after the refused post prove nothing.
        ASSERT_EQ(before.size(), 1);

        ASSERT_TRUE(testdb::RefuseWrites(db(), "KXTransSub", "INSERT"));
        const CGLPostResult result = post(c.index, docNo);
        // Writes are allowed again before the checks, since the next case's first post needs them.
        testdb::AllowWrites(db(), "KXTransSub", "INSERT");
        EXPECT_EQ(result.posted, 0);
        EXPECT_EQ(result.failed, 1);
        EXPECT_FALSE(result.firstError.isEmpty());
        EXPECT_FALSE(result.lastHeaderWritten);
        EXPECT_EQ(netByAccount(docNo), before);
        EXPECT_EQ(header(docNo).count, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RefusedRowsTest, ::testing::ValuesIn(testdb::engines()), EngineName);

}  // namespace
}  // namespace gl2test
