// The roads a new cashier walks on the sample company through the real sale screen in the
// main window: leaving the program with a bill open, the shift the bills are booked to,
// opening a shift while an older one is open, naming the cashier by code, a void range
// past the bill, the focus after another form's dialog and item information on a line.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "framework/core/command_ids.h"
#include "masters/prices/screens/trans_frm_item_info.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/k_label.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/shift_state.h"
#include "pos/screens/bill_grid.h"
#include "pos/screens/dlg_machine_login.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/pos_frm1.h"

namespace {

const QString kDropBill = QStringLiteral("MSG_DROP_BILL");
const QString kCloseWork = QStringLiteral("MESS_CLOSE_WORK");
const QString kStillOpen = QStringLiteral("MSG_SHIFT_STILL_OPEN");
const QString kCloseFirst = QStringLiteral("MSG_CLOSE_OPEN_SHIFT_FIRST");
const QString kMachineShift = QStringLiteral("MSG_MACHINE_SHIFT_STILL_OPEN");

class TillRoadsTest : public SampleTillTest {
protected:
    // The till in front has the cursor on its command line, and a code typed there sells.
    void expectTheFirstScanSells()
    {
        QApplication::processEvents();
        auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
        ASSERT_TRUE(screen);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, screen->CommandEdit()->findChild<QLineEdit*>());
        QTest::keyClicks(focused, "p01001");
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(screen->Session().Sale().bill().count(), 1);
    }

    void SetUp() override
    {
        setUpTill({"MESS_KEY_IN", kDropBill, kCloseWork, kStillOpen + " %1", kCloseFirst + " %1",
                   "MSG_VOIDED_PAST_LAST %1 %2 %3 %4", "MSG_LINE_VOIDED", "MSG_NOTHING_VOIDED", "MSG_VOID_NOT_A_LINE %1", "MSG_WORNG_PASSWORD", "MSG_EMPTY_USERID",
                   "MSG_SHIFT_OPENED_TODAY", "MESS_OPENWORD_05", "MSG_EMPTY_USERPASSWORD",
                   "MSG_TILL_MACHINE_NOT_OF_COMPANY %1", "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY %1", kMachineShift + " %1 %2"},
                  QStringLiteral("D01"));
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            const auto answer = answers.find(text.section(QLatin1Char(' '), 0, 0));
            return answer == answers.end() || *answer;
        });
    }

    // The sale screen open in the shown main window, its dialogs answered No.
    CPOSFrm1* openTill()
    {
        frame.show();
        QApplication::setActiveWindow(&frame);
        if (!runSaleCommand(frame))
            return nullptr;
        auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
        if (screen)
            screen->SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        QApplication::processEvents();
        return screen;
    }

    CMainFrame frame{views};
    QHash<QString, bool> answers;  // a question's answer by its key; Yes when not given
};

// File > Exit (the main window's close) asks the till as its own Close does: No to
// dropping the bill keeps the program, the till and the bill; letting the bill go and
// keeping the shift open closes the program.
TEST_P(TillRoadsTest, ExitWithAnOpenBillAsksAndNoKeepsTheProgramAndTheBill)
{
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    typeAtTill(*screen, "p01001");
    ASSERT_EQ(screen->Session().Sale().bill().count(), 1);

    messages.clear();
    answers[kDropBill] = false;
    frame.OnCommand(kCmdExit);
    EXPECT_EQ(messages, QStringList{kDropBill});
    EXPECT_TRUE(frame.isVisible());
    ASSERT_EQ(frame.workspace()->subWindowList().size(), 1);
    EXPECT_EQ(screen->Session().Sale().bill().count(), 1);

    messages.clear();
    answers[kDropBill] = true;
    answers[kCloseWork] = false;
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(messages, QStringList({kDropBill, kCloseWork}));
    EXPECT_FALSE(frame.isVisible());
}

// The sample leaves cashier K01's shift of its last day open on T1; the till records the
// fixture's shift W0001 (shift 01) as the one it opened. A bill sold there carries W0001
// and its shift code, not the older open shift's.
TEST_P(TillRoadsTest, TheBillsCarryTheShiftTheTillRecorded)
{
    ASSERT_EQ(value("SELECT COUNT(*) FROM TRMCashierShift WHERE CashierCode = 'K01' AND MachineNo = 'T1'"
                    " AND ShiftStatus = 0 AND ShiftCode <> '01'"),
              "1");
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    typeAtTill(*screen, "p01001");
    const QString billNo = screen->BillNoEdit()->GetData();
    CPosPaymentState& payment = screen->Session().Payment();
    const double total = screen->Session().Sale().bill().totals().Grand;
    payment.m_CashAmount = 100;
    payment.m_ItemsAmount = payment.m_AfterDiscount = payment.m_AmountDue = total;
    typeAtTill(*screen, "07");
    EXPECT_EQ(value("SELECT ShiftCode FROM KXArInvoice WHERE DocNo = ?", {billNo}), "01");
    EXPECT_EQ(value("SELECT WorkNo FROM KXArInvoice WHERE DocNo = ?", {billNo}), "W0001");
    EXPECT_EQ(value("SELECT MIN(ShiftCode) FROM KXARInvoiceSub WHERE DocNo = ?", {billNo}), "01");
}

class OpenShiftRoadTest : public TillRoadsTest {
protected:
    void SetUp() override
    {
        TillRoadsTest::SetUp();
        // No shift recorded on the till; the sample's shift of K01 on T1 is still open.
        ASSERT_GE(app.MainDataSource.Execute("DELETE FROM TRMCashierShift WHERE DocNo = 'W0001'"), 0);
        ASSERT_TRUE(RecordClosedShift());
        // The machine's open shift the sale offers is declined: the open-shift dialog comes.
        answers[kMachineShift] = false;
        app.posConfig.AutoClear = 0;
        // A day after the sample's, whose shifts are all taken.
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 0)); };
    }

    // Opens the till through the real open-shift dialog, filled by fill and OK pressed
    // (again while it stays open, as often as asked).
    bool openThroughDialog(const std::function<void(CDlgOpenShift&)>& fill, int okPresses = 1)
    {
        PosSaleHooks hooks;
        hooks.logOn = [] { return true; };
        hooks.right = [](int) { return true; };
        hooks.machineLogin = [] { return false; };
        hooks.openShift = [&] {
            CDlgOpenShift dialog;
            dialog.show();
            fill(dialog);
            for (int press = 0; press < okPresses && dialog.isVisible(); ++press)
                dialog.OnOK();
            shownCashier = dialog.cashierField()->findChild<QComboBox*>()->currentText();
            return dialog.result() == QDialog::Accepted;
        };
        hooks.openView = [this](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
        frame.show();
        QApplication::setActiveWindow(&frame);
        return OpenPosSale(hooks);
    }

    static void fillShift(CDlgOpenShift& dialog, const QString& cashier, const QString& password = "1234")
    {
        dialog.shiftField()->SetComboData("01");
        dialog.beginAmountField()->SetData("500");
        auto* combo = dialog.cashierField()->findChild<QComboBox*>();
        combo->setFocus();
        QTest::keyClicks(combo, cashier);
        QTest::keyClick(combo, Qt::Key_Tab);
        dialog.passwordField()->setText(password);
    }

    QString shownCashier;
};

// Shift 01 opened by K01 while the sample's older shift is open: the cashier is asked to
// continue it. No keeps the dialog open with nothing stored; Yes opens the till on that
// shift, which its bills then carry; the cashier never holds two open shifts on a till.
TEST_P(OpenShiftRoadTest, OpeningAShiftWhileAnOlderIsOpenContinuesIt)
{
    const QString older = value(
        "SELECT DocNo FROM TRMCashierShift WHERE CashierCode = 'K01' AND MachineNo = 'T1'"
        " AND ShiftStatus = 0");
    const QString olderCode = value("SELECT ShiftCode FROM TRMCashierShift WHERE DocNo = ?", {older});
    ASSERT_NE(olderCode, "01");
    const QString shifts = "SELECT COUNT(*) FROM TRMCashierShift";
    const QString before = value(shifts);

    const QString offer = kMachineShift + " " + older + " K01";
    answers[kStillOpen] = false;
    EXPECT_FALSE(openThroughDialog([](CDlgOpenShift& d) { fillShift(d, "K01"); }));
    EXPECT_EQ(messages, QStringList({offer, kStillOpen + " " + older, kCloseFirst + " " + older}));
    EXPECT_EQ(value(shifts), before);

    messages.clear();
    answers[kStillOpen] = true;
    ASSERT_TRUE(openThroughDialog([](CDlgOpenShift& d) { fillShift(d, "K01"); }));
    EXPECT_EQ(messages, QStringList({offer, kStillOpen + " " + older}));
    EXPECT_EQ(value(shifts), before);
    EXPECT_EQ(TillShiftDocNo(), older);
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Session().Shift().WorkNo, older);
    EXPECT_EQ(screen->Session().Shift().ShiftCode, olderCode);
}

// With another form open behind, the till opened through the real open-shift dialog has
// its command line ready: the first scan, typed where the cursor is, goes on the bill.
TEST_P(OpenShiftRoadTest, TheFirstScanAfterOpeningTheShiftReachesTheBill)
{
    frame.show();
    frame.OnCommand(kCmdItemInformation);  // a form behind the till
    ASSERT_TRUE(qobject_cast<CTransFrmItemInfo*>(frame.workspace()->activeSubWindow()->widget()));
    answers[kStillOpen] = true;
    ASSERT_TRUE(openThroughDialog([](CDlgOpenShift& d) { fillShift(d, "K01"); })) << messages.join(" | ").toStdString();
    expectTheFirstScanSells();
}

// The cashier field takes a code typed into it: the shift opens for K02, not for the
// cashier listed first, and the field shows "code / name".
TEST_P(OpenShiftRoadTest, TheCashierTypedByCodeOpensTheShift)
{
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXSale SET PWord = ? WHERE Code = 'K02'", {HashPassword("2222")}), 1);
    ASSERT_TRUE(openThroughDialog([](CDlgOpenShift& d) { fillShift(d, "k02", "2222"); }))
        << messages.join(" | ").toStdString();
    const QString name = value("SELECT Name FROM KXSale WHERE Code = 'K02'");
    EXPECT_EQ(shownCashier, "K02 / " + name);
    EXPECT_EQ(value("SELECT CashierCode FROM TRMCashierShift WHERE DocNo = ?", {TillShiftDocNo()}), "K02");
    EXPECT_EQ(TillShiftCashier(), "K02");
}

// "*1-99999999999*" voids the bill's lines at once and says once that the range ran past
// them; a voided line shows no amount and the status line tells what its mark means.
TEST_P(TillRoadsTest, AVoidRangePastTheBillReturnsAtOnce)
{
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    typeAtTill(*screen, "p01001");
    typeAtTill(*screen, "p01002");
    // A walk over every number of the range would not end within the test's time limit.
    typeAtTill(*screen, "*1-99999999999*");
    const CPosBill& bill = screen->Session().Sale().bill();
    ASSERT_EQ(bill.count(), 2);
    EXPECT_TRUE(bill.line(0).IsVoided());
    EXPECT_TRUE(bill.line(1).IsVoided());
    EXPECT_EQ(screen->StatusLabel()->text(), "MSG_VOIDED_PAST_LAST 1 2 99999999999 2");

    typeAtTill(*screen, "p01001");
    typeAtTill(*screen, "*3*");
    EXPECT_TRUE(bill.line(2).IsVoided());
    EXPECT_EQ(screen->StatusLabel()->text(), "MSG_LINE_VOIDED");
    EXPECT_EQ(screen->Grid()->GetData(CPosBillLine::ColMark, 2), "C");
    EXPECT_EQ(screen->Grid()->GetData(CPosBillLine::ColTotal, 2), "");
}

// A void typed at the till names lines of the bill by their figures: "*0*" names none and
// says nothing was voided; a text that names no line is refused with a message, and the
// bill keeps every line.
TEST_P(TillRoadsTest, AVoidOfNoLineSaysSoAndOneThatNamesNoLineIsRefused)
{
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    typeAtTill(*screen, "p01001");
    typeAtTill(*screen, "p01002");
    const struct {
        const char* typed;
        const char* message;  // the box it showed; none: the status line says what it did
    } cases[] = {
        {"*-1*", "MSG_VOID_NOT_A_LINE -1"},   {"*1e9*", "MSG_VOID_NOT_A_LINE 1e9"},
        {"*1.5*", "MSG_VOID_NOT_A_LINE 1.5"}, {"*abc*", "MSG_VOID_NOT_A_LINE abc"},
        {"*0*", ""},
    };
    const CPosBill& bill = screen->Session().Sale().bill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        typeAtTill(*screen, c.typed);
        EXPECT_EQ(messages, *c.message ? QStringList{c.message} : QStringList{});
        if (*c.message)
            EXPECT_NE(screen->StatusLabel()->text(), "MSG_LINE_VOIDED");
        else
            EXPECT_EQ(screen->StatusLabel()->text(), "MSG_NOTHING_VOIDED");
        ASSERT_EQ(bill.count(), 2);
        EXPECT_FALSE(bill.line(0).IsVoided());
        EXPECT_FALSE(bill.line(1).IsVoided());
        EXPECT_EQ(screen->Grid()->GetData(CPosBillLine::ColMark, 0), "");
    }
}

// A dialog of another form gives the focus back to that form; a dialog of the till to the
// till's command line.
TEST_P(TillRoadsTest, OnlyTheTillsOwnDialogsReturnTheFocusToIt)
{
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    auto* commandLine = screen->CommandEdit()->findChild<QLineEdit*>();
    frame.OnCommand(kCmdItemInformation);
    auto* other = qobject_cast<CTransFrmItemInfo*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(other);
    auto* field = other->SearchField()->findChild<QLineEdit*>();
    const auto dialogOf = [](QWidget* parent, QWidget* focused) {
        focused->setFocus();
        QApplication::processEvents();
        QDialog dialog(parent);
        dialog.show();
        QApplication::processEvents();
        dialog.hide();
        QApplication::processEvents();
        QApplication::processEvents();
    };
    dialogOf(other, field);
    EXPECT_NE(QApplication::focusWidget(), commandLine);

    frame.workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    dialogOf(screen, screen->Grid()->view());
    EXPECT_EQ(QApplication::focusWidget(), commandLine);
}

// A workstation whose machine or warehouse another company's configuration chose: the
// front-store sale refuses before any dialog, naming the value this company lacks, and
// opens once the till is set up as one of this company's again.
TEST_P(TillRoadsTest, ATillThisCompanyDoesNotKnowRefusesToOpen)
{
    const struct {
        const char* setting;
        const char* value;
        const char* message;
    } cases[] = {
        {"MachineNo", "P1", "MSG_TILL_MACHINE_NOT_OF_COMPANY P1"},
        {"Warehouse", "WH9", "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY WH9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const QString setting = QString::fromLatin1(c.setting);
        const QString stored = XGetRegistryKey(setting, kRegSettingsKey);
        ASSERT_TRUE(XSetRegistryKey(setting, kRegSettingsKey, QString::fromLatin1(c.value)));
        messages.clear();
        EXPECT_EQ(openTill(), nullptr);
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(frame.workspace()->subWindowList().isEmpty());
        ASSERT_TRUE(XSetRegistryKey(setting, kRegSettingsKey, stored));
    }
    messages.clear();
    EXPECT_NE(openTill(), nullptr) << messages.join(" | ").toStdString();
}

// The machine log-in's real dialog, with another form open behind: once it closes, the
// till's command line has the cursor and the first scan goes on the bill.
TEST_P(TillRoadsTest, TheFirstScanAfterTheMachineLogInReachesTheBill)
{
    frame.show();
    QApplication::setActiveWindow(&frame);
    frame.OnCommand(kCmdItemInformation);  // a form behind the till
    ASSERT_TRUE(qobject_cast<CTransFrmItemInfo*>(frame.workspace()->activeSubWindow()->widget()));
    PosSaleHooks hooks;
    hooks.logOn = [] { return true; };
    hooks.right = [](int) { return true; };
    hooks.openShift = [] { return false; };
    hooks.machineLogin = [] {
        CDlgMachineLogin dialog;
        dialog.show();
        dialog.passwordField()->setText("1234");
        dialog.OnOK();
        return dialog.result() == QDialog::Accepted;
    };
    hooks.openView = [this](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
    ASSERT_TRUE(OpenPosSale(hooks)) << messages.join(" | ").toStdString();
    expectTheFirstScanSells();
}

// "08" shows the line under the grid's cursor in the item information form, in front of
// the till, with the till's price; Esc goes back to the till, also past a form opened
// before it.
TEST_P(TillRoadsTest, ItemInformationShowsTheLineUnderTheCursorInFront)
{
    frame.show();
    frame.OnCommand(kCmdCustomersAndMembers);  // a form behind the till
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    typeAtTill(*screen, "p01002");
    typeAtTill(*screen, "p01001");
    screen->Grid()->Select(CPosBillLine::ColCode, 0);
    typeAtTill(*screen, "08");
    QApplication::processEvents();
    auto* info = qobject_cast<CTransFrmItemInfo*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->SearchField()->GetData().toUpper(), "P01002");
    EXPECT_EQ(info->NameLabel()->text().trimmed(), value("SELECT Name1 FROM KXItem WHERE Code = 'P01002'"));

    // Esc takes the cashier back to the till.
    QPointer<QWidget> shown = info;
    QTest::keyClick(info, Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    ASSERT_TRUE(frame.workspace()->activeSubWindow());
    EXPECT_EQ(frame.workspace()->activeSubWindow()->widget(), screen);
    EXPECT_EQ(QApplication::focusWidget(), screen->CommandEdit()->findChild<QLineEdit*>());
}

// In a main window from 800x600 up the till shows every button, the totals and the command
// area inside its body and inside the main window's work area, none over another; the grid
// takes the height that is left.
TEST_P(TillRoadsTest, TheTillFitsTheMainWindowFrom800x600Up)
{
    CPOSFrm1* screen = openTill();
    ASSERT_TRUE(screen);
    const int apart[] = {kPosGrid,       kPosTotalDisplay,
                         kPosTaxableBox, kPosExemptBox,
                         kPosZeroBox,    kPosTotalBox,
                         10675,          10676,
                         10677,          kPosTotalCaption,
                         10680,          10196,
                         10191,          10192,
                         10193,          10184,
                         10187,          10186,
                         10189,          10190,
                         10185,          kPosInfoList,
                         kPosPicture};
    const int inCommandArea[] = {kPosCommandLine, kPosStatusLine, kPosWorkDate,   kPosClock,
                                 kPosBillNo,      kPosEntryMode,  kPosSalesperson};
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1366, 740), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        frame.resize(size);
        QApplication::processEvents();
        const QRect body = screen->formBody()->rect();
        const QRect workArea = frame.workspace()->rect();
        for (const int id : apart) {
            const QWidget* control = screen->Control(id);
            const QRect place = control->geometry();
            EXPECT_TRUE(body.contains(place)) << id;
            // and within what the main window shows of its work area, not cut by its edges
            EXPECT_TRUE(workArea.contains(QRect(control->mapTo(frame.workspace(), QPoint(0, 0)), control->size())))
                << id;
            for (const int other : apart)
                EXPECT_TRUE(other == id || !place.intersects(screen->Control(other)->geometry())) << id << " " << other;
        }
        for (const int id : inCommandArea)
            EXPECT_TRUE(screen->Control(10680)->geometry().contains(screen->Control(id)->geometry())) << id;
        EXPECT_GE(screen->Grid()->height(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TillRoadsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, OpenShiftRoadTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
