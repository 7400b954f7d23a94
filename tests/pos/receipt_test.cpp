// The receipt of a stored bill from the shipped template, and F12's receipt again: the
// cashier's question, the supervisor's approval, the copy's heading first.

#include <QFile>
#include <algorithm>

#include "device_fixture.h"
#include "sale_saving_fixture.h"
#include "pos/core/port_till_devices.h"
#include "support/test_print_queue.h"

namespace {

class ReceiptTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        setTill("PrnPort", "LPT1:Printer Port");
        setTill("PrnType", "1");  // the printer takes code page 874 as it is
        reloadTill();
        storeBill();
    }

    QString billNo;

    // The bill as the till saves it: two taxable lines with Thai names and an exempt one,
    // a bill discount, member C0001 paying with a card with its charge and cash.
    void storeBill()
    {
        App().ShiftCashier = QStringLiteral("K01");
        SavingTill till;
        till.sale.SetWorkDate(now.date());
        till.sale.bill().BillMember = QStringLiteral("C0001");
        till.sale.bill().PromotionsApplied = true;
        till.AddLine("P06002", 2, 89.0);
        till.AddLine("P02019", 3, 99.0);
        till.AddLine("P08001", 1, 50.0);
        ASSERT_EQ(till.sale.bill().totals().Exempt, 50.0);
        till.payment.m_CardType = QStringLiteral("CR");
        till.payment.m_CardNo = QStringLiteral("4111-XXXX-XXXX-1111");
        till.payment.m_CardBaseAmount = 200.0;
        till.payment.m_ChargeAmount = 6.0;
        till.payment.m_CardAmount = 206.0;
        till.PayCash(400.0, 10.0);
        ASSERT_TRUE(till.saver.FinishSale()) << messages.join(" | ").toStdString();
        billNo = till.billNo;
        messages.clear();
        // The member's points as the golden receipt shows them, however many sales the sample made for him.
        ASSERT_EQ(App().MainDataSource.Execute("UPDATE KXAr SET SumOfMark1 = 89 WHERE Code = 'C0001'"), 1);
    }

    static QByteArray golden()
    {
        QFile file(QStringLiteral(POS_TEST_CASES "/receipt/sample_bill.prn"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no golden file)");
    }
};

TEST_P(ReceiptTest, TheShippedTemplatePrintsTheSampleBillByteForByte)
{
    CPortTillDevices devices;
    devices.PrintReceipt(billNo);
    const QByteArray printed = takeFile("LPT1");
    if (qEnvironmentVariableIsSet("POS_WRITE_GOLDEN")) {
        QFile out(QStringLiteral(POS_TEST_CASES "/receipt/sample_bill.prn"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(printed);
    }
    EXPECT_EQ(printed, golden());
    // 475 of taxable items and 50 of exempt ones: the total line counts them all.
    EXPECT_TRUE(printed.contains("525.00"));
    EXPECT_FALSE(printed.contains("475.00"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_FALSE(devices.IsPrinterOpen());
}

TEST_P(ReceiptTest, TheReceiptAgainNeedsTheCashierAndASupervisor)
{
    const struct {
        const char* name;
        bool yes;
        bool approved;
        bool asksApproval;
        bool prints;
    } cases[] = {
        {"answered No", false, true, false, false},
        {"approval cancelled", true, false, true, false},
        {"approved", true, true, true, true},
    };
    for (const auto& c : cases) {
        messages.clear();
        answers["MESS_SLIP_REPLACE"] = c.yes;
        CPortTillDevices devices;
        bool asked = false;
        bool openWhileAsked = false;
        devices.ReprintReceipt(billNo, [&] {
            asked = true;
            openWhileAsked = devices.IsPrinterOpen();
            return c.approved;
        });
        EXPECT_EQ(messages, QStringList{"MESS_SLIP_REPLACE"}) << c.name;
        EXPECT_EQ(asked, c.asksApproval) << c.name;
        EXPECT_EQ(openWhileAsked, c.asksApproval) << c.name;
        EXPECT_FALSE(devices.IsPrinterOpen()) << c.name;
        const QByteArray printed = takeFile("LPT1");
        if (!c.prints) {
            EXPECT_TRUE(printed.isEmpty()) << c.name;
            continue;
        }
        // The copy's heading, then the receipt as it was printed the first time.
        const qsizetype copyMark = printed.indexOf("**");
        ASSERT_GE(copyMark, 0);
        const QByteArray receipt = golden();
        const QByteArray options("\x1b\x74\xff", 3);  // THAI_CODE_PAGE, sent as the template is read
        ASSERT_TRUE(receipt.startsWith(options));
        EXPECT_TRUE(printed.startsWith(options));
        EXPECT_LT(copyMark, printed.indexOf(billNo.toLatin1()));
        EXPECT_TRUE(printed.endsWith(receipt.mid(options.size())));
    }
}

// On a printer queue a receipt is one raw job with the engine's bytes, and the drawer
// hanging on the printer gets a job of its own.
TEST_P(ReceiptTest, APrinterQueueTakesEachReceiptAndEachKickAsOneJob)
{
    PRINT_QUEUE_OR_SKIP();
    setTill("PrnPort", "printer driver");
    setTill("PrinterName", testprint::queueName());
    setTill("MachineMode", "TRUE");
    setTill("MachinePort", "6");
    reloadTill();
    QList<int> seen;
    for (const testprint::PrintedJob& job : testprint::jobsTitled("ZUVID"))
        seen << job.id;
    const auto newJobs = [&seen] {
        QList<testprint::PrintedJob> jobs;
        for (const testprint::PrintedJob& job : testprint::jobsTitled("ZUVID"))
            if (!seen.contains(job.id)) {
                seen << job.id;
                jobs << job;
            }
        return jobs;
    };

    // Other tests print on the same queue meanwhile: a job of exactly these bytes is ours,
    // and whole.
    const auto printedAsOneJob = [](const QList<testprint::PrintedJob>& jobs, const QByteArray& bytes) {
        return std::any_of(jobs.begin(), jobs.end(),
                           [&bytes](const testprint::PrintedJob& job) { return job.completed && job.bytes == bytes; });
    };
    CPortTillDevices devices;
    devices.PrintReceipt(billNo);
    EXPECT_TRUE(printedAsOneJob(newJobs(), golden()));

    devices.OpenCashDrawer();
    EXPECT_TRUE(printedAsOneJob(newJobs(), QByteArray("\x1b\x70\x00\x64\x64", 5)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TILL_TEST(ReceiptTest);

}  // namespace
