// The receipt of a stored bill from the shipped template, and F12's receipt again: the
// cashier's question, the supervisor's approval, the copy's heading first.

#include <QFile>
#include <algorithm>

#include "device_fixture.h"
#include "pos/core/port_till_devices.h"
#include "support/test_print_queue.h"

namespace {

constexpr char kReceiptBill[] = "T1-R0001";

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

    // Three lines with Thai names, one of them a promotion's; member C0001 pays with a
    // coupon, a card with its charge and cash.
    void storeBill()
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(App().MainDataSource, "KXArInvoice",
                                       {{{"DocNo", kReceiptBill},
                                         {"DocDate", "2026-12-10"},
                                         {"BillTime", "10:15:30"},
                                         {"ArCode", "C0001"},
                                         {"SaleCode", "K01"},
                                         {"CashierCode", "K01"},
                                         {"MachineNo", "T1"},
                                         {"SumOfItemAmount", 535.0},
                                         {"DiscountAmount", 10.0},
                                         {"AfterDiscount", 525.0},
                                         {"BeforeTaxAmount", 490.65},
                                         {"TaxAmount", 34.35},
                                         {"TotalAmount", 525.0},
                                         {"NetDebtAmount", 525.0},
                                         {"CoupongAmount", 50.0},
                                         {"CreditType", "CR"},
                                         {"CreditNo", "4111-XXXX-XXXX-1111"},
                                         {"CreditBaseAmount", 200.0},
                                         {"ChargeAmount", 6.0},
                                         {"SumCreditAmount", 206.0},
                                         {"SumCashAmount", 275.0},
                                         {"ChangeAmount", 25.0},
                                         {"PosStatus", 1},
                                         {"IsCancel", 0}}},
                                       &why))
            << why.toStdString();
        const QList<QVariantMap> lines{
            line(1, "P06002", "BTL", 2, 89.0, 178.0, 0),
            line(2, "P02019", "BOX", 3, 99.0, 297.0, 0),
            line(3, "P06014", "PAK", 1, 60.0, 60.0, 1),
        };
        ASSERT_TRUE(testdb::insertRows(App().MainDataSource, "KXARInvoiceSub", lines, &why)) << why.toStdString();
        // The member's points as the golden receipt shows them, however many sales the sample made for him.
        ASSERT_EQ(App().MainDataSource.Execute("UPDATE KXAr SET SumOfMark1 = 89 WHERE Code = 'C0001'"), 1);
    }

    static QVariantMap line(int number, const char* item, const char* unit, double qty, double price, double amount,
                            int promo)
    {
        return {{"DocNo", kReceiptBill}, {"LineNumber", number}, {"DocDate", "2026-12-10"}, {"ItemCode", item},
                {"UnitCode", unit},      {"Qty", qty},           {"Price", price},          {"Amount", amount},
                {"NetAmount", amount},   {"ExceptTax", 0},       {"PromoStatus", promo},    {"TransState", 0},
                {"PosStatus", 1},        {"IsCancel", 0}};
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
    devices.PrintReceipt(kReceiptBill);
    const QByteArray printed = takeFile("LPT1");
    if (qEnvironmentVariableIsSet("POS_WRITE_GOLDEN")) {
        QFile out(QStringLiteral(POS_TEST_CASES "/receipt/sample_bill.prn"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(printed);
    }
    EXPECT_EQ(printed, golden());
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
        devices.ReprintReceipt(kReceiptBill, [&] {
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
        EXPECT_LT(copyMark, printed.indexOf(kReceiptBill));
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
    devices.PrintReceipt(kReceiptBill);
    EXPECT_TRUE(printedAsOneJob(newJobs(), golden()));

    devices.OpenCashDrawer();
    EXPECT_TRUE(printedAsOneJob(newJobs(), QByteArray("\x1b\x70\x00\x64\x64", 5)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

INSTANTIATE_TILL_TEST(ReceiptTest);

}  // namespace
