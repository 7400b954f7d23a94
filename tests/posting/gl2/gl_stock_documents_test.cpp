// Stock issues, their returns, finished goods and stock adjustments: the document's cost
// on the format line's account, one row per accounting group on the group's account, the
// header total counted once, the adjustment marks, and a dry run that writes nothing.

#include "gl2_fixture.h"

namespace gl2test {
namespace {

// Posts stock documents from a table of cases and compares the net amount per account, so both
// sides of the voucher are checked at once. A case gives the document, its lines and its format;
// each test makes the format, the document and the lines, then posts. The document number also
// serves as the format code. One test posts twice to prove replacement, and the other posts once
// and then runs dry to prove that the voucher is left alone. The case table is shared and
// constant, so extra columns go into a copy.
struct StockCase {
    const char* name;
    int index;
    const char* table;
    const char* lineTable;
    QList<QVariantMap> lines;
    QVariantMap columns;
    QList<FormatLine> format;
    QMap<QString, double> expected;  // account -> debit minus credit
    // Sum of the debit rows: for the adjustment 40 + 25 + 40 + 25 = 130.
    double headerAmount;
};

const QList<StockCase>& StockCases()
{
    // In the first case 60 + 15 on IT1 merge into one I-AG1 amount of 75, and the cancelled 99 is
    // left out, so A1 gets 105. In the adjustment, mark 1 moves 40 from I-AG1 to K-AG1 and mark 0
    // moves 25 from K-AG2 to I-AG2, while Conditions 1 and 2 take SumAmount2 and SumAmount.
    // Condition 7 of the issue return is expected to add no row.
    static const QList<StockCase> cases{
        {"IssueCostAgainstStock",
         13,
         "KXStkIssue",
         "KXStkIssueSub",
         {{{"ItemCode", "IT1"}, {"SumOfCost", 60}},
          {{"ItemCode", "IT1"}, {"SumOfCost", 15}},
          {{"ItemCode", "IT2"}, {"SumOfCost", 30}},
          {{"ItemCode", "IT2"}, {"SumOfCost", 99}, {"TransState", 1}}},
         {},
         {{1, 0, "A1", "FD"}, {3, 1, "x", "FD"}},
         {{"A1", 105}, {"I-AG1", -75}, {"I-AG2", -30}},
         105},
        {"IssueReturnStockAgainstCost",
         26,
         "KXStkIssueRet",
         "KXStkIssRetSub",
         {{{"ItemCode", "IT1"}, {"SumOfCost", 60}}, {{"ItemCode", "IT2"}, {"SumOfCost", 30}}},
         {},
         {{3, 0, "x"}, {2, 1, "x"}, {7, 0, "A7"}},
         {{"I-AG1", 60}, {"I-AG2", 30}, {"K-AG1", -60}, {"K-AG2", -30}},
         90},
        {"FinishedGoodsUseAmount",
         27,
         "KXFinishGoods",
         "KXFINISHGOODSSUB",
         {{{"ItemCode", "IT1"}, {"Amount", 70}}, {{"ItemCode", "IT2"}, {"Amount", 20}}},
         {},
         {{3, 0, "x"}, {1, 1, "A1", "FD"}},
         {{"I-AG1", 70}, {"I-AG2", 20}, {"A1", -90}},
         90},
        {"AdjustmentRoutesByMark",
         34,
         "KXSTKAdjust",
         "KXSTKAdjustSub",
         {{{"ItemCode", "IT1"}, {"Amount", 40}, {"AdjMark", 1}}, {{"ItemCode", "IT2"}, {"Amount", 25}, {"AdjMark", 0}}},
         {{"SumAmount", 25}, {"SumAmount2", 40}},
         {{3, 0, "x"},
          {4, 1, "x"},
          {5, 1, "x"},
          {6, 0, "x"},
          {1, 0, "A1", "FD"},
          {2, 1, "A2", "FD"},
          {1, 1, "A1C"},
          {2, 0, "A2C"}},
         {{"K-AG1", 40},
          {"I-AG1", -40},
          {"K-AG2", -25},
          {"I-AG2", 25},
          {"A1", 40},
          {"A2", -25},
          {"A1C", -40},
          {"A2C", 25}},
         130},
    };
    return cases;
}

using StockDocumentsTest = Gl2Fixture;

TEST_P(StockDocumentsTest, ConditionsPostCostAndGroupRowsAndRepostingReplaces)
{
    for (const StockCase& c : StockCases()) {
        SCOPED_TRACE(c.name);
        const QString docNo = QStringLiteral("S-%1").arg(c.name);
        makeFormat(docNo, c.format);
        QVariantMap columns = c.columns;
        columns.insert("MyDescription", "stock note");
        makeDocument(c.table, docNo, docNo, columns);
        makeLines(c.lineTable, docNo, c.lines);
        for (int run = 0; run < 2; ++run) {
            const CGLPostResult result = post(c.index, docNo);
            EXPECT_EQ(result.posted, 1);
            EXPECT_TRUE(result.lastHeaderWritten);
            EXPECT_EQ(netByAccount(docNo), c.expected);
            const VoucherHeader head = header(docNo);
            EXPECT_EQ(head.count, 1);
            EXPECT_DOUBLE_EQ(head.amount, c.headerAmount);
            EXPECT_DOUBLE_EQ(head.fAmount, c.headerAmount);
            EXPECT_EQ(head.description, "stock note");
        }
        // Stock documents carry the format line's department, where the account keeps one.
        for (const VoucherLine& line : lines(docNo))
            EXPECT_EQ(line.departCode, line.account == "A1" ? "FD" : "") << line.account.toStdString();
    }
}

TEST_P(StockDocumentsTest, DryRunWritesNothingAndKeepsTheOldVoucher)
{
    for (const StockCase& c : StockCases()) {
        SCOPED_TRACE(c.name);
        const QString docNo = QStringLiteral("N-%1").arg(c.name);
        makeFormat(docNo, c.format);
        makeDocument(c.table, docNo, docNo, c.columns);
        makeLines(c.lineTable, docNo, c.lines);
        // A real post comes first, so the dry run has a voucher that it could damage.
        post(c.index, docNo);
        const size_t written = lines(docNo).size();
        const CGLPostResult dry = post(c.index, docNo, true);
        EXPECT_FALSE(dry.lastHeaderWritten);
        // The net amounts alone would not show extra rows that cancel out, so the line count is
        // compared too.
        EXPECT_EQ(lines(docNo).size(), written);
        EXPECT_EQ(header(docNo).count, 1);
        EXPECT_EQ(netByAccount(docNo), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockDocumentsTest, ::testing::ValuesIn(testdb::engines()), EngineName);

}  // namespace
}  // namespace gl2test
