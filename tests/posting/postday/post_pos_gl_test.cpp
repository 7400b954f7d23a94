/*
 * Posts one day of a till's bills to the ledger, each with its own voucher, and reads vouchers,
 * marks and log rows back from the database. SetUp stores the shared bills; a test then stores a
 * voucher format, adds bills of its own if it needs them, and calls post, which loads that format
 * before posting. Hooks handed to post let a test watch the run, change data between bills or stop
 * it. Texts shown to the user collect in messages, and answer is the reply to a question.
 */
#include <gtest/gtest.h>

#include "post_fixture.h"
#include "posting/core/post_pos_gl.h"
#include "support/refused_writes.h"

using postday::BillRow;
using postday::LineRow;

namespace {

// One day of till T3, which issues full tax invoices, and a bill of another till that
// must stay untouched.
const std::vector<BillRow> kBills = {
    {"F001", "T3", 3, 0, 100, 7, 107, 93, 0},      {"F002", "T3", 3, 1, 50, 3.5, 53.5, 0, 0},  // cancelled
    {"F003", "T3", 3, 0, 100, 7, 107.25, 0, 0.25}, {"F004", "T3", 3, 0, 100, 7, 106.75, 0, -0.25},
    {"F901", "T1", 3, 0, 100, 7, 107, 0, 0},
};
// Bill, item, sale amount and cost. A bill's costs are summed for its voucher: F001 has 36 + 24 =
// 60, debited to 5101 and credited to 1201.
const std::vector<LineRow> kLines = {
    {"F001", "A", 60, 36},  {"F001", "B", 40, 24},  {"F002", "A", 50, 30},
    {"F003", "A", 100, 60}, {"F004", "B", 100, 50}, {"F901", "A", 100, 60},
};

class PostPosGLTest : public PostDayTest {
protected:
    void SetUp() override
    {
        PostDayTest::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so it has to be
        // looked for here before the inserts use the database.
        if (HasFatalFailure() || IsSkipped())
            return;
        insertBills(kBills, kLines);
    }

    // Makes a new posting object for each run, so a second run knows of the first only through the
    // database. The description lands in the vouchers' MyDescription, which shows which run wrote
    // them.
    CPosPostCounts post(const QString& description = QStringLiteral("day"), CPosPostHooks hooks = {})
    {
        CPostPosGL posting(app.MainDataSource);
        EXPECT_TRUE(posting.LoadFormatLines());
        posting.Day = postday::kDay;
        posting.MachineNo = QStringLiteral("T3");
        posting.Description = description;
        return posting.OnPostGL(hooks);
    }
};

TEST_P(PostPosGLTest, EachBillGetsOneVoucherOnEveryRun)
{
    insertFormat("POSCS", 1);
    // Line numbers are the positions of the listed lines: the line without an account
    // takes none. Conditions 14 and 15 carry the rounding difference on their side.
    const struct {
        const char* docNo;
        QStringList rows;
        // The voucher's total on one side, cost included: F001 has 107 + 60 = 167.00, F004 has
        // 106.75 + 50 + 0.25 = 157.00.
        const char* amount;
    } cases[] = {
        {"F001",
         {"0 1101 107.00/0.00", "1 5101 60.00/0.00", "3 4101 0.00/100.00", "4 2102 0.00/7.00", "5 1201 0.00/60.00"},
         "167.00"},
        {"F003",
         {"0 1101 107.25/0.00", "1 5101 60.00/0.00", "3 4101 0.00/100.00", "4 2102 0.00/7.00", "5 1201 0.00/60.00",
          "6 4122 0.00/0.25"},
         "167.25"},
        {"F004",
         {"0 1101 106.75/0.00", "1 5101 50.00/0.00", "2 5103 0.25/0.00", "3 4101 0.00/100.00", "4 2102 0.00/7.00",
          "5 1201 0.00/50.00"},
         "157.00"},
    };
    for (int run = 1; run <= 2; ++run) {
        // Posted again, a bill already marked is not written: every write of a sale refused.
        if (run == 2)
            ASSERT_TRUE(testdb::RefuseWrites(app.MainDataSource, "KXArInvoice", "UPDATE"));
        const CPosPostCounts counts = post();
        // F002 counts too, as a cancelled bill is posted together with its reversal; F901 belongs
        // to T1 and does not.
        EXPECT_EQ(counts.posted, 4) << "run " << run;
        EXPECT_EQ(counts.skipped + counts.failed, 0);
        for (const auto& c : cases) {
            EXPECT_EQ(voucherRows(c.docNo), c.rows) << c.docNo << " run " << run;
            // Still one header after the second run: the new voucher takes the place of the old
            // one under the same number.
            EXPECT_EQ(
                count("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND BookCode = 'SJ' AND Source = -1", {c.docNo}),
                1);
            EXPECT_EQ(text("SELECT Amount FROM KXTrans WHERE DocNo = ?", {c.docNo}), c.amount);
            EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = ?", {c.docNo}), "1");
        }
    }
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F901'"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans WHERE DocNo = 'F901'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 32929"), 2);
    EXPECT_TRUE(messages.contains("MESS_POST_GL_COMPLETE\nMESS_POST_GL_COUNTS 4 0 0"))
        << messages.join('|').toStdString();
}

TEST_P(PostPosGLTest, CancelledBillNetsToNothingAndNoOtherBillIsReversed)
{
    insertFormat("POSCS", 1);
    post();
    post();
    // Rows 1 and 5 are absent: F002 has a cost of 30 in kLines, but a cancelled bill's voucher
    // leaves cost out. The reversal swaps the sides and numbers its 1101 row 100, which puts it
    // last.
    EXPECT_EQ(voucherRows("F002"), (QStringList{"0 1101 53.50/0.00", "3 4101 0.00/50.00", "4 2102 0.00/3.50"}));
    EXPECT_EQ(voucherRows("F002-C"), (QStringList{"3 4101 50.00/0.00", "4 2102 3.50/0.00", "100 1101 0.00/53.50"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans WHERE DocNo LIKE '%-C'"), 1);
    // Every account of the cancelled bill's two vouchers sums to nothing.
    CZRowset sums(&app.MainDataSource);
    ASSERT_TRUE(
        sums.Open("SELECT AccountCode, SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo IN ('F002', "
                  "'F002-C') GROUP BY AccountCode"));
    for (; !sums.IsEOF(); sums.FetchRow())
        EXPECT_DOUBLE_EQ(sums.GetFieldValueDouble(2, 2), 0.0) << sums.GetFieldValue(1).toStdString();
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F002'"), "1");
}

// With this format the sale is credited by item group: F001's item A puts 60 on 1201 and item B 40
// on 1202, together the 100 that the other format puts on 4101.
TEST_P(PostPosGLTest, ItemGroupRowsTakeTheLinesSideAndBalance)
{
    insertFormat("POSCS", 13);
    const CPosPostCounts counts = post();
    EXPECT_EQ(counts.posted, 4);
    EXPECT_EQ(counts.skipped, 0) << "a balanced bill asks nothing";
    for (const QString& question : messages)
        EXPECT_FALSE(question.contains("DEBIT_NETEQOUL_CERDIT_1"));
    // F001: group rows on each group's stock account instead of a row on 4101; their sum
    // is not written again.
    CZRowset rows(&app.MainDataSource);
    // 1201 also takes F001's cost credit, which is 60.00 as well, so IsConfirm = 1 is needed to
    // pick out the group row. An unwanted row on 4101 would raise the count to three.
    ASSERT_TRUE(
        rows.Open("SELECT AccountCode, Credit, FCredit, IsConfirm, DepartCode FROM KXTransSub "
                  "WHERE DocNo = 'F001' AND (AccountCode = '1202' OR AccountCode = '4101' OR "
                  "(AccountCode = '1201' AND IsConfirm = 1)) ORDER BY AccountCode"));
    ASSERT_EQ(rows.GetRecordCount(), 2);
    EXPECT_EQ(rows.GetFieldValue(1), "1201");
    EXPECT_EQ(rows.GetFieldValueDoubleSTR(2, 2), "60.00");
    EXPECT_EQ(rows.GetFieldValueDoubleSTR(3, 2), "60.00");
    EXPECT_EQ(rows.GetFieldValue(4), "1");
    EXPECT_TRUE(rows.isNull("DepartCode"));
    rows.FetchRow();
    EXPECT_EQ(rows.GetFieldValue(1), "1202");
    EXPECT_EQ(rows.GetFieldValueDoubleSTR(2, 2), "40.00");
    EXPECT_DOUBLE_EQ(amount("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo = 'F001'"), 0.0);
    EXPECT_EQ(text("SELECT Amount FROM KXTrans WHERE DocNo = 'F001'"), "167.00");
    // The cancelled bill's group rows are reversed too.
    EXPECT_DOUBLE_EQ(amount("SELECT SUM(Debit) - SUM(Credit) FROM KXTransSub WHERE DocNo IN ('F002', 'F002-C') "
                            "AND AccountCode = '1201'"),
                     0.0);
    // A net of zero could also come from rows that cancel at a wrong amount, so the amount is
    // checked too: 50 is the sale of item A, not its cost of 30.
    EXPECT_DOUBLE_EQ(amount("SELECT SUM(Credit) FROM KXTransSub WHERE DocNo = 'F002' AND AccountCode = '1201'"), 50.0);
}

TEST_P(PostPosGLTest, UnbalancedBillAnsweredNoIsSkippedAndKeepsItsMark)
{
    insertFormat("POSCS", 1);
    // The total of 50 falls 57 short of 100 + 7 and no rounding difference is given, so debit and
    // credit cannot agree.
    insertBills({{"F005", "T3", 3, 0, 100, 7, 50, 0, 0}}, {{"F005", "A", 100, 60}});
    // The question about the difference is answered No, which counts the bill as skipped, not
    // failed, and lets the run go on with the others.
    answer = false;
    const CPosPostCounts counts = post();
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(counts.posted, 4);
    EXPECT_TRUE(messages.contains("F005  DEBIT_NETEQOUL_CERDIT_1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans WHERE DocNo = 'F005'"), 0);
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F005'"), "0");
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F004'"), "1");
}

TEST_P(PostPosGLTest, LineWithoutCostListsItsBillAndPostsNothing)
{
    insertFormat("POSCS", 1);
    // The bill itself balances, 10 + 0.70 = 10.70, so the cost of -1 is what stops the run.
    insertBills({{"F006", "T3", 3, 0, 10, 0.7, 10.7, 0, 0}}, {{"F006", "C", 10, -1}});
    app.companyConfig.InventoryMethod = 1;
    QStringList listed;
    CPosPostHooks hooks;
    hooks.showList = [&listed](const QString& caption, const QString&, const QString&, const QString&,
                               const QStringList& rows) { listed << caption << rows; };
    const CPosPostCounts counts = post(QStringLiteral("day"), hooks);
    EXPECT_TRUE(counts.stopped);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], "POS_EMPTY_COST");
    EXPECT_TRUE(listed[1].startsWith("F006\t"));
    // F001 to F004 have their costs, yet none is posted: one line without cost holds back the
    // whole day, not just its own bill. The run still leaves its log row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 32929"), 1);
}

TEST_P(PostPosGLTest, CancelStopsTheRunBetweenBills)
{
    insertFormat("POSCS", 1);
    int done = 0;
    CPosPostHooks hooks;
    // Both hooks share done by reference, so it must outlive the run: step stores how many bills
    // are finished and cancelled reads it. The total is 3 because the cancelled F002 is not
    // counted among the bills in force.
    hooks.step = [&done](int bills, int total) {
        done = bills;
        EXPECT_EQ(total, 3);
    };
    hooks.cancelled = [&done] { return done == 1; };
    const CPosPostCounts counts = post(QStringLiteral("day"), hooks);
    EXPECT_TRUE(counts.cancelled);
    EXPECT_EQ(counts.posted, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 1);
}

// A bill is posted as it stands when its own transaction locks it: one cancelled after the
// run listed it, with the run stopped before the pass of cancelled bills, gets no voucher
// and no mark.
TEST_P(PostPosGLTest, BillCancelledSinceThePassBeganIsNotPostedInForce)
{
    insertFormat("POSCS", 1);
    int done = 0;
    CPosPostHooks hooks;
    hooks.step = [this, &done](int bills, int) {
        done = bills;
        if (bills == 1)
            ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'F003'"), 1);
    };
    // F003 counts as done although nothing is posted for it, so the run reaches 2 with a single
    // voucher, that of F001, and stops before F004.
    hooks.cancelled = [&done] { return done == 2; };
    const CPosPostCounts counts = post(QStringLiteral("day"), hooks);
    EXPECT_TRUE(counts.cancelled);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(counts.posted, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans WHERE DocNo LIKE 'F003%'"), 0);
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F003'"), "0");
}

TEST_P(PostPosGLTest, RefusedWriteRollsBackOnlyThatBill)
{
    insertFormat("POSCS", 1);
    // Leaves vouchers described as "first", so that a rollback in the loop has an earlier voucher
    // of F001 to bring back.
    ASSERT_EQ(post(QStringLiteral("first")).posted, 4);
    // F001 is written first: two deletes (its voucher and reversal), its header, its five
    // rows in one statement, its mark and the run's user-log row.
    const int writesOfFirstBill = 2 + 1 + 1 + 1 + 1;
    for (int write = 1; write <= writesOfFirstBill; ++write) {
        // Clears the marks set by the run before, and does so before the failure is armed, so that
        // this update is not counted among the posting's writes.
        ASSERT_GE(app.MainDataSource.Execute("UPDATE KXArInvoice SET IsPostGL = 0"), 0);
        const QString run = QStringLiteral("run %1").arg(write);
        app.MainDataSource.FailNthChange(write);
        const CPosPostCounts counts = post(run);
        EXPECT_TRUE(app.MainDataSource.ChangeFailureMet());
        EXPECT_EQ(counts.failed, 1) << "write " << write;
        EXPECT_EQ(counts.posted, 3);
        EXPECT_TRUE(counts.firstError.startsWith("F001")) << counts.firstError.toStdString();
        EXPECT_TRUE(messages.last().startsWith("MESS_POST_GL_NOT_COMPLETE\nMESS_POST_GL_COUNTS 3 0 1\nF001"))
            << "a run with a failure is not reported finished: " << messages.last().toStdString();
        // F001 fails in each run of the loop, so its voucher stays the one posted before it, while
        // F003 is written anew and carries the present run's description.
        EXPECT_EQ(text("SELECT MyDescription FROM KXTrans WHERE DocNo = 'F001'"), "first") << "write " << write;
        EXPECT_EQ(voucherRows("F001").size(), 5);
        EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F001'"), "0");
        EXPECT_EQ(text("SELECT MyDescription FROM KXTrans WHERE DocNo = 'F003'"), run);
        EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F003'"), "1");
    }
    // One log row a run, however its first bill fared.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 32929"), 1 + writesOfFirstBill);
}

INSTANTIATE_TEST_SUITE_P(Engines, PostPosGLTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
