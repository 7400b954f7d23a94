// Raw jobs on the private print server: one job per call, titled as asked, holding exactly
// the bytes given.

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <QUuid>

#include "support/test_print_queue.h"
#include "platform/device/device_ports.h"

namespace {

// A title no other test uses, so tests running side by side find their own jobs.
QString uniqueTitle(const QString& lead)
{
    return lead + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

struct QueueCase {
    const char* name;
    bool byName;  // else the server's default queue
};

void PrintTo(const QueueCase& param, std::ostream* out) { *out << param.name; }

class RawPrinterTest : public ::testing::TestWithParam<QueueCase> {};

TEST_P(RawPrinterTest, OneJobIsOneJobWithItsTitleAndExactlyItsBytes)
{
    PRINT_QUEUE_OR_SKIP();
    const auto printer = OpenRawPrinter(GetParam().byName ? testprint::queueName() : QString());
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->TakesJobs());

    const QString title = uniqueTitle(QStringLiteral("ใบเสร็จ ZUVID"));
    const QByteArray bytes = QByteArray("\x1b\x40receipt\n", 10) + everyByteValue() + QByteArray(3, '\0');
    ASSERT_TRUE(printer->SendJob(title, bytes));

    const auto jobs = testprint::jobsTitled(title);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].bytes.toHex(' '), bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Queues, RawPrinterTest,
                         ::testing::Values(QueueCase{"ByName", true}, QueueCase{"Default", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RawPrinterQueueTest, AQueueTheServerDoesNotHaveOpensNothing)
{
    PRINT_QUEUE_OR_SKIP();
    EXPECT_EQ(OpenRawPrinter(QStringLiteral("no-such-receipt-queue")), nullptr);
}

TEST(RawPrinterQueueTest, AJobTheServerCannotTakeFails)
{
    PRINT_QUEUE_OR_SKIP();
    const auto printer = OpenRawPrinter(testprint::queueName());
    ASSERT_NE(printer, nullptr);
    // The server goes away between opening the queue and printing on it.
    cupsSetServer("127.0.0.1:1");
    const bool sent = printer->SendJob(QStringLiteral("ZUVID"), QByteArray("\x1b\x70\x00\x64\x64", 5));
    cupsSetServer(nullptr);  // back to the test command's server (CUPS_SERVER)
    EXPECT_FALSE(sent);
}

}  // namespace
