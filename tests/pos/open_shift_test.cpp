// Opening a shift without a window: the entry checks in their order, the one-shift-per-day
// rule, the stored row and the till's state, old held bills and the posting warning.

#include <QApplication>
#include <QRegularExpression>
#include <QTextLayout>
#include <QVariantMap>

#include "pos/core/open_shift.h"
#include "pos/core/shift_state.h"
#include "support/shipped_texts.h"
#include "till_fixture.h"

namespace {

// Takes a shift from the typed entry to the open till: the entry is checked, OpenShift stores it
// as a TRMCashierShift row, and then the till's settings and app.ShiftCashier name the cashier and
// the document. Most tests spoil or vary goodEntry, or store rows directly to set up a clash, then
// compare the database, the settings and the messages gathered in shown. Old held bills and days
// with unposted sales are tried by direct calls, and the posting warning also through OpenShift.
const QString kOpenedBefore = QStringLiteral("MSG_SHIFT_OPENED_TODAY");

// An entry that passes each check as it stands, so a test need only change what it is about. The
// fields hold text as typed: the date is in the Buddhist era, 16/01/2567 being 16 January 2024,
// and the amount has its comma.
OpenShiftEntry goodEntry()
{
    OpenShiftEntry entry;
    entry.docNo = "SH6701-0100";
    entry.docDate = "16/01/2567";
    entry.shiftCode = "01";
    entry.beginAmount = "1,500.00";
    entry.cashierCode = "K01";
    entry.password = "1234";
    entry.remark = "float from the safe";
    return entry;
}

// Where a word-wrapped message box breaks its text at this width: one layout, its line
// feeds as line separators, as a label draws plain text.
QList<int> LineStarts(const QString& text, int width)
{
    // A text layout does not break at a line feed, only at a line separator. The swap is one
    // character for one, so the positions returned still fit the caller's text.
    QTextLayout layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), QApplication::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the next
        // createLine, which starts where this line ends.
        line.setLineWidth(width);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

class OpenShiftTest : public TillWithoutOpenShiftTest {
protected:
    // Writes a shift row past the entry checks and leaves the till's settings alone, so a test can
    // have an earlier shift in the table while none is open on the till.
    void storeShift(const QVariantMap& row)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierShift", {row}, &why)) << why.toStdString();
    }
};

TEST_P(OpenShiftTest, EntryChecksStopAtTheFirstRefusal)
{
    // Shift 02 is taken for the day, while goodEntry uses 01; only the case that switches to 02
    // meets this row.
    storeShift({{"DocNo", "SH6701-0099"},
                {"DocDate", kToday},
                {"CashierCode", "K01"},
                {"MachineNo", "T1"},
                {"ShiftCode", "02"},
                {"ShiftStatus", 1}});
    struct Case {
        const char* what;
        std::function<void(OpenShiftEntry&)> change;
        QString message;
        OpenShiftField focus;
    };
    // Most cases also spoil the field checked next, so the single expected message proves the
    // order as well as the check. The first one lacks both number and date, yet only the number is
    // reported.
    const Case cases[] = {
        {"no document number",
         [](auto& e) {
             // A lone space counts as no document number.
             e.docNo = " ";
             e.docDate.clear();
         },
         "MESS_OPENWORD_03", OpenShiftField::DocNo},
        {"no date",
         [](auto& e) {
             e.docDate.clear();
             e.shiftCode.clear();
         },
         "MESS_OPENWORD_04", OpenShiftField::DocDate},
        {"no such date", [](auto& e) { e.docDate = "30/02/2567"; }, "MESS_OPENWORD_04", OpenShiftField::DocDate},
        {"no shift",
         [](auto& e) {
             e.shiftCode.clear();
             e.beginAmount = "-1";
         },
         "MESS_OPENWORD_05", OpenShiftField::Shift},
        {"shift opened before",
         [](auto& e) {
             e.shiftCode = "02";
             e.beginAmount.clear();
         },
         kOpenedBefore, OpenShiftField::Shift},
        {"negative change",
         [](auto& e) {
             e.beginAmount = "-1,000";
             e.cashierCode.clear();
         },
         "MSG_FIELD_NUMBER_REFUSED BEGIN_CHANGE: MSG_NUMBER_NEGATIVE -1,000", OpenShiftField::BeginAmount},
        {"change with more decimals than an amount keeps",
         [](auto& e) {
             // Three decimals where an amount keeps two: the figure is refused, not rounded, and
             // the message ends with the 2 allowed.
             e.beginAmount = "1.005";
             e.cashierCode.clear();
         },
         "MSG_FIELD_NUMBER_REFUSED BEGIN_CHANGE: MSG_NUMBER_TOO_MANY_DECIMALS 1.005 2", OpenShiftField::BeginAmount},
        {"no change",
         [](auto& e) {
             // An empty amount has a refusal of its own; a typed 0 is accepted, as the end of this
             // test shows.
             e.beginAmount.clear();
             e.cashierCode.clear();
         },
         "MESS_OPENWORD_09", OpenShiftField::BeginAmount},
        {"no cashier",
         [](auto& e) {
             e.cashierCode.clear();
             e.password.clear();
         },
         "MSG_EMPTY_USERID", OpenShiftField::Cashier},
        {"no password", [](auto& e) { e.password.clear(); }, "MSG_EMPTY_USERPASSWORD", OpenShiftField::Password},
        {"wrong password", [](auto& e) { e.password = "4321"; }, "MSG_WORNG_PASSWORD", OpenShiftField::None},
    };
    // Each case starts from a fresh entry and an empty message list, so one case's spoiled fields
    // cannot reach the next. The wrong password stays last because it starts a wait that would
    // hold up a later password check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        OpenShiftEntry entry = goodEntry();
        c.change(entry);
        const OpenShiftCheck check = ValidateOpenShiftEntry(entry);
        EXPECT_FALSE(check.passed);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(shown, QStringList{c.message});
    }

    // A minute later, past the wait the wrong password set.
    UiServices().now = [] { return QDateTime(kToday, QTime(10, 1)); };
    shown.clear();
    // No change in the drawer is a valid start, and spaces around the password do not count
    // against it.
    OpenShiftEntry zeroChange = goodEntry();
    zeroChange.beginAmount = "0";
    zeroChange.password = " 1234 ";
    EXPECT_TRUE(ValidateOpenShiftEntry(zeroChange).passed);
    EXPECT_TRUE(shown.isEmpty());
}

// Any shift row of the same date, cashier, machine and shift code, open or closed.
TEST_P(OpenShiftTest, OneShiftCodePerCashierMachineAndDate)
{
    storeShift({{"DocNo", "SH6701-0099"},
                {"DocDate", kToday},
                {"CashierCode", "K01"},
                {"MachineNo", "T1"},
                {"ShiftCode", "01"},
                {"ShiftStatus", 1}});
    struct Case {
        QDate date;
        const char* cashier;
        const char* machine;
        const char* shift;
        bool exists;
    };
    // Each case that finds nothing differs from the stored row in a single part of the key. Letter
    // case does not matter, so k01 at t1 is the same shift. The last code is compared as a value;
    // as a piece of SQL its OR would match the row.
    const Case cases[] = {
        {kToday, "K01", "T1", "01", true},
        {kToday, "k01", "t1", "01", true},
        {kToday, "K01", "T1", "02", false},
        {kToday, "K02", "T1", "01", false},
        {kToday, "K01", "T2", "01", false},
        {kToday.addDays(1), "K01", "T1", "01", false},
        {kToday, "K01' OR '1'='1", "T1", "01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cashier << " " << c.machine << " " << c.shift);
        EXPECT_EQ(ShiftExists(c.date, c.cashier, c.machine, c.shift), c.exists);
    }
}

TEST_P(OpenShiftTest, OpeningStoresTheRowAndRecordsTheShiftOnTheTill)
{
    // Keeps the clearing of old held bills out of this test.
    app.posConfig.AutoClear = 0;
    OpenShiftEntry entry = goodEntry();
    // The quote here and the SQL in the remark must come back as plain text; the count of KXSale
    // at the end shows that the DELETE was never run.
    entry.docNo = "SH'6701-0100";
    entry.remark = "it's the float; DELETE FROM KXSale";
    ASSERT_TRUE(ValidateOpenShiftEntry(entry).passed);
    ASSERT_TRUE(OpenShift(entry));

    CZRowset row(&db());
    ASSERT_TRUE(row.Open("SELECT * FROM TRMCashierShift WHERE DocNo = ?", {entry.docNo}));
    ASSERT_EQ(row.GetRecordCount(), 1);
    EXPECT_DOUBLE_EQ(row.GetFieldValueDouble("BeginAmount", 2), 1500.0);
    EXPECT_EQ(row.GetFieldValue("CashierCode"), "K01");
    EXPECT_EQ(row.dateValue("DocDate"), kToday);
    EXPECT_EQ(row.GetFieldValue("MachineNo"), "T1");
    EXPECT_EQ(row.GetFieldValue("MachineCode"), "POS-01");
    EXPECT_EQ(row.GetFieldValue("MyDescription"), entry.remark);
    EXPECT_EQ(row.GetFieldValue("ShiftCode"), "01");
    EXPECT_EQ(row.GetFieldValueInt("ShiftStatus"), 0);

    // WorkStatus 0 is the open state, the value IsShiftOpenOnTill looks for.
    EXPECT_EQ(till("WorkStatus"), "0");
    EXPECT_EQ(till("CashierCode"), "K01");
    EXPECT_EQ(till("WorkNo"), entry.docNo);
    EXPECT_TRUE(IsShiftOpenOnTill());
    EXPECT_EQ(app.ShiftCashier, "K01");
    EXPECT_NE(firstValue("SELECT COUNT(*) FROM KXSale"), "0");
}

TEST_P(OpenShiftTest, ARefusedRowIsShownWithTheDatabaseErrorAndChangesNothing)
{
    // Only the document number is the same as in goodEntry; cashier and machine differ. The clash
    // is therefore the table's to refuse, not the one-shift-per-day rule's.
    storeShift({{"DocNo", "SH6701-0100"},
                {"DocDate", kToday},
                {"CashierCode", "K02"},
                {"MachineNo", "T2"},
                {"ShiftCode", "01"}});
    // A known value, so that a setting written in spite of the refused row would show.
    setTill("WorkStatus", "1");
    ASSERT_FALSE(OpenShift(goodEntry()));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("MSG_SHIFT_NOT_SAVED\n"));
    EXPECT_GT(shown[0].size(), QString("MSG_SHIFT_NOT_SAVED\n").size());
    EXPECT_EQ(till("WorkStatus"), "1");
    EXPECT_EQ(till("CashierCode"), "");
    EXPECT_TRUE(app.ShiftCashier.isEmpty());
}

TEST_P(OpenShiftTest, OldHeldBillsGoWhenTheTillClearsThem)
{
    const QDate yesterday = kToday.addDays(-1);
    struct Held {
        QDate date;
        const char* machine;
    };
    struct Case {
        int autoClear;
        QList<Held> held;  // one bill, with one line, each
        QStringList message;
        int left;
    };
    // In the first case three of the four bills are older than today, one of T1 and two of T2, so
    // bills of either machine go and today's one stays. With AutoClear 0 both bills stay, and with
    // nothing old to delete no message appears.
    const Case cases[] = {
        {1,
         {{yesterday.addDays(-3), "T2"}, {yesterday, "T1"}, {yesterday, "T2"}, {kToday, "T1"}},
         {"MESS_DELETE_HOLD 3 MESS_DELETE_HOLD_TILL T1 1, MESS_DELETE_HOLD_TILL T2 2"},
         1},
        {0, {{yesterday, "T1"}, {kToday, "T1"}}, {}, 2},
        {1, {{kToday, "T2"}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoClear);
        // The cases share a database, so both tables are emptied before each one to make the
        // counts exact.
        ASSERT_GE(db().Execute("DELETE FROM TRMHoldingBill"), 0);
        ASSERT_GE(db().Execute("DELETE FROM TRMHoldingBillSub"), 0);
        for (int i = 0; i < c.held.size(); ++i) {
            const QString docNo = QStringLiteral("H%1").arg(i);
            const Held& held = c.held[i];
            ASSERT_TRUE(testdb::insertRows(
                db(), "TRMHoldingBill",
                {{{"DocNo", docNo}, {"DocDate", held.date}, {"MachineNo", QString::fromLatin1(held.machine)}}}));
            ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBillSub", {{{"DocNo", docNo}, {"DocDate", held.date}}}));
        }
        shown.clear();
        app.posConfig.AutoClear = c.autoClear;
        DeleteOldHeldBills();
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMHoldingBill"), QString::number(c.left));
        // One line was stored for each bill, so equal counts mean that the lines went with their
        // bills.
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMHoldingBillSub"), QString::number(c.left));
    }
}

TEST_P(OpenShiftTest, NamesTheDaysWhoseSalesAreNotPosted)
{
    // Bills of the machines on days before 16 January 2567 (Buddhist era, the sample's year
    // type); only a voucher of the day posting (Source -1) counts as posted.
    struct Bill {
        const char* machine;
        int day;  // of January 2024
        int posStatus;
        int isCancel;
    };
    // Of T1's days only the 13th is left to name: the 12th and 15th have vouchers, the 14th has
    // just a cancelled bill and one with PosStatus 0, and the 16th is today. T3 has nine unposted
    // days, more than the warning lists.
    const Bill bills[] = {{"T1", 12, 1, 0}, {"T1", 13, 2, 0}, {"T1", 14, 1, 1}, {"T1", 14, 0, 0},
                          {"T1", 15, 1, 0}, {"T1", 16, 1, 0}, {"T2", 15, 1, 0}, {"T3", 1, 1, 0},
                          {"T3", 2, 1, 0},  {"T3", 3, 1, 0},  {"T3", 4, 1, 0},  {"T3", 5, 1, 0},
                          {"T3", 6, 1, 0},  {"T3", 7, 1, 0},  {"T3", 8, 1, 0},  {"T3", 9, 1, 0}};
    int run = 0;
    for (const Bill& bill : bills)
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                       {{{"DocNo", QStringLiteral("UNPOSTED-%1").arg(++run)},
                                         {"DocDate", QDate(2024, 1, bill.day)},
                                         {"MachineNo", QString::fromLatin1(bill.machine)},
                                         {"PosStatus", bill.posStatus},
                                         {"IsCancel", bill.isCancel}}}));
    // A voucher's number is the machine, then the year, month and day in two figures each, the
    // year in the Buddhist era: T1 on 12 January 2567 gives T1670112. T2's voucher has Source 0,
    // so its day still counts as unposted.
    ASSERT_TRUE(testdb::insertRows(db(), "KXTrans",
                                   {{{"DocNo", "T1670112"}, {"BookCode", "POS"}, {"Source", -1}},
                                    {{"DocNo", "T1670115"}, {"BookCode", "POS"}, {"Source", -1}},
                                    {{"DocNo", "T2670115"}, {"BookCode", "POS"}, {"Source", 0}}}));
    struct Case {
        const char* machine;
        QStringList message;
    };
    // Spaces around the machine number are ignored. For T3 the message gives the full count, 9,
    // but lists only the latest seven days, the 3rd to the 9th. A machine without bills, or no
    // machine at all, gives no warning.
    const Case cases[] = {
        {" T1 ", {"MESS_NOT_POST_GL 13/01/2567"}},
        {"T2", {"MESS_NOT_POST_GL 15/01/2567"}},
        {"T3",
         {"MESS_NOT_POST_GL_MORE 9 03/01/2567\n04/01/2567\n05/01/2567\n06/01/2567\n07/01/2567\n08/01/2567\n"
          "09/01/2567"}},
        {"T9", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        shown.clear();
        app.posConfig.MachineNo = c.machine;
        CheckGlPosting();
        EXPECT_EQ(shown, c.message);
    }

    // In the words the program ships, in either language, no date of the warning is broken
    // over two lines, however wide the box that shows it (never narrower than 200 pixels).
    // (A date is matched whatever joins its slashes to the digits after them.)
    const QRegularExpression date(QStringLiteral("\\d\\d/\\x{2060}?\\d\\d/\\x{2060}?\\d{4}"));
    // T1 brings up the wording for a few days and T3 the one for more, so both are tried in each
    // language.
    for (const char* machine : {"T1", "T3"}) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1, language %2").arg(machine).arg(language).toStdString());
            ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, language));
            app.posConfig.MachineNo = machine;
            shown.clear();
            CheckGlPosting();
            ASSERT_EQ(shown.size(), 1);
            const QString text = shown.first();
            // Without a date to find, the loops below would check nothing and still pass.
            ASSERT_TRUE(text.contains(date)) << text.toStdString();
            for (int width = 200; width <= 1200; width += 4) {
                const QList<int> starts = LineStarts(text, width);
                for (auto found = date.globalMatch(text); found.hasNext();) {
                    const QRegularExpressionMatch match = found.next();
                    // A line may start at a date's first character or just after its last. For a
                    // date at 10 to 20, starts of 10 and 20 are fine, while 15 would split it.
                    for (int start : starts)
                        ASSERT_FALSE(start > match.capturedStart() && start < match.capturedEnd())
                            << "width " << width << ": " << text.left(start).toStdString() << " | "
                            << text.mid(start).toStdString();
                }
            }
        }
    }

    // Opening a shift names the days with the till's first shift of the day only.
    app.posConfig.MachineNo = "T1";
    // With held bills left alone, the one message expected can only be the posting warning. Its
    // words are not compared, since the loop above left the shipped texts loaded.
    app.posConfig.AutoClear = 0;
    shown.clear();
    ASSERT_TRUE(OpenShift(goodEntry()));
    EXPECT_EQ(shown.size(), 1);
    // The number must be new, as the table refuses a repeated one.
    OpenShiftEntry second = goodEntry();
    second.docNo = "SH6701-0101";
    second.shiftCode = "02";
    shown.clear();
    ASSERT_TRUE(OpenShift(second));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}

TEST_P(OpenShiftTest, OffersTheNextDocumentNumberOfTheMonth)
{
    // 2030 plus 543 is 2573, so May's numbers begin with SH7305; with none stored the count starts
    // at 0001.
    const QDate day(2030, 5, 20);  // 2573 in the Buddhist era
    EXPECT_EQ(NextShiftDocNo(day), "SH7305-0001");
    ASSERT_TRUE(
        testdb::insertRows(db(), "TRMCashierShift",
                           {{{"DocNo", "SH7305-0004"}}, {{"DocNo", "SH7305-12345"}}, {{"DocNo", "SH7306-0020"}}}));
    // 0004 is the highest four-figure number of the month. The five-figure 12345 is passed over,
    // or the next would be 12346, and 7306 belongs to June.
    EXPECT_EQ(NextShiftDocNo(day), "SH7305-0005");
}

TEST(ShiftStateTest, AShiftIsOpenOnlyWhenWorkStatusReadsZero)
{
    testsupport::TempWorkstation workstation;
    struct Case {
        const char* status;  // nullptr: never written
        bool open;
    };
    // Text that is not a number, such as x, counts as open just as 0 does, but an empty or missing
    // value does not. The missing case must come first, because nothing removes the setting once a
    // later case has written it.
    const Case cases[] = {{nullptr, false}, {"", false}, {"1", false}, {"0", true}, {" 0", true}, {"x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status ? c.status : "(missing)");
        if (c.status)
            ASSERT_TRUE(XSetRegistryKey("WorkStatus", kRegSettingsKey, c.status));
        EXPECT_EQ(IsShiftOpenOnTill(), c.open);
    }
}

// Runs the database tests once for each engine, with the engine's name in the test's name;
// ShiftStateTest needs no database and stands outside.
INSTANTIATE_TEST_SUITE_P(Engines, OpenShiftTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
