// The till session without a window, on the sample company: what it finds and shows when
// the till opens, the bill it starts, typed text and keys on their way to its operations,
// the stand-ins of later work, what a payment reads of the bill (the outstanding amount,
// never a control's text), the questions of saving through the message service, the
// close-work reminder, the POS lock before a changed bill is left, the item sound queue,
// and the devices and the sound thread that end with it.

#include <QDialog>

#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/device/money_sound.h"
#include "platform/device/till_devices.h"
#include "platform/tool/registry.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/shift_cash.h"
#include "pos/core/till_session.h"
#include "pos/screens/payment_operations.h"
#include "session_fixture.h"

namespace {

// Devices that write what they are asked into a list the test keeps.
class ListedDevices : public CTillDevices {
public:
    explicit ListedDevices(QStringList& requests) : m_Requests(requests) {}
    void InitPrinter() override { m_Requests << QStringLiteral("init printer"); }
    void OpenDisplay() override { m_Requests << QStringLiteral("open display"); }
    void WriteDisplay(const QByteArray& bytes) override
    {
        m_Requests << QStringLiteral("display bytes %1").arg(QString::fromLatin1(bytes.toHex(' ')));
    }
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int) override
    {
        m_Requests << QStringLiteral("display line %1: %2 | %3").arg(line).arg(label, value);
    }
    void ShowDisplayLine(int line, const QString& text) override
    {
        m_Requests << QStringLiteral("display line %1: %2").arg(line).arg(text);
    }
    void OpenCashDrawer() override { m_Requests << QStringLiteral("open drawer"); }
    void PrintReceipt(const QString& billNo) override { m_Requests << QStringLiteral("print receipt ") + billNo; }
    void ReprintReceipt(const QString& billNo, const std::function<bool()>&) override
    {
        m_Requests << QStringLiteral("reprint receipt ") + billNo;
    }
    void CloseAll() override { m_Requests << QStringLiteral("close ports"); }

private:
    QStringList& m_Requests;
};

class TillSessionTest : public SessionTest {
protected:
    void TearDown() override
    {
        session.reset();
        SessionTest::TearDown();
    }

    // A session opened with its first bill, as the sale screen opens it.
    CTillSession& open(std::unique_ptr<CTillDevices> devices = nullptr)
    {
        session = std::make_unique<CTillSession>(view, std::move(devices));
        session->Open();
        session->NewBill();
        return *session;
    }
    CPosBill& bill() { return session->Sale().bill(); }
    int storedBills(const QString& number)
    {
        CZRowset rows(&App().MainDataSource);
        return rows.Open("SELECT DocNo FROM KXArInvoice WHERE DocNo = ?", {number}) ? rows.GetRecordCount() : -1;
    }

    std::unique_ptr<CTillSession> session;
};

TEST_P(TillSessionTest, OpensWithTheShiftAndAFirstBill)
{
    open();
    EXPECT_TRUE(session->IsBillOpen());
    EXPECT_EQ(session->ShiftCode(), "01");
    EXPECT_EQ(session->ShiftStopHour(), "15");
    EXPECT_EQ(session->ShiftStopMinute(), "00");
    EXPECT_EQ(session->Shift().WorkNo, "W0001");
    EXPECT_EQ(session->Shift().OpenShiftCode, "01");
    EXPECT_EQ(session->WorkDateText(), "10/12/2569");
    EXPECT_EQ(session->WorkDate(), QDate(2026, 12, 10));
    EXPECT_EQ(App().ShiftCashier, "K01");

    // What the view was told.
    EXPECT_EQ(view.workDate, "10/12/2569");
    EXPECT_EQ(view.cashier, "K01");
    EXPECT_EQ(view.entryMode, session->Sale().EntryMode());
    EXPECT_EQ(view.status, "MESS_POS_01_ITEMCODEMESS_POS_02");  // the hint of the sample's item-code mode
    EXPECT_EQ(view.billNo, session->BillNo());
    EXPECT_EQ(session->BillNo(),
              NextBillNo(App().MainDataSource, TillBillNumbering(App().posConfig), "10/12/2569").number);
    EXPECT_TRUE(session->BillNo().startsWith("T1691210-"));
    EXPECT_EQ(view.display, 0.0);
    EXPECT_LT(view.calls.indexOf("ClearBill"), view.calls.indexOf("ShowBillNo"));

    // The till's default customer.
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_EQ(view.customer, "CASH");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_P(TillSessionTest, TypedTextAndKeysReachTheOperations)
{
    open();
    session->FunctionKey(Qt::Key_F7, Qt::NoModifier);  // type item codes
    EXPECT_EQ(view.entryMode, CPosSale::kEntryItemCode);
    view.calls.clear();
    session->CommandEnter("2*p01002");
    ASSERT_EQ(bill().count(), 1);
    EXPECT_EQ(view.calls.last(), "ResetCommandLine");  // the command line is emptied
    EXPECT_DOUBLE_EQ(view.totals.Grand, bill().totals().Grand);
    EXPECT_DOUBLE_EQ(view.display, bill().totals().Grand);
    EXPECT_DOUBLE_EQ(session->AmountToPay(), bill().totals().Grand);
    EXPECT_EQ(view.status, "MESS_KEY_IN");

    // An empty Enter beeps and keeps the command line.
    view.calls.clear();
    session->CommandEnter("   ");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(view.calls.contains("ResetCommandLine"));

    session->FunctionKey(Qt::Key_F6, Qt::NoModifier);
    EXPECT_EQ(view.entryMode, CPosSale::kEntryBarcode);
    EXPECT_EQ(session->Sale().EntryMode(), CPosSale::kEntryBarcode);

    // Customers by code, and item information through the main window.
    session->RunCommand("**c0010");
    EXPECT_EQ(bill().BillMember, "C0010");
    EXPECT_EQ(view.customer, "C0010");
    session->RunCommand("**nobody");
    EXPECT_EQ(view.status, "MESS_MEMBER_NOT_FOUND");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(bill().BillMember, "C0010");
    session->RunCommand("08");
    EXPECT_EQ(view.forms, QList<int>{10022});

    // "00" starts the next bill.
    const QString first = session->BillNo();
    session->RunCommand("00");
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(view.display, 0.0);
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_FALSE(session->BillNo().isEmpty());
}

TEST_P(TillSessionTest, CodesReachTheHooksTheSaleScreenInstalls)
{
    open();
    session->RunCommand("p01001");
    // Without the screen's hooks the codes do nothing.
    const int lines = bill().count();
    session->RunCommand("*99");
    session->RunOperation(&CTillOperations::CloseShift);
    EXPECT_EQ(bill().count(), lines);
    EXPECT_TRUE(session->IsBillOpen());

    QStringList ran;
    session->Operations().ShowHeldBills = [&ran] { ran << "ShowHeldBills"; };
    session->Operations().CloseShift = [&ran] { ran << "CloseShift"; };
    session->RunCommand("*99");
    session->RunOperation(&CTillOperations::CloseShift);
    session->CommandEnter("EXIT");
    EXPECT_EQ(ran, (QStringList{"ShowHeldBills", "CloseShift", "CloseShift"}));

    int held = 0;
    session->Operations().HoldBill = [&held] { ++held; };
    session->RunCommand("99");
    EXPECT_EQ(held, 1);
}

// Payment reads what the bill leaves to pay: the grand total, then after a payment was
// worked out the rest, which is 0 or less once the bill is paid.
TEST_P(TillSessionTest, PaymentReadsWhatTheBillLeavesToPay)
{
    open();
    int dialogs = 0;
    InstallPaymentCommands(*session, [&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    session->RunCommand("2*p01002**");
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 0);
    bill().PromotionsApplied = true;
    EXPECT_DOUBLE_EQ(session->PaymentBill().Total, total);
    EXPECT_DOUBLE_EQ(session->PaymentBill().AmountToPay, total);
    EXPECT_TRUE(session->PaymentBill().BillOpen);
    EXPECT_EQ(session->PaymentBill().WorkDateText, "10/12/2569");

    // Ten paid: the rest shows, and the payment commands offer it.
    CPosPaymentState& payment = session->Payment();
    payment.m_CashAmount = 10;
    payment.m_ItemsAmount = payment.m_AfterDiscount = payment.m_AmountDue = total;
    session->RunCommand("07");
    EXPECT_DOUBLE_EQ(view.display, total - 10);
    EXPECT_DOUBLE_EQ(session->AmountToPay(), total - 10);
    EXPECT_DOUBLE_EQ(session->PaymentBill().Total, total);
    session->RunCommand("04");
    EXPECT_EQ(dialogs, 1);

    // Paid with a change of 1,000 or more: the session asks, and No keeps the bill payable.
    payment.m_CashAmount = total + 1000;
    answers["MESS_ERROR_CONFIRM_CASH"] = false;
    const QString number = session->BillNo();
    session->RunCommand("07");
    EXPECT_TRUE(messages.contains("MESS_ERROR_CONFIRM_CASH")) << messages.join(" | ").toStdString();
    EXPECT_EQ(bill().count(), 1);
    EXPECT_EQ(storedBills(number), 0);
    // The cash counts as mistyped: the bill asks for its total again and "04" pays it.
    EXPECT_DOUBLE_EQ(session->AmountToPay(), total);
    EXPECT_DOUBLE_EQ(view.display, total);
    session->RunCommand("04");
    EXPECT_EQ(dialogs, 2);

    // Yes stores the sale and starts the next bill.
    answers.clear();
    session->RunCommand("07");
    EXPECT_EQ(storedBills(number), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_NE(session->BillNo(), number);
    EXPECT_EQ(view.billNo, session->BillNo());
    EXPECT_DOUBLE_EQ(session->AmountToPay(), 0.0);
    EXPECT_DOUBLE_EQ(session->Payment().m_CashAmount, 0.0);

    // The cash dialogs take no more cash than the shift's till can still keep.
    const double room = session->PaymentBill().CashRoom;
    ASSERT_EQ(MoveShiftCashInTill(App().MainDataSource, "W0001", 9'999'999'999'000.0, false), ShiftCashMove::Moved);
    EXPECT_NEAR(session->PaymentBill().CashRoom, room - 9'999'999'999'000.0, 0.05);
    EXPECT_LT(session->PaymentBill().CashRoom, 1000);
}

// The large display shows two decimals, cut: what is left below a satang is nothing to pay.
TEST_P(TillSessionTest, AmountToPayIsWhatTheLargeDisplayShows)
{
    open();
    const struct {
        double outstanding;
        double shown;
    } cases[] = {{12.345, 12.34}, {0.004, 0.0}, {-0.004, 0.0}, {-3.219, -3.21}, {1234567.891, 1234567.89}};
    for (const auto& c : cases) {
        bill().SetOutstanding(c.outstanding);
        EXPECT_DOUBLE_EQ(session->AmountToPay(), c.shown) << c.outstanding;
    }
}

TEST_P(TillSessionTest, CloseWorkReminder)
{
    struct Tick {
        QTime time;
        const char* status;  // empty: the status line keeps what it showed
    };
    const auto run = [this](std::initializer_list<Tick> ticks) {
        for (const Tick& tick : ticks) {
            session->ShowStatus("before");
            now = QDateTime(now.date(), tick.time);
            session->Tick();
            const std::string at = tick.time.toString().toStdString();
            EXPECT_EQ(view.clock, tick.time.toString("HH:mm:ss ")) << at;
            EXPECT_EQ(view.status, *tick.status ? QString::fromLatin1(tick.status) : QStringLiteral("before")) << at;
        }
    };
    // The reminders count down within the stop hour, so a shift that stops on the full
    // hour only gets the closing text.
    open();
    run({{QTime(14, 50, 0), ""}, {QTime(14, 59, 0), ""}, {QTime(15, 0, 0), " CLOSE_WORK_TIME"}});

    ASSERT_EQ(App().MainDataSource.Execute("UPDATE TRmShift SET StopTime = ? WHERE Code = ?", {"17:30:00", "01"}), 1);
    open();
    EXPECT_EQ(session->ShiftStopMinute(), "30");
    run({
        {QTime(17, 19, 59), ""},
        {QTime(17, 20, 0), "AGAIN 10 Minute CLOSE_WORK_TIME"},
        {QTime(17, 20, 59), "AGAIN 10 Minute CLOSE_WORK_TIME"},
        {QTime(17, 21, 0), ""},
        {QTime(17, 25, 10), "AGAIN 5 Minute CLOSE_WORK_TIME"},
        {QTime(17, 27, 0), "AGAIN 3 Minute CLOSE_WORK_TIME"},
        {QTime(17, 29, 0), "AGAIN 1 Minute CLOSE_WORK_TIME"},
        {QTime(17, 30, 0), " CLOSE_WORK_TIME"},
        {QTime(17, 31, 0), ""},
    });
}

// With the POS lock on, a changed bill is left only with a supervisor's approval, which
// the lock's hook gives; without the hook it is refused.
TEST_P(TillSessionTest, LeavingAChangedBillAsksTheLock)
{
    open();
    App().posConfig.PASSWORDCON = 1;
    session->RunCommand("p01001");
    EXPECT_TRUE(session->NewBill());  // typing an item does not change the bill

    session->RunCommand("p01001");
    session->MarkBillChanged();
    EXPECT_FALSE(session->NewBill());
    EXPECT_EQ(bill().count(), 1);

    session->Operations().Approve = [](TillApproval, QString* approver) {
        *approver = QStringLiteral("SUP01");
        return true;
    };
    EXPECT_TRUE(session->NewBill());
    EXPECT_TRUE(bill().isEmpty());
}

// A shown stored bill is not open: commands are refused until the next bill.
TEST_P(TillSessionTest, CommandsWaitForAnOpenBill)
{
    open();
    session->CloseBill();
    session->RunCommand("p01001");
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(messages, QStringList{"MESS_COMMANDNOT_ACTIVE"});
    EXPECT_FALSE(session->PaymentBill().BillOpen);
    session->NewBill();
    session->RunCommand("p01001");
    EXPECT_EQ(bill().count(), 1);
}

TEST_P(TillSessionTest, DevicesAndSoundThreadEndWithTheSession)
{
    ASSERT_TRUE(XSetRegistryKey("DisplayMode", kRegSettingsKey, "TRUE"));
    ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
    QStringList requests;
    open(std::make_unique<ListedDevices>(requests));
    EXPECT_EQ(requests.value(0), "open display");
    EXPECT_TRUE(requests.contains("display line 0:     ***Thanks***     ")) << requests.join(" | ").toStdString();
    session->RunCommand("p01001");
    EXPECT_EQ(requests.last(), "display line 1: Total | 7.00") << requests.join(" | ").toStdString();

    CMoneySoundThread* sound = session->SoundThread();
    ASSERT_TRUE(sound && sound->isRunning());
    bool ended = false;
    QObject::connect(
        sound, &QThread::finished, sound, [&ended] { ended = true; }, Qt::DirectConnection);
    session.reset();
    EXPECT_TRUE(ended);
    EXPECT_EQ(requests.last(), "close ports");
}

TEST_P(TillSessionTest, EachTypedItemRefillsTheItemSoundQueue)
{
    open();
    session->RunCommand("p01001");
    session->RunCommand("2*p01001");
    QStringList items;
    for (const auto& item : session->ItemSounds().Items())
        items << QStringLiteral("%1 %2").arg(item->m_Kind).arg(item->m_Amount);
    // The item's word, the quantity and the unit's word, the amount: the last item only.
    EXPECT_EQ(items, QStringList({"2 0", "1 2", "2 0", "0 14"}));
}

INSTANTIATE_TILL_TEST(TillSessionTest);

}  // namespace
