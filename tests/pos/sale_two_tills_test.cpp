// Four tills, each a process of its own, save bills at the same time into one company
// database under one machine number (each with its machine code), so that they draw
// their bill numbers from one numbering, adding to one shift's cash and one member's
// points. Every bill must come out whole under a number of its own, none may be refused,
// and the shared counters must hold the sum of what the bills say. The test runs this
// program four times more, as the tills (the disabled test below), and checks the
// database once all have finished.

#include "sale_saving_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <cmath>
#include "support/sample_company_fixture.h"

namespace {

constexpr int kBillsPerTill = 300;
constexpr int kLinesPerBill = 3;
constexpr char kSharedShift[] = "W0700";
constexpr char kMachine[] = "T7";
const QStringList kMachineCodes{"POS-A", "POS-B", "POS-C", "POS-D"};

// What a till process is told through its environment.
constexpr char kEnvMachineCode[] = "POS_TILL_MACHINE_CODE";

// One till: kBillsPerTill cash bills for the member C0001, each paid with the next whole
// hundred so that the change is cut to the quarter baht now and then.
TEST(SaleTillProcess, DISABLED_SavesBills)
{
    const QString machineCode = qEnvironmentVariable(kEnvMachineCode);
    if (machineCode.isEmpty())
        GTEST_SKIP() << "runs only as a till of TillsTogetherTest";
    ConnectionSpec spec;
    ASSERT_TRUE(testdb::CompanyForChild(spec));
    testsupport::TempWorkstation workstation;
    CAppContext app;
    ASSERT_TRUE(app.MainDataSource.Connect(spec)) << app.MainDataSource.lastError().toStdString();
    ASSERT_TRUE(ConfigureSaleTill(app, QString::fromLatin1(kMachine)));
    app.posConfig.MachineCode = machineCode;
    app.posConfig.MarkType = 1;
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kSaleTextKeys));
    const QDateTime now(QDate(2026, 12, 13), QTime(11, 0));
    UiServices().now = [now] { return now; };
    QStringList messages;
    SetMessageRecorder([&messages](const QString& text) {
        messages << text;
        return true;
    });

    SavingTill till;
    till.sale.SetWorkDate(now.date());
    till.shift.WorkNo = QString::fromLatin1(kSharedShift);
    till.member = true;
    for (int bill = 0; bill < kBillsPerTill; ++bill) {
        till.sale.bill().Clear();
        till.payment.Clear();
        till.sale.bill().BillMember = QStringLiteral("C0001");
        till.sale.bill().PromotionsApplied = true;
        for (int line = 0; line < kLinesPerBill; ++line)
            till.AddLine(QStringLiteral("P0100%1").arg(line + 1), 1 + line, 10 + (bill % 13) * 1.35 + line * 0.4);
        till.PayCash(std::ceil(till.sale.bill().totals().Grand / 100) * 100);
        ASSERT_TRUE(till.saver.SaveSale()) << "bill " << bill << ": " << messages.join(", ").toStdString();
    }
    SetMessageRecorder({});
    ResetUiServices();
}

class TillsTogetherTest : public ::testing::TestWithParam<DbEngine> {
protected:
    double number(const QString& sql)
    {
        CZRowset rows(&db);
        return rows.Open(sql) && !rows.IsEOF() ? rows.value(0).toDouble() : -1;
    }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(TillsTogetherTest, BillsOfTillsOnOneNumberingStayWholeAndAddUp)
{
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db);
    QString why;
    ASSERT_TRUE(OpenShiftRow(db, kMachine, kSharedShift, &why)) << why.toStdString();
    const double pointsBefore = number("SELECT SumOfAmount1 FROM KXAr WHERE Code = 'C0001'");
    const QString requestsOfTheDay = "SELECT COUNT(*) FROM ProcessStock WHERE DocDate = '2026-12-13'";
    const double requestsBefore = number(requestsOfTheDay);

    std::vector<std::unique_ptr<QProcess>> tills;
    for (const QString& machineCode : kMachineCodes) {
        auto till = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kEnvMachineCode, machineCode);
        testdb::GiveCompanyToChild(env, scratch.spec());
        till->setProcessEnvironment(env);
        till->setProcessChannelMode(QProcess::MergedChannels);
        till->start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=SaleTillProcess.DISABLED_SavesBills"});
        ASSERT_TRUE(till->waitForStarted()) << till->errorString().toStdString();
        tills.push_back(std::move(till));
    }
    for (const auto& till : tills) {
        ASSERT_TRUE(till->waitForFinished(300000)) << "a till did not finish";
        const QString output = QString::fromUtf8(till->readAll());
        EXPECT_EQ(till->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }

    const QString ofTheTills = "MachineNo = 'T7'";
    const int bills = int(kMachineCodes.size()) * kBillsPerTill;
    EXPECT_EQ(number("SELECT COUNT(DISTINCT DocNo) FROM KXArInvoice WHERE " + ofTheTills), bills);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE " + ofTheTills), bills);
    for (const QString& machineCode : kMachineCodes)
        EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE MachineCode = '" + machineCode + "'"), kBillsPerTill);
    // Whole: every bill with all its lines, its cash row and its user-log row.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice h WHERE " + ofTheTills +
                     " AND ((SELECT COUNT(*) FROM KXArInvoiceSub l WHERE l.DocNo = h.DocNo) <> " +
                     QString::number(kLinesPerBill) +
                     " OR (SELECT COUNT(*) FROM KXRECMONEY m WHERE m.DocNo = h.DocNo AND m.PAYMENTTYPE = 0) <> 1"
                     " OR (SELECT COUNT(*) FROM KXUserLogBook u WHERE u.DocNo = h.DocNo) <> 1)"),
              0);
    EXPECT_EQ(number(requestsOfTheDay) - requestsBefore, bills * kLinesPerBill);
    EXPECT_NEAR(number(QStringLiteral("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = '%1'").arg(kSharedShift)),
                number("SELECT SUM(SumCashAmount) FROM KXArInvoice WHERE " + ofTheTills), 0.005);
    EXPECT_NEAR(number("SELECT SumOfAmount1 FROM KXAr WHERE Code = 'C0001'") - pointsBefore,
                number("SELECT SUM(SumMarkValue1) FROM KXArInvoice WHERE " + ofTheTills), 0.005);
    EXPECT_GT(number("SELECT SUM(SumMarkValue1) FROM KXArInvoice WHERE " + ofTheTills), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TillsTogetherTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
