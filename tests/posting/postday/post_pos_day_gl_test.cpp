/*
 * Runs the day posting against a seeded day of till T1 and checks the voucher, the tax rows, the
 * marks on the bills and the log. A posting object first loads the format, gets its day and till
 * and calculates the voucher; OnPostGL then writes that voucher or answers Changed, Refused,
 * Confirmed or Failed. The tests lead it into each of these outcomes and check what is left in the
 * database. One plain test at the end checks the number building without a database.
 */
#include <gtest/gtest.h>

#include <functional>

#include "post_fixture.h"
#include "posting/core/post_pos_day_gl.h"
#include "support/refused_writes.h"

using postday::BillRow;
using postday::LineRow;

namespace {

// Till T1's day: a till bill, a bill made into a full tax invoice, a cancelled bill, and
// a bill of a full-tax-invoice till, which the day posting leaves to the bill-by-bill one.
const std::vector<BillRow> kDayBills = {
    {"T1691210-0001", "T1", 1, 0, 100, 7, 107, 0, 0},
    {"T1691210-0002", "T1", 2, 0, 200, 14, 214, 0, 0},
    {"T1691210-0003", "T1", 1, 1, 50, 3.5, 53.5, 0, 0},
    {"F010", "T1", 3, 0, 500, 35, 535, 0, 0},
};
// Only bills 0001 and 0002 count for the day's voucher: cash 107 + 214 = 321, sales 300, VAT 21,
// cost 60 + 120 = 180.
const std::vector<LineRow> kDayLines = {
    {"T1691210-0001", "A", 100, 60},
    {"T1691210-0002", "B", 200, 120},
    {"T1691210-0003", "A", 50, 30},
    {"F010", "A", 500, 300},
};
// Buddhist-era year 2569: the voucher takes the till, "69", month and day.
const QString kVoucherNo = QStringLiteral("T1691210");

// Seeds the bills but no format, because the tests differ in the revenue condition: each must call
// insertFormat before it shows a voucher.
class PostPosDayGLTest : public PostDayTest {
protected:
    void SetUp() override
    {
        PostDayTest::SetUp();
        // Without this check the inserts would run after a base SetUp that failed or skipped the
        // test.
        if (HasFatalFailure() || IsSkipped())
            return;
        insertBills(kDayBills, kDayLines);
    }

    // Show for the day and till, as the button does.
    void show(CPostPosDayGL& posting, const QDate& day = postday::kDay)
    {
        // The order matters: the format lines, the day and the till must be set when
        // CalculateVoucher runs, and a day or till changed after it makes OnPostGL refuse.
        ASSERT_TRUE(posting.LoadFormatLines());
        posting.SaleDate = day;
        posting.MachineNo = QStringLiteral("T1");
        ASSERT_TRUE(posting.CalculateVoucher({}));
    }

    PosDayPostResult showAndPost(const QString& description = QStringLiteral("day"))
    {
        // A new object for each post, so no rows or edits are left over from an earlier Show.
        CPostPosDayGL posting(app.MainDataSource);
        show(posting);
        posting.Description = description;
        return posting.OnPostGL();
    }

    // The tax rows saved under one document number, as "tax number, before tax, tax, cancel flag,
    // description". The day's VAT row is found under the voucher number, a cancelled bill's row
    // under the bill's own.
    QStringList tax(const QString& docNo)
    {
        QStringList list;
        CZRowset rows(&app.MainDataSource);
        rows.Open(
            "SELECT TaxNo, BeforeTaxAmount, TaxAmount, IsCancel, ShortTaxDesc FROM KXOutputTax "
            "WHERE DocNo = ? AND Source = -1 AND SaveFrom = -1",
            {docNo});
        for (; !rows.IsEOF(); rows.FetchRow())
            list << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(rows.GetFieldValue(1), rows.GetFieldValueDoubleSTR(2, 2),
                             rows.GetFieldValueDoubleSTR(3, 2), rows.GetFieldValue(4), rows.GetFieldValue(5));
        return list;
    }
};

TEST_P(PostPosDayGLTest, PostingTwiceReplacesTheVoucherAndTaxRows)
{
    insertFormat("POS", 1);
    insert("TRmMachine", {{{"MachineNo", "T1"}, {"MachineCode", "POS-01"}}});
    for (int run = 1; run <= 2; ++run) {
        // Posted again, a bill already marked is not written: every write of a sale refused.
        if (run == 2)
            ASSERT_TRUE(testdb::RefuseWrites(app.MainDataSource, "KXArInvoice", "UPDATE"));
        EXPECT_EQ(showAndPost(QStringLiteral("run %1").arg(run)), PosDayPostResult::Posted);
        EXPECT_EQ(voucherRows(kVoucherNo),
                  (QStringList{"0 1101 321.00/0.00", "1 5101 180.00/0.00", "3 4101 0.00/300.00", "4 2102 0.00/21.00",
                               "5 1201 0.00/180.00"}))
            << "run " << run;
        // Still one header after the second run: the voucher is replaced, not added to.
        EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ?", {kVoucherNo}), 1);
        EXPECT_EQ(text("SELECT MyDescription FROM KXTrans WHERE DocNo = ?", {kVoucherNo}),
                  QStringLiteral("run %1").arg(run));
        EXPECT_EQ(text("SELECT Amount FROM KXTrans WHERE DocNo = ?", {kVoucherNo}), "501.00");
        // The bill range takes the cancelled bill too; the VAT row only the bill still
        // abbreviated: the full tax invoice (0002) stands in its own.
        EXPECT_EQ(tax(kVoucherNo), QStringList{"T1691210-0001-0003 100.00 7.00 0 POS-01"});
        // The cancelled bill's 50 and 3.50 are given as one amount of 53.50 with no tax.
        EXPECT_EQ(tax("T1691210-0003"), QStringList{"T1691210-0003 53.50 0.00 2 MESS_POS_1 T1691210-0003"});
    }
    EXPECT_EQ(text("SELECT DepartCode FROM KXTransSub WHERE DocNo = ? AND LineNumber = 0", {kVoucherNo}), "D01");
    // Bills 0001 and 0002; the cancelled bill and F010 stay unmarked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 2);
    EXPECT_EQ(text("SELECT IsPostGL FROM KXArInvoice WHERE DocNo = 'F010'"), "0");
    // One log row for each run, so the log grows while the voucher is replaced.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 10031"), 2);
    EXPECT_EQ(messages.count("MSG_POSTGL_COMPLETE"), 2);
}

// What a till or the back office does to the day between Show and Post: Post writes
// nothing and shows the voucher of the bills as they now stand; posted then, the voucher,
// the day's VAT row and the marks take the same bills.
TEST_P(PostPosDayGLTest, PostTakesTheBillsAsTheyStandWhenItLocksThem)
{
    insertFormat("POS", 1);
    insert("TRmMachine", {{{"MachineNo", "T1"}, {"MachineCode", "POS-01"}}});
    // The cases share one database and run in order: the second starts from the voucher, the marks
    // and the bill 0004 that the first leaves behind.
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList voucher;
        const char* vatRow;
        int marked;
    } cases[] = {
        {"a bill sold",
         [this] {
             // Adds to the day: cash 321 + 79.50 = 400.50, sales 374.30, VAT 26.20, cost 220. The
             // VAT row takes the abbreviated bills 0001 and 0004, so 174.30 and 12.20.
             insertBills({{"T1691210-0004", "T1", 1, 0, 74.3, 5.2, 79.5, 0, 0}}, {{"T1691210-0004", "B", 74.3, 40}});
         },
         {"0 1101 400.50/0.00", "1 5101 220.00/0.00", "3 4101 0.00/374.30", "4 2102 0.00/26.20",
          "5 1201 0.00/220.00"},
         "T1691210-0001-0004 174.30 12.20 0 POS-01",
         3},
        {"a bill cancelled",
         [this] {
             // The first case has marked this bill, so the mark is cleared along with the
             // cancelling. Without its 107 the cash is 293.50. The bill range still begins at
             // 0001, while the VAT row's amounts are those of 0004 alone.
             ASSERT_EQ(app.MainDataSource.Execute(
                           "UPDATE KXArInvoice SET IsCancel = 1, IsPostGL = 0 WHERE DocNo = 'T1691210-0001'"),
                       1);
             // The lines carry their own cancel flag and must follow the header, as insertBills
             // keeps them.
             ASSERT_EQ(app.MainDataSource.Execute(
                           "UPDATE KXArInvoiceSub SET IsCancel = 1 WHERE DocNo = 'T1691210-0001'"),
                       1);
         },
         {"0 1101 293.50/0.00", "1 5101 160.00/0.00", "3 4101 0.00/274.30", "4 2102 0.00/19.20",
          "5 1201 0.00/160.00"},
         "T1691210-0001-0004 74.30 5.20 0 POS-01",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty in the first case, where nothing is posted yet; in the second it is the first
        // case's voucher, which a Changed result must leave alone.
        const QStringList before = voucherRows(kVoucherNo);
        CPostPosDayGL posting(app.MainDataSource);
        show(posting);
        c.change();
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Changed);
        EXPECT_EQ(messages.last(), "MSG_POSTGL_DAY_CHANGED");
        EXPECT_EQ(voucherRows(kVoucherNo), before);
        // No Show in between: the Changed result has already put the new voucher into the same
        // object, so posting again is enough.
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Posted);
        EXPECT_EQ(voucherRows(kVoucherNo), c.voucher);
        EXPECT_EQ(tax(kVoucherNo), QStringList{QLatin1String(c.vatRow)});
        EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), c.marked);
    }
    // A post that did not stand is logged as well: one row a press of the button.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 10031"), 4);
}

TEST_P(PostPosDayGLTest, ItemGroupRowsLeaveFullTaxBillsOut)
{
    insertFormat("POS", 13);
    CPostPosDayGL posting(app.MainDataSource);
    show(posting);
    QStringList groups;
    // Condition 13 is one format line but gives a row for each item group, so the rows are picked
    // by condition and not by position.
    for (const CPosDayRow& row : posting.Rows)
        if (row.Condition == 13)
            groups << QStringLiteral("%1 %2").arg(row.AccountCode).arg(row.Credit);
    // F010's 500 of group AG01 belongs to the bill-by-bill posting.
    EXPECT_EQ(groups, (QStringList{"4101 100", "4102 200"}));
    // Splitting the revenue by group must not change its total, so the voucher still balances.
    EXPECT_DOUBLE_EQ(posting.RowsDebit(), posting.RowsCredit());
}

TEST_P(PostPosDayGLTest, ChecksRefuseBeforeAnythingIsWritten)
{
    insertFormat("POS", 1);
    // A day without bills: every amount is empty.
    {
        CPostPosDayGL posting(app.MainDataSource);
        // The bills are all dated kDay, so the next day has none.
        show(posting, postday::kDay.addDays(1));
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Refused);
        EXPECT_EQ(messages.last(), "DEBIT_CERDIT_ZERO");
    }
    // The date changed after Show: the lines are of another day.
    {
        CPostPosDayGL posting(app.MainDataSource);
        show(posting);
        // Only the field changes and CalculateVoucher does not run again, so the rows still belong
        // to kDay.
        posting.SaleDate = postday::kDay.addDays(1);
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Refused);
        EXPECT_EQ(messages.last(), "MSG_POSTGL_SHOW_AGAIN");
        // The day is put back so that the till is the one difference left.
        posting.SaleDate = postday::kDay;
        posting.MachineNo = QStringLiteral("T2");
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Refused);
        EXPECT_EQ(messages.last(), "MSG_POSTGL_SHOW_AGAIN");
    }
    // An edited amount that leaves the voucher unbalanced.
    {
        CPostPosDayGL posting(app.MainDataSource);
        show(posting);
        // Row 0 is the cash line: 322 makes the debit 502 against a credit of 501.
        posting.Rows[0].Debit += 1;
        EXPECT_EQ(posting.OnPostGL(), PosDayPostResult::Refused);
        EXPECT_EQ(messages.last(), "DEBIT_NETEQOUL_CERDIT");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXTrans"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXOutputTax"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 0);
    // A refused post leaves no log row either, unlike one that ends as Changed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXUserLogBook"), 0);
}

TEST_P(PostPosDayGLTest, ConfirmedVoucherIsNotReplaced)
{
    insertFormat("POS", 1);
    ASSERT_EQ(showAndPost(QStringLiteral("first")), PosDayPostResult::Posted);
    // Exactly one row must be touched, which also proves that the first post wrote one voucher.
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXTrans SET IsConfirm = 1"), 1);
    // The marks are cleared so that a second post that marked bills before it saw the confirmed
    // voucher would show in the count below.
    ASSERT_GE(app.MainDataSource.Execute("UPDATE KXArInvoice SET IsPostGL = 0"), 0);
    EXPECT_EQ(showAndPost(QStringLiteral("second")), PosDayPostResult::Confirmed);
    EXPECT_EQ(messages.last(), "MESS_POST_GL_ERROR");
    EXPECT_EQ(text("SELECT MyDescription FROM KXTrans WHERE DocNo = ?", {kVoucherNo}), "first");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 0);
    // The first post's rows: the day's VAT row and the cancelled bill's.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KXOutputTax"), 2);
}

TEST_P(PostPosDayGLTest, RefusedWriteLeavesThePostedDayAsItWas)
{
    insertFormat("POS", 1);
    ASSERT_EQ(showAndPost(QStringLiteral("first")), PosDayPostResult::Posted);
    // Bills already marked are not written again, so with the marks left on, refusing the UPDATE
    // of KXArInvoice would stop nothing and that case would not fail.
    ASSERT_GE(app.MainDataSource.Execute("UPDATE KXArInvoice SET IsPostGL = 0"), 0);
    // Deletes, inserts, the marking and the log entry are refused one at a time, so a failure is
    // tried at each kind of write and the earlier ones must be undone.
    const struct {
        const char* table;
        const char* event;
    } writes[] = {{"KXTrans", "DELETE"},    {"KXTransSub", "DELETE"},  {"KXOutputTax", "DELETE"}, {"KXTrans", "INSERT"},
                  {"KXTransSub", "INSERT"}, {"KXOutputTax", "INSERT"}, {"KXArInvoice", "UPDATE"},
                  {"KXUserLogBook", "INSERT"}};
    for (const auto& write : writes) {
        ASSERT_TRUE(testdb::RefuseWrites(app.MainDataSource, write.table, write.event));
        EXPECT_EQ(showAndPost(QStringLiteral("second")), PosDayPostResult::Failed) << write.table << " " << write.event;
        // Only the beginning is compared, since more text may follow the key.
        EXPECT_TRUE(messages.last().startsWith("MSG_POSTGL_FAIL"));
        // Allowed again before the next round, so that each failure comes from one refused write.
        ASSERT_TRUE(testdb::AllowWrites(app.MainDataSource, write.table, write.event));
        // The description tells the two posts apart: "first" means that the old voucher is back,
        // even where its rows were deleted before the refused write.
        EXPECT_EQ(text("SELECT MyDescription FROM KXTrans WHERE DocNo = ?", {kVoucherNo}), "first");
        EXPECT_EQ(voucherRows(kVoucherNo).size(), 5);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KXOutputTax"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KXArInvoice WHERE IsPostGL = 1"), 0);
    }
    // From the first post; none of the failed ones may report success.
    EXPECT_EQ(messages.count("MSG_POSTGL_COMPLETE"), 1);
}

TEST(PostPosDayGLNumbers, DayTaxNoAndVoucherNo)
{
    const struct {
        const char* first;
        const char* last;
        const char* taxNo;
    } cases[] = {
        {"T1691210-0001", "T1691210-0123", "T1691210-0001-0123"},  // a four-digit run
        {"T16912100001", "T16912100123", "T16912100001-0123"},
        {"T1691210-001", "T1691210-123", "T1691210-001-123"},  // a three-digit run: a dash in the last four
        {"", "", ""},
        {"A1", "A12", "A12"},  // three characters or fewer are taken whole
    };
    // The last four characters of the last bill are joined to the first with a dash. For
    // T1691210-123 they are "-123", which holds a dash already, so three digits are taken and the
    // result is T1691210-001-123.
    for (const auto& c : cases)
        EXPECT_EQ(CPostPosDayGL::MakeDayTaxNo(c.first, c.last), c.taxNo) << c.last;
    // The till is trimmed, and 2026 + 543 = 2569 gives "69"; with year type 1 the year stays 2026
    // and gives "26".
    EXPECT_EQ(CPostPosDayGL::VoucherNoOf(" T1 ", postday::kDay, 0), "T1691210");
    EXPECT_EQ(CPostPosDayGL::VoucherNoOf("T1", postday::kDay, 1), "T1261210");
    // Without a till there is no number at all, not one made of the date alone.
    EXPECT_EQ(CPostPosDayGL::VoucherNoOf("", postday::kDay, 1), "");
}

// Runs the fixture's tests once for each engine and names each run after it; the number test above
// uses plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, PostPosDayGLTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
