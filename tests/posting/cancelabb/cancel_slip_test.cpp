// The cancellation slip: made from the bill as it stood, it reaches the till's receipt
// printer (a device file, a serial line or a printer queue) once the cancellation is
// stored; a till that prints no slips touches no device.

#include <QCoreApplication>
#include <algorithm>

#include "cancel_abb_fixture.h"
#include "platform/ui/merge_edit.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/screens/dlg_cancel_abb_tax_invoice.h"
#include "support/test_print_queue.h"

namespace {

class CancelSlipTest : public CancelAbbTest {
protected:
    void SetUp() override
    {
        CancelAbbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(InstallCancelSlipTemplate(app.GetFormFolder()));
    }

    void cancel(const QString& number)
    {
        CDlgCancelAbbTaxInvoice dialog;
        dialog.show();
        dialog.NumberField()->SetData(number);
        dialog.OnOK();
    }

    QString cancelled(const QString& number)
    {
        const QStringList flag = rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = ?", {number});
        return flag.value(0);
    }
};

TEST_P(CancelSlipTest, TheSameSlipReachesAFileASerialLineAndAPrinterQueue)
{
    printSlipsOn("LPT1");
    cancel("B001");
    EXPECT_EQ(cancelled("B001"), QStringLiteral("1"));
    const QByteArray slip = lptBytes();
    // The bill's own figures are on it: it was made before the bill was cancelled.
    EXPECT_TRUE(slip.contains("B001"));
    EXPECT_TRUE(slip.contains("150.50"));
    EXPECT_EQ(shown, QStringList{kConfirm});

    printSlipsOn("com2:Serial Port");
    cancel("B008");
    EXPECT_EQ(cancelled("B008"), QStringLiteral("1"));
    EXPECT_EQ(pty.readWritten(), QByteArray(slip).replace("B001", "B008"));
    EXPECT_EQ(shown, (QStringList{kConfirm, kConfirm}));

    if (testprint::queueName().isEmpty()) {
        if (testprint::serverRequired())
            FAIL() << "no print server although the run requires one";
        return;
    }
    // Other tests print on the same queue: this bill's number is this run's own.
    const QString number = QStringLiteral("%1%2")
                               .arg(GetParam() == DbEngine::SQLite ? 'S' : 'P')
                               .arg(QCoreApplication::applicationPid() % 1000, 3, 10, QLatin1Char('0'));
    addBill(number, QDate(2026, 11, 20));
    printSlipsOn("Printer Driver", testprint::queueName());
    cancel(number);
    EXPECT_EQ(cancelled(number), QStringLiteral("1"));
    const QByteArray expected = QByteArray(slip).replace("B001", number.toLatin1());
    const QList<testprint::PrintedJob> jobs = testprint::jobsTitled("ZUVID");
    EXPECT_TRUE(std::any_of(jobs.begin(), jobs.end(), [&expected](const testprint::PrintedJob& job) {
        return job.completed && job.bytes == expected;
    }));
}

TEST_P(CancelSlipTest, ATillWithoutSlipsTouchesNoDevice)
{
    printSlipsOn("LPT3");
    app.posConfig.SlipType = 0;
    cancel("B001");
    EXPECT_EQ(cancelled("B001"), QStringLiteral("1"));
    EXPECT_EQ(shown, QStringList{kConfirm});

    app.posConfig.PrnPort = QStringLiteral("LPT1");
    cancel("B008");
    EXPECT_TRUE(lptBytes().isEmpty());
}

// A printer that cannot be reached says so; the cancellation stands.
TEST_P(CancelSlipTest, AnUnreachablePrinterDoesNotUndoTheCancellation)
{
    printSlipsOn("LPT3");
    cancel("B001");
    EXPECT_EQ(cancelled("B001"), QStringLiteral("1"));
    EXPECT_EQ(shown, (QStringList{kConfirm, "MESS_ERROR_NOTPRINTER"}));
}

INSTANTIATE_CANCEL_ABB_TEST(CancelSlipTest);

}  // namespace
