// The coupon dialog on each engine: the look-ups while the cashier types, the checks of
// Save, and the rows handed back to the caller.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "posting/core/coupon_checks.h"
#include "posting/screens/dlg_coupon.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"
#include "support/temp_workstation.h"

namespace {

// The look-ups made while typing answer with these two; Save reports the same faults with
// MESS_ERROR_NOT_VALID_COUPONNO and MESS_ERROR_COUPON, so a test can tell which of the checks
// spoke.
const QString kNotFound = QStringLiteral("MESS_COUPON_NOT_FOUND");
const QString kAlreadyUsed = QStringLiteral("MESS_COUPON_USED");

// Counts the change notifications and keeps the total each one saw.
class WatchedCouponDialog : public CDlgCoupon {
public:
    // Reads CouponTotal at the moment of the call, so the dialog has to bring the total up to date
    // before it notifies; otherwise the list would hold the previous sum.
    void OnCouponsChanged() override { totals << CouponTotal; }
    QList<double> totals;
};

// Coupons of 2024; today is 16 January 2024 (2567 in the Buddhist era, the company's year type).
class CouponDialogTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db());
        // With year type 0 the bill date 16/01/2567 is read as 16 January 2024 (2567 - 543).
        app.companyConfig.YearType = 0;
        // Two decimals give the cell texts such as "85.50" and also set how finely Save compares
        // the total with the amount due.
        app.companyConfig.AmountPoint = 2;
        app.companyConfig.QtyPoint = 2;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"RETURN_COUPON", "GENERAL_COUPON", "OTHER", "MESS_COUPON_AMOUNT", "MESS_COUPON_AMOUNT2",
                        "MSG_COUPON_COUNT_RANGE", "MSG_COUPON_PERCENT_RANGE", "MESS_ERROR_NOT_VALID_COUPONNO", "MESS_ERROR_COUPON", kNotFound,
                        kAlreadyUsed, "MESS_COUPON_DUPLICATE %1 %2"}));
        // The end of the number range and both books are variants so that a null can be stored: a
        // return coupon has one number and no last book. Status defaults to 0; the USED row passes
        // 1 to be withdrawn in the master itself.
        const auto coupon = [](const char* code, int type, double value, const char* from, QVariant to,
                               QVariant startBook, QVariant stopBook, QDate begin, QDate expire, int status = 0) {
            return QVariantMap{{"Code", code},          {"CouponType", type}, {"CouponVal", value},
                               {"StartNo", from},       {"StopNo", to},       {"StartBook", startBook},
                               {"StopBook", stopBook},  {"BeginDate", begin}, {"ExpireDate", expire},
                               {"CouponStatus", status}};
        };
        const QDate jan1(2024, 1, 1), dec31(2024, 12, 31);
        QString why;
        // RC coupons are single pieces found by code and number, while the others cover a run of
        // numbers and books. OLD ended in 2023, and TODAY is valid on 16 January 2024 alone, which
        // lets a test tell the bill's date from the clock's.
        ASSERT_TRUE(testdb::insertRows(
            db(), "KXCoupon",
            {coupon("RC1", 0, 85.5, "000001", QVariant(), "00", QVariant(), jan1, dec31),
             coupon("RC2", 0, 40, "000002", QVariant(), "00", QVariant(), jan1, dec31),
             coupon("GC50", 1, 50, "00001", "01000", "001", "020", jan1, dec31),
             coupon("OLD", 1, 20, "00001", "00100", "001", "001", QDate(2023, 1, 1), QDate(2023, 12, 31)),
             coupon("USED", 1, 20, "00001", "00100", "001", "001", jan1, dec31, 1),
             coupon("TODAY", 1, 30, "00001", "00100", "001", "001", QDate(2024, 1, 16), QDate(2024, 1, 16)),
             coupon("GV", 2, 500, "0001", "0200", "001", "005", jan1, dec31)},
            &why))
            << why.toStdString();
        // Coupons already taken in by another bill: GC50 numbers 00010 to 00020 of book 001, and
        // the single RC2. So 00015 is taken and 00030 is free, although both lie in the master's
        // range 00001 to 01000.
        ASSERT_TRUE(
            testdb::insertRows(db(), "KXCouponReceive",
                               {{{"DocNo", "B-OLD"},
                                 {"CouponCode", "GC50"},
                                 {"CouponNo", "00010"},
                                 {"ToCouponNo", "00020"},
                                 {"CouponType", 1},
                                 {"Book", "001"}},
                                {{"DocNo", "B-OLD"}, {"CouponCode", "RC2"}, {"CouponNo", "000002"}, {"CouponType", 0}}},
                               &why))
            << why.toStdString();
        // Typing takes its "today" from this clock. It must stay on the one day of the TODAY
        // coupon and inside 2024, or the look-ups would refuse coupons the tests expect to be
        // found.
        UiServices().now = [] { return QDateTime(QDate(2024, 1, 16), QTime(10, 0)); };
        testsupport::RecordMessages(shown);
    }

    // GoogleTest calls this even when SetUp skipped or failed, so the recorder and the fixed clock
    // do not leak into the next test.
    void TearDown() override { testsupport::StopRecordingAndResetUi(); }

    CZDataSource& db() { return app.MainDataSource; }

    // Opens the dialog as the till does: bill of 16/01/2567.
    void open(CDlgCoupon& dialog, double amountDue = 1000)
    {
        // A test that hands in a CouponList sets it before calling this: the rows are loaded and
        // their total is reported by the time show() returns.
        dialog.BillDate = QStringLiteral("16/01/2567");
        dialog.AmountDue = amountDue;
        dialog.show();
    }

    // Types a row's cells one after the other, as the cashier would.
    static void type(CDlgCoupon& dialog, int row, const QList<std::pair<int, QString>>& cells)
    {
        // The order of the cells matters, because an edit can start a look-up that fills or
        // empties other cells of the row. The dialog opens without rows, so typing into the row
        // after the last one also creates it.
        for (const auto& [column, text] : cells)
            dialog.Grid->EditCell(column, row, text);
    }

    // This is the text as shown, with its decimals; the type column's stored value is read with
    // GetComboData instead.
    QString cell(const CDlgCoupon& dialog, int column, int row = 0) const { return dialog.Grid->GetData(column, row); }

    // Members are destroyed in reverse order: app with its data source goes before scratch, and
    // workstation goes last. Keep the order when adding a member.
    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList shown;
};

// An empty message list means that Save must accept the rows.
struct SaveCase {
    const char* name;
    QList<CCouponPayment> rows;
    QStringList messages;
};

// Fills in count 1, amount 10 and row order -1 (not stored yet). The amount differs from the
// master's value, 50 for GC50, and the check of the rows does not object to that.
CCouponPayment row(const char* type, const char* code, const char* number, const char* toNumber, const char* book)
{
    return CCouponPayment(type, code, number, toNumber, book, 1, 0, 10, -1);
}

TEST_P(CouponDialogTest, SaveChecksEveryRow)
{
    // The key serves as its own text, placeholders included, so arg() builds exactly what the
    // dialog shows, for example "MESS_COUPON_DUPLICATE RC1 000001".
    const QString duplicate = QStringLiteral("MESS_COUPON_DUPLICATE %1 %2");
    // GC50 ends at 01000, so 01001 is not valid. The run 00005 to 00012 starts free but meets the
    // received 00010 to 00020, so overlap counts and not just the first number. In the last case
    // RC1 + 000001 and RC10 + 00001 both join to "RC1000001": duplicates have to be compared by
    // code and number apart, and the one message left is for RC10, which the master lacks. A code
    // without a number names no single piece, so it may repeat.
    const SaveCase cases[] = {
        {"no rows", {}, {}},
        {"a row without code, number and book", {row("1", "", "", "", "")}, {}},
        {"free general coupon", {row("1", "GC50", "00030", "", "001")}, {}},
        {"general coupon by its code alone", {row("1", "GC50", "", "", "")}, {}},
        {"free return coupon", {row("0", "RC1", "000001", "", "")}, {}},
        {"other coupon", {row("2", "GV", "0010", "", "003")}, {}},
        {"unknown code", {row("1", "NONE", "00030", "", "001")}, {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"number beyond the range", {row("1", "GC50", "01001", "", "001")}, {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"out of its dates", {row("1", "OLD", "00005", "", "001")}, {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"used in the master", {row("1", "USED", "00005", "", "001")}, {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"wrong type for the code", {row("2", "GC50", "00030", "", "001")}, {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"a code that would widen the query",
         {row("1", "x' OR '1'='1", "00030", "", "001")},
         {"MESS_ERROR_NOT_VALID_COUPONNO"}},
        {"number inside a received run", {row("1", "GC50", "00015", "", "001")}, {"MESS_ERROR_COUPON"}},
        {"run reaching into a received run", {row("1", "GC50", "00005", "00012", "001")}, {"MESS_ERROR_COUPON"}},
        {"received return coupon", {row("0", "RC2", "000002", "", "")}, {"MESS_ERROR_COUPON"}},
        {"each bad row speaks",
         {row("1", "NONE", "00030", "", "001"), row("1", "GC50", "00040", "", "001"),
          row("1", "GC50", "00015", "", "001")},
         {"MESS_ERROR_NOT_VALID_COUPONNO", "MESS_ERROR_COUPON"}},
        {"return coupon twice, letter case aside",
         {row("0", "RC1", "000001", "", ""), row("0", "rc1", "000001", "", "")},
         {duplicate.arg("RC1", "000001")}},
        {"general coupon twice",
         {row("1", "GC50", "00030", "", "001"), row("1", "GC50", "00030", "", "001")},
         {duplicate.arg("GC50", "00030")}},
        {"general coupons by code alone may repeat", {row("1", "GC50", "", "", ""), row("1", "GC50", "", "", "")}, {}},
        {"codes that only meet when run together",
         {row("0", "RC1", "000001", "", ""), row("0", "RC10", "00001", "", "")},
         {"MESS_ERROR_NOT_VALID_COUPONNO"}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so rows and totals of the previous one cannot influence the
        // result.
        CDlgCoupon dialog;
        // The dialog takes a pointer and no copy, so the list needs a name and must outlive the
        // calls below.
        const CCouponPaymentList rows = c.rows;
        dialog.CouponList = &rows;
        open(dialog);
        // Drops whatever opening may have said; only the messages of the check itself are
        // compared.
        shown.clear();
        // The result and the messages must agree: false comes with at least one message, true with
        // none. The check goes on after a bad row, so three rows with two faults give two messages
        // in row order.
        EXPECT_EQ(dialog.ValidateCoupons(), c.messages.isEmpty());
        EXPECT_EQ(shown, c.messages);
    }
}

// Save checks the coupons on the bill's date; typing checks them on today's.
TEST_P(CouponDialogTest, TypingChecksTodaySaveChecksTheBillDate)
{
    CDlgCoupon dialog;
    open(dialog);
    // Set after open(), which would otherwise put 16/01/2567 back. The bill is now one day older
    // than the clock, and the coupon is valid on the clock's day only.
    dialog.BillDate = QStringLiteral("15/01/2567");
    type(dialog, 0,
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "TODAY"},
          {kCouponNoColumn, "00001"},
          {kCouponBookColumn, "001"}});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "30.00");
    // The row that typing accepted at 30.00 is refused here, as 15 January lies before the
    // coupon's first day. The dialog stays unaccepted with its row in place, which the second
    // attempt below relies on.
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MESS_ERROR_NOT_VALID_COUPONNO"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    shown.clear();
    // No cell is typed again: Save reads BillDate afresh at each attempt, so changing the date is
    // enough to let the same row through.
    dialog.BillDate = QStringLiteral("16/01/2567");
    dialog.OnOK();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_P(CouponDialogTest, TotalAboveTheAmountDueIsRefused)
{
    WatchedCouponDialog dialog;
    // With a coupon of 50 this makes 110 against 100 due. Neither part exceeds the due alone, so
    // the refusal proves that the two are added.
    dialog.OtherAmount = 60;
    open(dialog, 100);
    type(dialog, 0,
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50"},
          {kCouponNoColumn, "00030"},
          {kCouponBookColumn, "001"}});
    ASSERT_DOUBLE_EQ(dialog.CouponTotal, 50);
    dialog.OnOK();
    // Exactly one message, and it comes from Save: typing the coupon that took the sum over the
    // due was accepted silently.
    EXPECT_EQ(shown, QStringList{"MESS_COUPON_AMOUNT"});
    EXPECT_TRUE(dialog.isVisible());

    // Equal to the amount due at the amount decimals passes.
    dialog.OtherAmount = 50.000000001;
    // 50 + 50.000000001 is 100.000000001, more than 100 only far beyond the second decimal. A
    // comparison of the raw doubles would refuse a bill that is paid to the cent.
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Guards first() and last() below, which must not be called on an empty list.
    ASSERT_FALSE(dialog.totals.isEmpty());
    EXPECT_DOUBLE_EQ(dialog.totals.first(), 0);  // the report at the end of opening
    EXPECT_DOUBLE_EQ(dialog.totals.last(), 50);
}

TEST_P(CouponDialogTest, ReturnCouponTakesItsValueAndPaysAtMostThat)
{
    WatchedCouponDialog dialog;
    open(dialog);
    // No book is typed: for a return coupon the code and number are enough to start the look-up.
    type(dialog, 0, {{kCouponTypeColumn, "RETURN_COUPON"}, {kCouponCodeColumn, "RC1"}, {kCouponNoColumn, "000001"}});
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "85.50");
    EXPECT_DOUBLE_EQ(dialog.CouponTotal, 85.5);

    // 100 is more than the coupon's 85.50, so the dialog speaks and puts the full value back
    // instead of keeping the typed amount.
    dialog.Grid->EditCell(kCouponAmountColumn, 0, "100");
    EXPECT_EQ(shown, QStringList{"MESS_COUPON_AMOUNT2"});
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "85.50");

    shown.clear();
    // Less than the value is allowed, so the amount is an upper limit and not a fixed figure; the
    // new total is reported at once.
    dialog.Grid->EditCell(kCouponAmountColumn, 0, "40");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "40.00");
    EXPECT_DOUBLE_EQ(dialog.totals.last(), 40);

    // One return coupon is one coupon, whatever count is typed.
    dialog.Grid->EditCell(kCouponCountColumn, 0, "3");
    // The count falls back to 1 and the amount is worked out again from the master: the 40 typed
    // before gives way to 85.50, and 3 x 85.50 is never paid.
    EXPECT_EQ(cell(dialog, kCouponCountColumn), "1");
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "85.50");
}

TEST_P(CouponDialogTest, UnknownOrTakenCouponsAreEmptiedWhileTyping)
{
    struct Case {
        const char* name;
        // In typing order, which decides the moment of the look-up and so which cells are filled
        // when the row is emptied.
        QList<std::pair<int, QString>> cells;
        QString message;
        QStringList keptCells;  // code, number, to-number, book, count afterwards
    };
    // A return coupon is looked up once its number is in. RC9 is therefore emptied before the book
    // is typed, and the later "00" stays. A general coupon waits for its book, so that cell is
    // emptied too. GC50 has books 001 to 020, which puts 099 outside; 00012 to 00015 lies wholly
    // in the received run. The count afterwards is "1" for a return coupon and blank for a general
    // one.
    const Case cases[] = {
        {"unknown return coupon",
         {{kCouponTypeColumn, "RETURN_COUPON"},
          {kCouponCodeColumn, "RC9"},
          {kCouponNoColumn, "000001"},
          {kCouponBookColumn, "00"}},
         kNotFound,
         {"", "", "", "00", "1"}},
        {"received return coupon",
         {{kCouponTypeColumn, "RETURN_COUPON"}, {kCouponCodeColumn, "RC2"}, {kCouponNoColumn, "000002"}},
         kAlreadyUsed,
         {"", "", "", "", "1"}},
        {"general coupon out of its books",
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50"},
          {kCouponNoColumn, "00030"},
          {kCouponBookColumn, "099"}},
         kNotFound,
         {"", "", "", "", ""}},
        {"general run inside a received run",
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50"},
          {kCouponNoColumn, "00012"},
          {kCouponToNoColumn, "00015"},
          {kCouponBookColumn, "001"}},
         kAlreadyUsed,
         {"", "", "", "", ""}},
        {"a quote in the code is only a character",
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50' OR ''='"},
          {kCouponNoColumn, "00030"},
          {kCouponBookColumn, "001"}},
         kNotFound,
         {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgCoupon dialog;
        open(dialog);
        shown.clear();
        type(dialog, 0, c.cells);
        // One message in all: the look-up speaks once, and emptying the cells does not set off
        // another.
        EXPECT_EQ(shown, QStringList{c.message});
        QStringList kept;
        // Relies on the columns from code to count standing side by side in the order of
        // keptCells.
        for (int column = kCouponCodeColumn; column <= kCouponCountColumn; ++column)
            kept << cell(dialog, column);
        EXPECT_EQ(kept, c.keptCells);
        // The selection returns to the code, where the cashier has to start the row again.
        EXPECT_EQ(dialog.Grid->GetSelectedColumn(), kCouponCodeColumn);
    }
}

TEST_P(CouponDialogTest, CountAndPercentageSetTheAmount)
{
    CDlgCoupon dialog;
    open(dialog, 500);
    type(dialog, 0,
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50"},
          {kCouponNoColumn, "00030"},
          {kCouponBookColumn, "001"},
          {kCouponCountColumn, "2"}});
    // The master's value times the count: 2 x 50.
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "100.00");
    // A count is a whole number of coupons that a count holds; one that is not is said.
    for (const char* count : {"-1", "3,000,000,000"}) {
        SCOPED_TRACE(count);
        shown.clear();
        // 3,000,000,000 is beyond the largest 32-bit int, 2,147,483,647. The range must be checked
        // before the number is narrowed, or it could wrap to a count that looks valid. Both values
        // leave "0" in the cell.
        dialog.Grid->EditCell(kCouponCountColumn, 0, count);
        EXPECT_EQ(shown, QStringList{"MSG_COUPON_COUNT_RANGE"});
        EXPECT_EQ(cell(dialog, kCouponCountColumn), "0");
    }
    shown.clear();
    EXPECT_FALSE(dialog.Grid->EditCell(kCouponCountColumn, 0, "2.5"));  // refused as typed
    // Only the number of messages is checked, so the wording of this refusal is left open.
    EXPECT_EQ(shown.size(), 1);

    // The refused counts left 0 in the cell, so the count is put back before the percentage is
    // tried.
    dialog.Grid->EditCell(kCouponCountColumn, 0, "2");
    dialog.Grid->EditCell(kCouponPercentColumn, 0, "10");
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "100.00");  // 10% of 500, twice
    for (const char* percent : {"150", "-50"}) {
        SCOPED_TRACE(percent);
        shown.clear();
        // A percentage outside its range is emptied, unlike a bad count, which becomes "0".
        dialog.Grid->EditCell(kCouponPercentColumn, 0, percent);
        EXPECT_EQ(shown, QStringList{"MSG_COUPON_PERCENT_RANGE"});
        EXPECT_EQ(cell(dialog, kCouponPercentColumn), "");
    }

    // Without a lookup the cashier's amount is the row's amount: a count does not multiply it.
    type(dialog, 1,
         {{kCouponTypeColumn, "OTHER"},
          {kCouponCodeColumn, "GV"},
          {kCouponAmountColumn, "70"},
          {kCouponCountColumn, "3"},
          {kCouponCountColumn, "4"}});
    // The master holds 500 for GV, but neither that value nor the counts touch the typed 70: it
    // becomes neither 210 at count 3 nor 280 at count 4.
    EXPECT_EQ(cell(dialog, kCouponAmountColumn, 1), "70.00");
}

TEST_P(CouponDialogTest, RowsComeFromTheListAndGoBackAsPayments)
{
    // One row carries a stored row order, 17, and one has none. The amount 60.25 is below RC1's
    // value of 85.50, which shows whether loading keeps the payment's own amount.
    const CCouponPaymentList given{CCouponPayment("1", "GC50", "00030", "00031", "001", 2, 0, 100, 17),
                                   CCouponPayment("0", "RC1", "000001", "", "", 1, 0, 60.25, -1)};
    WatchedCouponDialog dialog;
    dialog.CouponList = &given;
    open(dialog);
    EXPECT_EQ(dialog.Grid->GetRecordCount(), 2);
    EXPECT_DOUBLE_EQ(dialog.CouponTotal, 160.25);
    // One report for the whole load, 100 + 60.25, and not one for each row; a caller that repaints
    // on the report sees no half-loaded total.
    EXPECT_EQ(dialog.totals, QList<double>{160.25});
    // Nothing may change on the way through the grid, the row order 17 included.
    EXPECT_EQ(dialog.CouponRows(), given);

    // A row without a type is no payment; one entered now has no row order.
    type(dialog, 2, {{kCouponCodeColumn, "GC50"}});
    type(dialog, 3,
         {{kCouponTypeColumn, "GENERAL_COUPON"},
          {kCouponCodeColumn, "GC50"},
          {kCouponNoColumn, "00040"},
          {kCouponBookColumn, "001"}});
    const CCouponPaymentList rows = dialog.CouponRows();
    // The grid has four rows but hands back three payments. The assertion also protects the index
    // below.
    ASSERT_EQ(rows.size(), 3);
    // Grid row 3 becomes payment 2, since the row without a type is left out. Count 1 and amount
    // 50 were never typed; they come from the look-up.
    EXPECT_EQ(rows[2], CCouponPayment("1", "GC50", "00040", "", "001", 1, 0, 50, -1));
}

// The keyboard alone: a line under the grid names the keys; Insert adds a row and F4 on
// its type cell drops the type list down.
TEST_P(CouponDialogTest, TheKeysAreShownAndF4OpensTheTypeList)
{
    CDlgCoupon dialog;
    open(dialog);
    QStringList labels;
    for (const QLabel* label : dialog.Grid->findChildren<QLabel*>())
        labels << label->text();
    const QString keys = labels.join('|');
    for (const char* key : {"Insert", "Ctrl+Delete", "F4"})
        EXPECT_TRUE(keys.contains(key)) << keys.toStdString();

    QTableView* view = dialog.Grid->view();
    view->setFocus();
    // The count before Insert is also the index of the row that Insert appends.
    const int row = dialog.Grid->GetRecordCount();
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(dialog.Grid->GetRecordCount(), row + 1);
    dialog.Grid->Select(kCouponTypeColumn, row);
    QTest::keyClick(view, Qt::Key_F4);
    // The type list is a combo box placed in the cell. The cast gives null when F4 opened nothing,
    // hence the assertion before it is used.
    auto* list = qobject_cast<QComboBox*>(view->indexWidget(view->model()->index(row, kCouponTypeColumn)));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->view()->isVisible());
    // Return, general and other.
    EXPECT_EQ(list->count(), 3);
    // Closes the popup before the dialog that owns it is destroyed.
    list->hidePopup();
}

// F4 in the code lists the coupons valid today; the pick fills the row's type and code,
// and a return coupon's number and value too.
TEST_P(CouponDialogTest, F4InTheCodeListsTodaysCouponsToPick)
{
    QStringList listed;
    QString pick;
    // Plays the cashier at the pick list: it notes the first column of each row and returns the
    // index of the row whose code equals pick, or -1 for no choice. It refers to listed and pick,
    // so changing pick steers the next F4.
    CExZList::SetChooser([&](const CExZList& list) {
        listed.clear();
        int chosen = -1;
        for (int row = 0; row < list.RowCount(); ++row) {
            listed << list.CellText(row, 0);
            if (list.CellText(row, 0) == pick)
                chosen = row;
        }
        return chosen;
    });
    WatchedCouponDialog dialog;
    open(dialog);
    QTableView* view = dialog.Grid->view();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Insert);
    ASSERT_EQ(dialog.Grid->GetRecordCount(), 1);

    pick = QStringLiteral("RC1");
    dialog.Grid->Select(kCouponCodeColumn, 0);
    QTest::keyClick(view, Qt::Key_F4);
    // OLD is past its date and USED has status 1. RC2 is listed although a bill has received it:
    // the list goes by the master and leaves receipts to the look-up.
    EXPECT_EQ(listed, (QStringList{"GC50", "GV", "RC1", "RC2", "TODAY"}));  // neither expired nor withdrawn
    // The row had no type when F4 was pressed, so the pick brought it along with the code.
    EXPECT_EQ(dialog.Grid->GetComboData(kCouponTypeColumn, 0), "0");
    EXPECT_EQ(cell(dialog, kCouponCodeColumn), "RC1");
    EXPECT_EQ(cell(dialog, kCouponNoColumn), "000001");
    EXPECT_EQ(cell(dialog, kCouponAmountColumn), "85.50");
    // value() gives 0 for an index out of range, so a missing report fails the comparison instead
    // of reading outside the list.
    EXPECT_DOUBLE_EQ(dialog.totals.value(dialog.totals.size() - 1), 85.5);

    pick = QStringLiteral("GC50");
    QTest::keyClick(view, Qt::Key_Insert);
    dialog.Grid->Select(kCouponCodeColumn, 1);
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_EQ(dialog.Grid->GetComboData(kCouponTypeColumn, 1), "1");
    EXPECT_EQ(cell(dialog, kCouponCodeColumn, 1), "GC50");
    // The code stands for numbers 00001 to 01000, so the pick cannot fill the number as it does
    // for a return coupon.
    EXPECT_EQ(dialog.Grid->GetSelectedColumn(), kCouponNoColumn);  // the number comes off the paper

    // A row whose type is chosen lists the coupons of its type; no pick leaves the row as
    // it was.
    pick.clear();
    // Emptied so that a list left over from the previous F4 cannot satisfy the next check. With
    // pick empty no code matches, and the chooser answers -1.
    listed.clear();
    dialog.Grid->Select(kCouponCodeColumn, 1);
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_EQ(listed, (QStringList{"GC50", "TODAY"}));
    EXPECT_EQ(cell(dialog, kCouponCodeColumn, 1), "GC50");
    dialog.Grid->Select(kCouponCodeColumn, 0);
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_EQ(listed, (QStringList{"RC1", "RC2"}));
    // Row 1 changes from general to other, so the list must follow the type as it is now and not
    // the one that came with the pick.
    dialog.Grid->SetComboData(kCouponTypeColumn, 1, 2);
    dialog.Grid->Select(kCouponCodeColumn, 1);
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_EQ(listed, QStringList{"GV"});
    // The chooser is set for the class and refers to this test's locals, so it must be removed
    // before they go out of scope.
    CExZList::SetChooser({});
}

// Runs the tests once for each engine listed. The engine's name becomes part of the test name, so
// it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, CouponDialogTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
