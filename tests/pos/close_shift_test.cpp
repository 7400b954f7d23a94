// Closing a shift without a window: which bills count in its totals, the close as one
// guarded write that a second close (here or on another till) cannot repeat, the till's
// state afterwards, and the money checks that come before a close and after a sale.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <thread>

#include "pos/core/close_shift.h"
#include "pos/core/shift_state.h"
#include "pos/core/till_money.h"
#include "pos/screens/dlg_close_shift.h"
#include "till_fixture.h"

namespace {

// The tests seed one open shift and its bills in a scratch database, run the loading, totalling
// and closing functions or the close dialog on them, and compare what is stored and shown
// afterwards. A shift is loaded first, and the loaded value is then handed to the totals or to the
// close. Three places hold the outcome: the shift's row, the till's settings with
// app.ShiftCashier, and the messages collected in shown. Tests that depend on the till's own shift
// must call openOnTill before the dialog or the close runs. The money checks at the end read the
// same shift rows without closing them.
const QString kShift = QStringLiteral("SH-A");
const QString kMachine = QStringLiteral("T8");
// The float the shift starts with, which the expected in-case figures include: no bills give 500,
// and one bill that kept 100 gives 600.
constexpr double kBeginAmount = 500;

// A bill of the shift; changes adjust the header's columns. Its one line sells qty. As the
// till stores it, SumCashAmount is the cash kept: what was received less the change.
struct Bill {
    // Written to both the header and its line, so the two rows belong together.
    QString docNo;
    // Keyed by column name; a null QVariant stores NULL, which is how a bill without a shift
    // number is made.
    QVariantMap header;
    double qty = 1;
};

class CloseShiftTest : public TillTest {
protected:
    // A fatal failure or a skip in the base SetUp returns from that function only, so it is tested
    // here before the database is touched.
    void SetUp() override
    {
        TillTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The keys stand as their own texts, so tests can compare messages and the window title
        // with ids instead of translated wording.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"MSG_SHIFT_ALREADY_CLOSED", "MSG_SHIFT_NOT_CLOSED", "MSG_TILL_STATE_NOT_SAVED", "MESS_CASHINTILL_LENG",
             "CLOSE_WORK", "MESS_PRINTER_NOT_WORK", "MSG_WORNG_PASSWORD", "POS_NO", "TIME"}));
        addShift(kShift, kToday);
    }

    // Inserts a shift that is still open: ShiftStatus 0 is what a close turns into 1. Apart from
    // number, date and cashier, the shifts made here are alike, so a second one differs from
    // kShift just where a test says so.
    void addShift(const QString& docNo, const QDate& date, const QString& cashier = "K01")
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierShift",
                                       {{{"DocNo", docNo},
                                         {"DocDate", date},
                                         {"CashierCode", cashier},
                                         {"MachineNo", kMachine},
                                         {"MachineCode", "POS-08"},
                                         {"ShiftCode", "01"},
                                         {"ShiftStatus", 0},
                                         {"MyDescription", "float from the safe"},
                                         {"BeginAmount", kBeginAmount}}},
                                       &why))
            << why.toStdString();
    }

    // Stores a header and one line for each bill. The defaults describe a plain cash sale of 100,
    // and a test names only the columns that matter to it.
    void addBills(const QList<Bill>& bills)
    {
        for (const Bill& bill : bills) {
            QVariantMap header{{"DocNo", bill.docNo}, {"DocDate", kToday},      {"CashierCode", "K01"},
                               {"ShiftCode", "01"},   {"MachineNo", kMachine},  {"PosStatus", 1},
                               {"IsCancel", 0},       {"WorkNo", kShift},       {"SumCashAmount", 100},
                               {"ChangeAmount", 0},   {"SumCreditAmount", 0},   {"SumChqAmount", 0},
                               {"SumBankAmount", 0},  {"CoupongAmount", 0},     {"HomeAmount", 100},
                               {"TaxAmount", 6.54},   {"SumOfItemAmount", 100}, {"DiscountAmount", 0}};
            // The changes go in before the line is built, so a bill moved to another cashier,
            // machine or date takes its line along.
            for (auto it = bill.header.begin(); it != bill.header.end(); ++it)
                header[it.key()] = it.value();
            // The key columns are copied from the finished header. WorkNo is not set on the line,
            // even where the header has one, so the quantity has to be counted without relying on
            // it there.
            QVariantMap line{{"DocNo", bill.docNo},
                             {"DocDate", header["DocDate"]},
                             {"CashierCode", header["CashierCode"]},
                             {"ShiftCode", header["ShiftCode"]},
                             {"MachineNo", header["MachineNo"]},
                             {"PosStatus", header["PosStatus"]},
                             {"LineNumber", 0},
                             {"ItemCode", "P01001"},
                             {"Qty", bill.qty}};
            QString why;
            ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice", {header}, &why)) << why.toStdString();
            ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoiceSub", {line}, &why)) << why.toStdString();
        }
    }

    // Reads the database again at each call; a shift that has been closed since comes back with
    // Loaded false.
    CClosingShift shift(const QString& docNo = kShift) { return LoadShift(db(), "K01", docNo); }

    // Puts the totals into one text, so a single comparison covers them and a failure shows them
    // side by side. Each arg call fills the lowest-numbered markers left, so the order of the
    // calls must follow the numbering. Doubles print without trailing zeros: 600.0 becomes 600.
    static std::string describe(const CShiftTotals& t)
    {
        return QStringLiteral(
                   "bills %1-%2 sales %3 cash-only %4 other %5 qty %6 cash %7 change %8 card %9 in-case %10 "
                   "net %11")
            .arg(t.TaxInvStart, t.TaxInvStop)
            .arg(t.SaleCount)
            .arg(t.CashPayCount)
            .arg(t.OtherPayCount)
            .arg(t.SumOfQty)
            .arg(t.CashAmount)
            .arg(t.ChangeAmount)
            .arg(t.CreditAmount)
            .arg(t.CashInCase)
            .arg(t.NetAmount)
            .toStdString();
    }

    // Gives the till the state of an open shift, in the settings and in app.ShiftCashier. The
    // number is not checked against the database, which lets tests record one that has no shift
    // row, or none at all.
    void openOnTill(const QString& docNo = kShift)
    {
        setTill("CashierCode", "K01");
        setTill("WorkNo", docNo);
        setTill("WorkStatus", "0");
        setTill("MachineNo", kMachine);
        app.ShiftCashier = "K01";
    }
};

// Each case is the whole content of the shift, totalled from the database and compared as one
// text.
TEST_P(CloseShiftTest, TotalsCountTheShiftsBills)
{
    const QDate tomorrow = kToday.addDays(1);
    struct Case {
        const char* what;
        QList<Bill> bills;
        std::string expected;
    };
    // Cash kept is already net of change, so 100 with change 20 adds 100 to the case: 500 + 100 =
    // 600, not 580. The voided B002 widens the range to B001-B002, but its quantity of 5 is left
    // out. With cards and coupons, cash is 50 + 80 + 0 + 100 = 230 and card 50 + 100 = 150, while
    // net stays at 100 a bill, 400. Without shift numbers, B003, B004 and B005 each miss on one
    // key (machine, date, cashier), leaving 100 + 40 = 140 in cash.
    const Case cases[] = {
        {"no bills", {}, "bills - sales 0 cash-only 0 other 0 qty 0 cash 0 change 0 card 0 in-case 500 net 0"},
        {"a voided bill counts only in the range",
         {{"B001", {{"SumCashAmount", 100}, {"ChangeAmount", 20}}, 2}, {"B002", {{"IsCancel", 1}}, 5}},
         "bills B001-B002 sales 1 cash-only 1 other 0 qty 2 cash 100 change 20 card 0 in-case 600 net 100"},
        {"a bill turned into a full tax invoice counts in the sums only",
         {{"B001", {{"PosStatus", 2}}, 3}},
         "bills B001-B001 sales 1 cash-only 0 other 1 qty 0 cash 100 change 0 card 0 in-case 600 net 100"},
        {"a full-tax-invoice till's bill counts as the till's own",
         {{"B001", {{"PosStatus", 3}}, 4}, {"B002", {}, 1}},
         "bills B001-B002 sales 2 cash-only 2 other 0 qty 5 cash 200 change 0 card 0 in-case 700 net 200"},
        {"card and coupon bills are paid otherwise",
         {{"B001", {{"SumCashAmount", 50}, {"SumCreditAmount", 50}}, 1},
          {"B002", {{"SumCashAmount", 80}, {"CoupongAmount", 20}}, 1},
          {"B003", {{"SumCashAmount", 0}, {"SumCreditAmount", 100}}, 1},
          {"B004", {}, 1}},
         "bills B001-B004 sales 4 cash-only 1 other 3 qty 4 cash 230 change 0 card 150 in-case 730 net 400"},
        {"bills after midnight stay with their shift",
         {{"B001", {}, 1}, {"B002", {{"DocDate", tomorrow}}, 1}},
         "bills B001-B002 sales 2 cash-only 2 other 0 qty 2 cash 200 change 0 card 0 in-case 700 net 200"},
        {"bills of the next night's shift do not count",
         {{"B001", {}, 1}, {"B002", {{"WorkNo", "SH-B"}}, 1}, {"B003", {{"WorkNo", "SH-B"}, {"DocDate", tomorrow}}, 1}},
         "bills B001-B001 sales 1 cash-only 1 other 0 qty 1 cash 100 change 0 card 0 in-case 600 net 100"},
        {"bills stored without a shift number count by cashier, shift, machine and date",
         {{"B001", {{"WorkNo", QVariant()}}, 1},
          {"B002", {{"WorkNo", ""}, {"SumCashAmount", 40}}, 1},
          {"B003", {{"WorkNo", QVariant()}, {"MachineNo", "T9"}}, 1},
          {"B004", {{"WorkNo", QVariant()}, {"DocDate", tomorrow}}, 1},
          {"B005", {{"WorkNo", QVariant()}, {"CashierCode", "K02"}}, 1}},
         "bills B001-B002 sales 2 cash-only 2 other 0 qty 2 cash 140 change 0 card 0 in-case 640 net 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse the same bill numbers, so both tables are emptied first. T9 is included
        // because one case puts a bill on that machine. Deleting nothing is fine, hence the check
        // for zero or more.
        ASSERT_GE(db().Execute("DELETE FROM KXArInvoice WHERE MachineNo IN ('T8', 'T9')"), 0);
        ASSERT_GE(db().Execute("DELETE FROM KXArInvoiceSub WHERE MachineNo IN ('T8', 'T9')"), 0);
        addBills(c.bills);
        // Loading must succeed before the totals are compared; otherwise a missing shift would
        // look like a wrong sum.
        const CClosingShift open = shift();
        ASSERT_TRUE(open.Loaded);
        EXPECT_EQ(describe(ComputeTotals(db(), open, 2, 2)), c.expected);
    }
}

// A shift number stored as empty text, as older programs wrote it, counts as no number:
// the bill and its lines go by cashier, shift, machine and date.
TEST_P(CloseShiftTest, AnEmptyShiftNumberCountsAsNone)
{
    // B001 keeps NULL while B002 is turned into empty text by the UPDATE, so both forms stand in
    // one shift. Their quantities, 2 + 3, and cash, 100 + 40, must add up together.
    addBills({{"B001", {{"WorkNo", QVariant()}}, 2}, {"B002", {{"WorkNo", QVariant()}, {"SumCashAmount", 40}}, 3}});
    ASSERT_EQ(db().Execute("UPDATE KXArInvoice SET WorkNo = '' WHERE DocNo = ?", {QStringLiteral("B002")}), 1);
    CZRowset empty(&db());
    // In SQL a comparison with '' does not match NULL, so a count of 1 proves that B002 really
    // holds empty text and the totals are not tested on NULL alone.
    ASSERT_TRUE(empty.Open("SELECT COUNT(*) FROM KXArInvoice WHERE WorkNo = ''"));
    ASSERT_EQ(empty.GetFieldValueInt(1), 1);
    EXPECT_EQ(describe(ComputeTotals(db(), shift(), 2, 2)),
              "bills B001-B002 sales 2 cash-only 2 other 0 qty 5 cash 140 change 0 card 0 in-case 640 net 200");
}

// The same cashier's shift of the next night, on the same code and machine, counts the
// bills sold in it after its midnight and none of the night before.
TEST_P(CloseShiftTest, TheNextNightsShiftCountsOnlyItsOwnBills)
{
    // B002 carries this date, which is also the DocDate of SH-B, but its number is SH-A. Counting
    // by date would take it in; counting by shift number leaves B003 and B004, with cash 30 + 30 =
    // 60 and 560 in the case.
    const QDate tomorrow = kToday.addDays(1);
    addShift("SH-B", tomorrow);
    addBills({{"B001", {}, 1},
              {"B002", {{"DocDate", tomorrow}}, 1},
              {"B003", {{"WorkNo", "SH-B"}, {"DocDate", tomorrow}, {"SumCashAmount", 30}}, 1},
              {"B004", {{"WorkNo", "SH-B"}, {"DocDate", tomorrow.addDays(1)}, {"SumCashAmount", 30}}, 1}});
    EXPECT_EQ(describe(ComputeTotals(db(), shift("SH-B"), 2, 2)),
              "bills B003-B004 sales 2 cash-only 2 other 0 qty 2 cash 60 change 0 card 0 in-case 560 net 200");
}

// The first half checks a successful close in the row and on the till; the second repeats it with
// a shift value that is out of date.
TEST_P(CloseShiftTest, ClosingWritesTheTotalsOnceAndClearsTheTillsShift)
{
    addBills({{"B001", {{"SumCashAmount", 100}, {"ChangeAmount", 20}}, 2}});
    openOnTill();
    // The quote, the semicolon and the Thai letters must come back unchanged, which needs the
    // remark to be bound as a value. The later count on KXSale shows that the words in it were not
    // run as a statement.
    const QString remark = QString::fromUtf8("ปิดกะ it's done'; DELETE FROM KXSale");
    ASSERT_EQ(SaveShiftClose(shift(), remark), ShiftCloseResult::Closed);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    CZRowset row(&db());
    ASSERT_TRUE(row.Open("SELECT * FROM TRMCashierShift WHERE DocNo = ?", {kShift}));
    EXPECT_EQ(row.GetFieldValueInt("ShiftStatus"), 1);
    EXPECT_EQ(row.GetFieldValue("MyDescription"), remark);
    EXPECT_EQ(row.GetFieldValueInt("SaleCount"), 1);
    // The float of 500 plus the 100 kept; the change of 20 is not taken off a second time.
    EXPECT_DOUBLE_EQ(row.GetFieldValueDouble("CashInCase", 2), 600);
    EXPECT_DOUBLE_EQ(row.GetFieldValueDouble("SumOfQty", 2), 2);
    EXPECT_EQ(row.GetFieldValue("TaxInvStart"), "B001");
    EXPECT_EQ(till("CashierCode"), "");
    EXPECT_EQ(till("WorkNo"), "");
    EXPECT_EQ(till("WorkStatus"), "1");
    EXPECT_EQ(till("MachineLock"), "0");
    EXPECT_TRUE(app.ShiftCashier.isEmpty());
    EXPECT_NE(firstValue("SELECT COUNT(*) FROM KXSale"), "0");

    // The shift as loaded before: closing it again is refused and changes nothing.
    openOnTill();
    // One more bill would raise SaleCount to 2 if the second close wrote its totals, so the stored
    // 1 proves that nothing was written.
    addBills({{"B002", {}, 1}});
    // A closed shift no longer loads, so the value is filled in by hand to stand for a till that
    // loaded the shift while it was still open. The refusal must then come from the close itself.
    CClosingShift stale = shift();
    EXPECT_FALSE(stale.Loaded);
    stale.Loaded = true;
    stale.DocNo = kShift;
    stale.CashierCode = "K01";
    EXPECT_EQ(SaveShiftClose(stale, "again"), ShiftCloseResult::NotOpen);
    EXPECT_EQ(shown, QStringList{"MSG_SHIFT_ALREADY_CLOSED"});
    EXPECT_EQ(firstValue("SELECT MyDescription FROM TRMCashierShift WHERE DocNo = ?", {kShift}), remark);
    EXPECT_EQ(firstValue("SELECT SaleCount FROM TRMCashierShift WHERE DocNo = ?", {kShift}), "1");
    // A refused close leaves the till's settings alone; WorkStatus is still the "0" that
    // openOnTill wrote.
    EXPECT_EQ(till("WorkStatus"), "0");
}

// Two tills close the same shift at the same moment, each on its own connection: one
// closes it, the other finds it closed.
TEST_P(CloseShiftTest, TwoConnectionsClosingAtOnceCloseOnce)
{
    addBills({{"B001", {}, 1}});
    // Loaded once, before either thread starts, so both closes begin from the same view of an open
    // shift.
    const CClosingShift open = shift();
    const ConnectionSpec spec = scratch.spec();
    // Both start as Failed, so a thread that cannot connect counts neither as the one that closed
    // nor as the one that was told.
    ShiftCloseResult results[2] = {ShiftCloseResult::Failed, ShiftCloseResult::Failed};
    QString errors[2];
    // Each thread writes just the slots of its own number, and the test reads them after both
    // joins, so no lock is needed. The connection is made and dropped inside the thread.
    auto closeOn = [&](int n) {
        CZDataSource own;
        if (!own.Connect(spec)) {
            errors[n] = own.lastError();
            return;
        }
        // This call hands back its result and error text instead of leaving the test to look in
        // shown. The remark names the till, so the stored row tells who won.
        const CShiftClose close = CloseShiftRow(own, open, QStringLiteral("till %1").arg(n), 2, 2);
        results[n] = close.Result;
        errors[n] = close.Error;
        own.Disconnect();
    };
    std::thread first(closeOn, 0);
    std::thread second(closeOn, 1);
    first.join();
    second.join();
    SCOPED_TRACE(errors[0].toStdString() + " | " + errors[1].toStdString());
    // Requiring exactly one of each result rules out two closes as well as one close beside a
    // database failure.
    const int closed = int(results[0] == ShiftCloseResult::Closed) + int(results[1] == ShiftCloseResult::Closed);
    const int told = int(results[0] == ShiftCloseResult::NotOpen) + int(results[1] == ShiftCloseResult::NotOpen);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(told, 1);
    // The stored remark has to be that of the thread that reported Closed. If neither did, this
    // picks 1, but the count of closes has failed by then.
    const int winner = results[0] == ShiftCloseResult::Closed ? 0 : 1;
    EXPECT_EQ(firstValue("SELECT MyDescription FROM TRMCashierShift WHERE DocNo = ?", {kShift}),
              QStringLiteral("till %1").arg(winner));
}

// The database refuses the update: the dialog stays open with its error, the shift stays
// open and the till's state as it was.
TEST_P(CloseShiftTest, ARefusedCloseKeepsTheDialogAndTheShiftOpen)
{
    // SQLite takes the trigger's body inline, while PostgreSQL needs a function first and then a
    // trigger that calls it, so the order of the list matters. Only updates of the shift table are
    // refused; the dialog can still read the shift.
    const QStringList refuse =
        GetParam() == DbEngine::SQLite
            ? QStringList{"CREATE TRIGGER refuse_close BEFORE UPDATE ON TRMCashierShift BEGIN "
                          "SELECT RAISE(ABORT, 'close refused by the test'); END"}
            : QStringList{"CREATE FUNCTION refuse_close() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'close refused by the test'; END $$ LANGUAGE plpgsql",
                          "CREATE TRIGGER refuse_close BEFORE UPDATE ON TRMCashierShift "
                          "FOR EACH ROW EXECUTE FUNCTION refuse_close()"};
    for (const QString& sql : refuse)
        ASSERT_GE(db().Execute(sql), 0) << db().lastError().toStdString();
    // The dialog takes the shift number from the till's state, so this comes before it is
    // constructed.
    openOnTill();
    CDlgCloseShift dialog;
    dialog.show();
    ASSERT_TRUE(dialog.IsShiftLoaded());
    EXPECT_EQ(dialog.docNoField()->GetData(), kShift);
    EXPECT_EQ(dialog.remarkField()->toPlainText(), "float from the safe");

    // The wrong password ends the attempt before the update is tried: the one message is about the
    // password, not the trigger.
    dialog.passwordField()->setText("4321");
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_WORNG_PASSWORD"});

    // A minute later, past the wait a wrong password sets.
    UiServices().now = [] { return QDateTime(kToday, QTime(10, 1)); };
    // Drops the password message, so the single message expected next belongs to the refused
    // update.
    shown.clear();
    dialog.passwordField()->setText("1234");
    dialog.OnOK();
    // Asserted, not just expected, because the following checks index the first message.
    ASSERT_EQ(shown.size(), 1);
    // The message is the text id, a line break and then the database's own error.
    EXPECT_TRUE(shown[0].startsWith("MSG_SHIFT_NOT_CLOSED\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("close refused by the test")) << shown[0].toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Row, settings and app.ShiftCashier are all checked, since the till may forget its shift only
    // once the row has been stored.
    EXPECT_EQ(firstValue("SELECT ShiftStatus FROM TRMCashierShift WHERE DocNo = ?", {kShift}), "0");
    EXPECT_EQ(till("WorkStatus"), "0");
    EXPECT_EQ(till("WorkNo"), kShift);
    EXPECT_EQ(app.ShiftCashier, "K01");
}

// Stored, but the till's settings cannot be written: the cashier is told.
TEST_P(CloseShiftTest, AnUnwritableTillStateIsReported)
{
    openOnTill();
    // Loaded while the settings store still works, so the failure falls on writing the till's
    // state alone.
    const CClosingShift open = shift();
    SetRegistryStoreFile(workstation.path());  // a folder: nothing can be written there
    const ShiftCloseResult result = SaveShiftClose(open, QString());
    // Put back before the expectations, so whatever runs afterwards finds a usable store.
    SetRegistryStoreFile(workstation.storeFile());
    // The result tells about the shift's row, which is stored; the unsaved settings show up as a
    // message and do not turn it into a failure.
    EXPECT_EQ(result, ShiftCloseResult::Closed);
    EXPECT_EQ(shown, QStringList{"MSG_TILL_STATE_NOT_SAVED"});
}

// The till records a shift number that has no row, so the dialog opens without a shift.
TEST_P(CloseShiftTest, WithoutAnOpenShiftTheDialogStaysEmpty)
{
    openOnTill("SH-NONE");
    CDlgCloseShift dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "CLOSE_WORK  POS_NO : T1");
    EXPECT_FALSE(dialog.IsShiftLoaded());
    EXPECT_TRUE(dialog.docNoField()->GetData().isEmpty());
    // This is the password that passes elsewhere, so the missing shift is what stops OK: no
    // message, the dialog stays and the till keeps its state.
    dialog.passwordField()->setText("1234");
    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(till("WorkStatus"), "0");
}

// A serial printer port that does not take its settings is reported; the close goes on.
TEST_P(CloseShiftTest, APrinterPortThatFailsIsReported)
{
    openOnTill();
    QStringList checked;
    // The replacement notes the port it is asked about and reports failure each time. It is set on
    // the class, so it applies to each dialog opened below.
    CDlgCloseShift::SetPrinterPortCheck([&checked](const QString& port) {
        checked << port;
        return false;
    });
    struct Case {
        const char* prnPort;
        QStringList checked;
    };
    // A COM port is checked when settings follow its name, and the name is passed in upper case
    // without them: "com2:9600,n,8,1" gives COM2. COM4 without settings, LPT1 and a printer driver
    // are not checked, so no message is due.
    const Case cases[] = {{"com2:9600,n,8,1", {"COM2"}}, {"LPT1", {}}, {"printer driver", {}}, {"COM4", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prnPort);
        checked.clear();
        shown.clear();
        // Set before the dialog is constructed, so that the dialog sees this case's port.
        app.posConfig.PrnPort = c.prnPort;
        CDlgCloseShift dialog;
        dialog.show();
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(shown, c.checked.isEmpty() ? QStringList{} : QStringList{"MESS_PRINTER_NOT_WORK"});
        EXPECT_TRUE(dialog.IsShiftLoaded());
    }
    // The check holds a reference to the local list checked, so it must be removed before the test
    // returns.
    CDlgCloseShift::SetPrinterPortCheck({});
}

// Asks the question in two ways, for a given shift number and for the till's own shift, which
// differ when the number has no row.
TEST_P(CloseShiftTest, TheTillsMoneyIsHandedInOrThereIsNone)
{
    struct Case {
        const char* what;
        const char* workNo;
        QVariantMap shiftRow;  // empty: no shift row
        bool cashIn;
        bool handedIn;
    };
    // Money is in the till when cash or coupons are above zero, and a TRMCashierInc row with the
    // shift's number settles it. Cash 10 without that row gives false and with it true; coupons of
    // 5 alone give false.
    const Case cases[] = {
        {"no shift on the till", "", {}, false, true},
        {"nothing in the till", "SH-M", {{"CashInTill", 0}}, false, true},
        {"cash not handed in", "SH-M", {{"CashInTill", 10}}, false, false},
        {"cash handed in", "SH-M", {{"CashInTill", 10}}, true, true},
        {"coupons not handed in", "SH-M", {{"COUPONINTILL", 5}}, false, false},
        {"a number without a shift row", "SH-M", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are cleared because each case reuses SH-M and CI-1; a hand-in left from an
        // earlier case would settle the next one.
        ASSERT_GE(db().Execute("DELETE FROM TRMCashierShift WHERE DocNo = 'SH-M'"), 0);
        ASSERT_GE(db().Execute("DELETE FROM TRMCashierInc"), 0);
        if (!c.shiftRow.isEmpty()) {
            QVariantMap row = c.shiftRow;
            row["DocNo"] = "SH-M";
            row["CashierCode"] = "K01";
            row["MachineNo"] = kMachine;
            row["ShiftStatus"] = 0;
            ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierShift", {row}));
        }
        if (c.cashIn)
            ASSERT_TRUE(testdb::insertRows(db(), "TRMCashierInc", {{{"DocNo", "CI-1"}, {"WorkNo", "SH-M"}}}));
        EXPECT_EQ(IsTillMoneyHandedIn(db(), c.workNo, 2), c.handedIn);
        // The till's own: a recorded number that is no open shift of the company is no
        // shift of the till, which then holds no money of one.
        openOnTill(c.workNo);
        // In the last case the call with the number expects false, yet this one expects true,
        // because the shift row is empty. In the other cases both calls agree.
        EXPECT_EQ(IsTillMoneyHandedIn(), c.shiftRow.isEmpty() || c.handedIn);
    }
}

// The limit is typed text in the till's settings, and the cash comes from the row of the shift
// that is passed in.
TEST_P(CloseShiftTest, TheCashLimitWarnsOnceTheTillReachesIt)
{
    struct Case {
        const char* limit;
        double cashInTill;
        const char* workNo;
        bool warned;
    };
    // The limit itself already warns: with "1,000", 999.99 stays silent and 1000 warns, so the
    // comma is read as a thousands separator. Empty, "0", "0.001" and "abc" act as no limit. An
    // empty or unknown shift number gives no warning even at 2500 against 1000.
    const Case cases[] = {
        {"", 5000, "SH-A", false},        {"0", 5000, "SH-A", false},    {"0.001", 5000, "SH-A", false},
        {"1,000", 999.99, "SH-A", false}, {"1,000", 1000, "SH-A", true}, {"1000.00", 2500, "SH-A", true},
        {"1000", 2500, "", false},        {"1000", 2500, "SH-X", false}, {"abc", 2500, "SH-A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.cashInTill << " " << c.workNo);
        shown.clear();
        setTill("CashInTillLimit", c.limit);
        // The cash is always put on SH-A, also where another number is checked, so the SH-X case
        // shows that this shift's cash is not used for it.
        ASSERT_EQ(db().Execute("UPDATE TRMCashierShift SET CashInTill = ? WHERE DocNo = ?", {c.cashInTill, kShift}), 1);
        CheckTillLimit(c.workNo);
        EXPECT_EQ(shown, c.warned ? QStringList{"MESS_CASHINTILL_LENG"} : QStringList{});
    }
}

// Runs the tests once for each engine that testdb offers and puts the engine's name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, CloseShiftTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
