// Saving wired into the sale screen: "07" on a paid bill stores it under the number the
// screen shows, with the bill's salesperson and member, shows the change dialog (which
// alone asks the sound thread to speak) and starts the next bill; and the whole road of
// a member's sale from the first item to the next bill.

#include <QRegularExpression>
#include <utility>

#include "device_fixture.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/display_text.h"
#include "pos/core/port_till_devices.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/dlg_pos_change.h"
#include "pos/screens/dlg_pos_lock.h"
#include "screen_fixture.h"

namespace {

using SaleSaveScreenTest = ScreenTest;

// The till's real devices, noting each request and whether the sale was committed then.
class WatchedDevices : public CTillDevices {
public:
    explicit WatchedDevices(QStringList& log) : m_Log(log) {}

    void InitPrinter() override
    {
        note("InitPrinter");
        m_Real.InitPrinter();
    }
    void OpenDisplay() override
    {
        note("OpenDisplay");
        m_Real.OpenDisplay();
    }
    void WriteDisplay(const QByteArray& bytes) override
    {
        note("WriteDisplay " + QString::fromLatin1(bytes.toHex()));
        m_Real.WriteDisplay(bytes);
    }
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override
    {
        note("ShowDisplayLabelValue " + label);
        m_Real.ShowDisplayLabelValue(line, label, value, mode);
    }
    void ShowDisplayLine(int line, const QString& text) override
    {
        note("ShowDisplayLine");
        m_Real.ShowDisplayLine(line, text);
    }
    void OpenCashDrawer() override
    {
        note("OpenCashDrawer");
        m_Real.OpenCashDrawer();
    }
    void PrintReceipt(const QString& billNo) override
    {
        note("PrintReceipt");
        m_Real.PrintReceipt(billNo);
    }
    void ReprintReceipt(const QString& billNo, const std::function<bool()>& approve) override
    {
        note("ReprintReceipt");
        m_Real.ReprintReceipt(billNo, approve);
    }
    void CloseAll() override
    {
        note("CloseAll");
        m_Real.CloseAll();
    }

private:
    int storedBills() const
    {
        CZRowset bills(&App().MainDataSource);
        return bills.Open("SELECT COUNT(*) FROM KXArInvoice") ? bills.GetFieldValueInt(1) : -1;
    }
    // "after" once a bill more than at the start is stored and no transaction is open.
    void note(const QString& request)
    {
        const bool stored = !App().MainDataSource.inTransaction() && storedBills() > m_BillsBefore;
        m_Log << request + (stored ? " after" : " before");
    }

    QStringList& m_Log;
    const int m_BillsBefore = storedBills();
    CPortTillDevices m_Real;
};

TEST_P(SaleSaveScreenTest, FinishOnTheScreenStoresTheBillAndStartsTheNext)
{
    open();
    type("2*p01002**");
    screen->Session().Sale().bill().BillMember = "CASH";  // the default customer, once members are in
    const QString shown = screen->BillNoEdit()->GetData();
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 0);
    CPosPaymentState& payment = screen->Session().Payment();
    payment.m_CashAmount = 100;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;

    type("07");

    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT NetDebtAmount, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(stored.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(1, 2), total);
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(2, 2), 100 - total);
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_NE(screen->BillNoEdit()->GetData(), shown);
    EXPECT_DOUBLE_EQ(screen->Session().Payment().m_CashAmount, 0.0);
}

TEST_P(SaleSaveScreenTest, MemberSaleStoresSalespersonDiscountAndPointsAndShowsTheChange)
{
    testsupport::RecordedWords words;
    speakInto(words);
    open();
    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    const int pointsBefore = stored.GetFieldValueInt(1);
    type("**C0001");
    type("2*p02019**");
    ASSERT_EQ(bill().count(), 1);
    EXPECT_TRUE(bill().line(0).DISCOUNTM.endsWith("5%")) << bill().line(0).DISCOUNTM.toStdString();
    const QString shown = screen->BillNoEdit()->GetData();
    const double total = bill().totals().Grand;
    ASSERT_GT(total, 50);
    CPosPaymentState& payment = screen->Session().Payment();
    payment.m_CashAmount = 500;
    payment.m_ItemsAmount = total;
    payment.m_AfterDiscount = total;
    payment.m_AmountDue = total;
    double received = -1, change = -1;
    answerDialog = [&](QDialog& dialog) {
        auto& changeDialog = dynamic_cast<CDlgPosChange&>(dialog);
        received = changeDialog.m_ReceivedAmount;
        change = changeDialog.m_ChangeAmount;
        return int(QDialog::Accepted);
    };

    type("07");

    EXPECT_EQ(dialogs, QStringList{"CDlgPosChange"});
    EXPECT_DOUBLE_EQ(received, 500.0);
    EXPECT_GT(change, 0.0);
    ASSERT_TRUE(words.drain(*screen->Session().SoundThread()));
    EXPECT_TRUE(words.said().startsWith(QStringLiteral("รับเงิน ห้า ร้อย บาท เงินทอน "))) << words.said().toStdString();

    ASSERT_TRUE(
        stored.Open("SELECT SaleCode, ArCode, SumMarkCount1, ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(stored.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_EQ(stored.GetFieldValue(1), "K01");  // the cashier sells: CashierMode 0
    EXPECT_EQ(stored.GetFieldValue(2), "C0001");
    const int points = int(total / App().posConfig.ValuePerMark1);
    EXPECT_EQ(stored.GetFieldValueInt(3), points);
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(4, 2), change);
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    EXPECT_EQ(stored.GetFieldValueInt(1), pointsBefore + points);
    ASSERT_TRUE(stored.Open("SELECT DiscountWord, SaleCode FROM KXArInvoiceSub WHERE DocNo = ?", {shown}));
    EXPECT_TRUE(stored.GetFieldValue(1).endsWith("5%")) << stored.GetFieldValue(1).toStdString();
    EXPECT_EQ(stored.GetFieldValue(2), "K01");
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(bill().BillSales, "K01");  // the next bill starts with the cashier again
}

// The whole road of one sale, as a cashier walks it: a member, a promotion set and a
// member-priced item typed in, "04" (the promotion question once, its free item added),
// the cash dialog, the change dialog; then the stored rows and the next bill.
TEST_P(SaleSaveScreenTest, AMemberBuysAPromotionSetAndPaysCash)
{
    testsupport::RecordedWords words;
    speakInto(words);
    // The till prints receipts on LPT1, kicks a drawer of its own on COM2 and shows the
    // customer display on LPT2.
    TestTillPorts ports(workstation);
    ports.Map();
    for (const auto& [name, value] : {std::pair{"SlipType", "1"},
                                      {"PrnPort", "LPT1:Printer Port"},
                                      {"MachineMode", "TRUE"},
                                      {"MachinePort", "1"},
                                      {"DisplayMode", "TRUE"},
                                      {"DisplayPort", "4"}})
        TestTillPorts::Set(name, value);
    ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
    QStringList devices;
    SetTillDevicesMaker([&devices] { return std::make_unique<WatchedDevices>(devices); });
    open();
    ports.TakeFile("LPT1");  // the printer's start
    ports.TakeFile("LPT2");  // the display's greeting and the first bill
    // The till runs promotion sets (for this test only: the settings outlive it); the
    // sample's start after the till's fixed day.
    struct Restore {
        int& setting;
        int old;
        ~Restore() { setting = old; }
    } promotionType{App().posConfig.PromotionType, std::exchange(App().posConfig.PromotionType, 1)};
    ASSERT_EQ(App().MainDataSource.Execute("UPDATE TRMPromotion SET StartDate = ? WHERE Code = 'PS0002'",
                                           {now.date().addDays(-1)}),
              1);
    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    const int pointsBefore = stored.GetFieldValueInt(1);
    type("**C0001");
    type("p06002**");  // shampoo and conditioner: a bar of soap comes free
    type("p06003**");
    type("p06014**");  // member-priced
    type("p06004**");  // the soap, picked up with the set
    ASSERT_EQ(bill().count(), 4) << status().toStdString();
    const QString shown = screen->BillNoEdit()->GetData();

    double due = -1, received = -1, change = -1;
    answerDialog = [&](QDialog& dialog) {
        if (auto* cash = dynamic_cast<CDlgPosCash*>(&dialog)) {
            due = cash->m_Entry.amountDue;
            cash->m_Entry.cash = 1000;
            return int(QDialog::Accepted);
        }
        auto& changeDialog = dynamic_cast<CDlgPosChange&>(dialog);
        received = changeDialog.m_ReceivedAmount;
        change = changeDialog.m_ChangeAmount;
        return int(QDialog::Accepted);
    };

    type("04");

    EXPECT_EQ(dialogs, QStringList({"CDlgPosCash", "CDlgPosChange"}));
    EXPECT_EQ(messages.count("MESS_PROCESS_PROMOTION"), 1) << messages.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(received, 1000.0);
    EXPECT_NEAR(change, 1000.0 - due, 0.25);  // the change is cut to the quarter
    ASSERT_TRUE(words.drain(*screen->Session().SoundThread()));
    EXPECT_TRUE(words.said().startsWith(QStringLiteral("รับเงิน หนึ่ง พัน บาท เงินทอน "))) << words.said().toStdString();

    ASSERT_TRUE(
        stored.Open("SELECT SaleCode, ArCode, NetDebtAmount, SumMarkCount1 FROM KXArInvoice WHERE DocNo = ?", {shown}));
    ASSERT_EQ(stored.GetRecordCount(), 1) << messages.join(" | ").toStdString() << status().toStdString();
    EXPECT_EQ(stored.GetFieldValue(1), "K01");
    EXPECT_EQ(stored.GetFieldValue(2), "C0001");
    const double net = stored.GetFieldValueDouble(3, 2);
    EXPECT_NEAR(net, due, 0.25);
    // Points of the first kind: the set's lines earn those of the second.
    const int points = stored.GetFieldValueInt(4);
    EXPECT_GT(points, 0);
    EXPECT_LT(points, int(net / App().posConfig.ValuePerMark1));
    ASSERT_TRUE(stored.Open("SELECT SumOfMark1 FROM KXAr WHERE Code = 'C0001'"));
    EXPECT_EQ(stored.GetFieldValueInt(1), pointsBefore + points);

    ASSERT_TRUE(
        stored.Open("SELECT ItemCode, Amount, DiscountWord, PromoStatus, SaleCode FROM KXArInvoiceSub"
                    " WHERE DocNo = ? ORDER BY LineNumber",
                    {shown}));
    QStringList lines;
    for (bool more = !stored.IsEOF(); more; more = stored.FetchRow()) {
        EXPECT_EQ(stored.GetFieldValue("SaleCode"), "K01");
        lines << stored.GetFieldValue("ItemCode") + " " + stored.GetFieldValueDoubleSTR("Amount", 2) + " " +
                     stored.GetFieldValue("DiscountWord") + " " + stored.GetFieldValue("PromoStatus");
    }
    ASSERT_EQ(lines.size(), 4) << lines.join(" | ").toStdString() << messages.join(" | ").toStdString();
    EXPECT_TRUE(lines.at(2).startsWith("P06014 ") && lines.at(2).contains("5%")) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith("P06004 0.00 ") && lines.at(3).endsWith(" 1")) << lines.at(3).toStdString();
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_NE(screen->BillNoEdit()->GetData(), shown);

    // The devices ran once the sale was committed: the drawer, the receipt, the display's
    // cash and change; nothing of them before.
    const qsizetype firstAfter = devices.indexOf(QRegularExpression(".* after$"));
    ASSERT_GE(firstAfter, 0) << devices.join(" | ").toStdString();
    const QString cash = FormatAmount(1000.0, 2);
    const QString changeText = FormatAmount(change, 2);
    EXPECT_EQ(
        devices.mid(firstAfter, 6),
        QStringList({"OpenCashDrawer after", "PrintReceipt after", "WriteDisplay 0c after", "WriteDisplay 0d after",
                     "ShowDisplayLabelValue Cash after", "ShowDisplayLabelValue Change after"}))
        << devices.join(" | ").toStdString();
    EXPECT_FALSE(devices.mid(0, firstAfter).join(" ").contains(QRegularExpression("Drawer|Receipt")));
    const QByteArray kick = QByteArray("\x1b\x0d") + "0x0000";
    EXPECT_EQ(ports.TakeCom2(), kick);
    const QByteArray receipt = ports.TakeFile("LPT1");
    EXPECT_TRUE(receipt.contains(shown.toLatin1())) << receipt.toHex(' ').toStdString();
    EXPECT_TRUE(receipt.endsWith("\x1b\x69"));  // the paper cut
    const QByteArray display = ports.TakeFile("LPT2");
    const qsizetype cashAt = display.indexOf(DisplayLabelValueBytes(0, "Cash", cash, 1));
    EXPECT_GE(cashAt, 0) << display.toStdString();
    EXPECT_GT(display.indexOf(DisplayLabelValueBytes(1, "Change", changeText, 1)), cashAt);
    EXPECT_TRUE(messages.filter("MESS_").filter(QRegularExpression("PRINTER|DISPLAY|DRAWER")).isEmpty())
        << messages.join(" | ").toStdString();

    // F12 prints the stored bill again, not the next one the screen shows, once a
    // supervisor approves: the copy's heading comes first.
    answerDialog = [](QDialog& dialog) {
        dynamic_cast<CDlgPosLock&>(dialog).m_ApprovedUser = "SUP";
        return int(QDialog::Accepted);
    };
    dialogs.clear();
    key(Qt::Key_F12);
    EXPECT_EQ(dialogs, QStringList{"CDlgPosLock"});
    EXPECT_EQ(messages.count("MESS_SLIP_REPLACE"), 1);
    const QByteArray copy = ports.TakeFile("LPT1");
    ASSERT_TRUE(copy.contains("**")) << copy.toHex(' ').toStdString();
    EXPECT_LT(copy.indexOf("**"), copy.indexOf(shown.toLatin1()));
    screen.reset();  // its devices write to this test's list as they close
}

// F12 on a till set to print no receipt says so, and asks nothing of a printer.
TEST_P(SaleSaveScreenTest, F12OnATillWithoutReceiptsSaysItPrintsNone)
{
    TestTillPorts::Set("SlipType", "0");
    ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
    QStringList devices;
    SetTillDevicesMaker([&devices] { return std::make_unique<WatchedDevices>(devices); });
    open();
    messages.clear();
    key(Qt::Key_F12);
    EXPECT_EQ(messages, QStringList{"MSG_TILL_PRINTS_NO_RECEIPT"});
    EXPECT_FALSE(devices.join(" ").contains("ReprintReceipt")) << devices.join(" | ").toStdString();
    screen.reset();  // its devices write to this test's list as they close
}

// A receipt printer that cannot be reached, a port or a printer queue, says so; the sale
// is stored all the same.
TEST_P(SaleSaveScreenTest, APrinterThatCannotBeReachedLeavesTheSaleStored)
{
    TestTillPorts ports(workstation);
    ports.Map();
    const struct {
        const char* prnPort;
        const char* printerName;
    } printers[] = {
        {"LPT3:Printer Port", ""},
        {"printer driver", "no-such-queue"},
    };
    for (const auto& printer : printers) {
        TestTillPorts::Set("SlipType", "1");
        TestTillPorts::Set("PrnPort", printer.prnPort);
        TestTillPorts::Set("PrinterName", printer.printerName);
        ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
        SetTillDevicesMaker([] { return std::make_unique<CPortTillDevices>(); });
        open();
        type("2*p01002**");
        const QString shown = screen->BillNoEdit()->GetData();
        const double total = bill().totals().Grand;
        CPosPaymentState& payment = screen->Session().Payment();
        payment.m_CashAmount = 100;
        payment.m_ItemsAmount = total;
        payment.m_AfterDiscount = total;
        payment.m_AmountDue = total;
        messages.clear();

        type("07");

        EXPECT_EQ(messages.count("MESS_ERROR_NOTPRINTER"), 1) << printer.prnPort;
        CZRowset stored(&App().MainDataSource);
        ASSERT_TRUE(stored.Open("SELECT NetDebtAmount FROM KXArInvoice WHERE DocNo = ?", {shown}));
        ASSERT_EQ(stored.GetRecordCount(), 1) << printer.prnPort;
        EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(1, 2), total);
        ASSERT_TRUE(stored.Open("SELECT COUNT(*) FROM KXArInvoiceSub WHERE DocNo = ?", {shown}));
        EXPECT_EQ(stored.GetFieldValueInt(1), 1) << printer.prnPort;
        EXPECT_NE(screen->BillNoEdit()->GetData(), shown);
        screen.reset();
    }
}

INSTANTIATE_SCREEN_TEST(SaleSaveScreenTest);

}  // namespace
