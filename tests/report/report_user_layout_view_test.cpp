// A user's layout of a report in the report view: a column of the report's table added in
// the layout dialog is filled from the report's rowset, kept across a restart, and the
// program's layout comes back after a reset.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QTemporaryDir>

#include "app/local_config_db.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/preview/dlg_report_layout.h"
#include "platform/preview/report_dialogs.h"
#include "report/recording_report.h"

namespace {

// Two databases are in play: m_local keeps the users' layouts and m_company holds the coupons that
// the added column shows. Each test gets new ones in its own folder.
class ReportUserLayoutViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder([](const QString&) { return true; });
        QString why;
        ASSERT_TRUE(InstallUpgradeScript(m_dir.filePath("config"), &why)) << why.toStdString();
        openLocal();
        // The upgrade script has to be installed first, because the check brings the newly created
        // local database up to date from it.
        ASSERT_EQ(CheckLocalSchema(m_local, UpgradeScriptPath(m_dir.filePath("config"))), SchemaCheckResult::Upgraded);
        ConnectionSpec spec;
        spec.fileOrHost = m_dir.filePath("company.db");
        ASSERT_TRUE(m_company.Connect(spec));
        m_company.Execute("CREATE TABLE coupons (DocNo TEXT, CouponNo TEXT)");
        for (int i = 1; i <= 3; ++i)
            m_company.Execute("INSERT INTO coupons VALUES (?, ?)", {QString("D%1").arg(i), QString("CP-%1").arg(i)});
        // The order by document number lines the coupons up with the script's lines, CP-1 for the
        // first.
        ASSERT_TRUE(m_coupons.Open("SELECT DocNo, CouponNo FROM coupons ORDER BY DocNo"));
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetReportDialogs();
    }
    void openLocal()
    {
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(m_local, m_dir.filePath("data"), &why)) << why.toStdString();
    }
    // A report of three lines on the coupons, as the program opens it.
    std::unique_ptr<CRecordingReport> openReport()
    {
        auto report = std::make_unique<CRecordingReport>();
        // The store, key, table and rowset are all given before RunReport, so the run can already
        // use a saved layout and fill its added column.
        report->SetUserLayoutStore(&m_local, QStringLiteral("SA"));
        report->SetReportKey(QStringLiteral("CouponTest"));
        report->AddTableForUserDefine(QStringLiteral("KXCouponReceive"));
        report->script = MakeScript(3);
        report->owner = &m_coupons;
        // EXPECT is used because a fatal ASSERT returns without a value, which a function that
        // returns the report cannot do.
        EXPECT_EQ(report->RunReport(), 1);
        return report;
    }
    static QStringList captions(const CRecordingReport& report)
    {
        QStringList list;
        for (const ReportColumn& column : report.Model().bands().back().columns)
            list << column.caption;
        return list;
    }

    // Members are destroyed in reverse order: the rowset goes before the connection it points to,
    // and the folder goes last, after both databases.
    QTemporaryDir m_dir;
    CZDataSource m_local;
    CZDataSource m_company;
    CZRowset m_coupons{&m_company};
};

TEST_F(ReportUserLayoutViewTest, TableColumnIsFilledKeptAndReset)
{
    auto report = openReport();
    const QStringList program = captions(*report);
    ASSERT_EQ(program.size(), 3);

    bool ran = false;
    // Starting from the current set replaces the layout dialog alone and leaves the other dialogs
    // as they were.
    ReportDialogSet dialogs = ReportDialogs();
    dialogs.layout = [&](CDlgReportLayout& dialog) {
        auto* addable = dialog.findChild<QComboBox*>();
        // The index is -1 when the combo box or the column is absent, which the next check
        // reports.
        const int index = addable ? addable->findData(QStringLiteral("CouponNo")) : -1;
        EXPECT_GE(index, 0);
        addable->setCurrentIndex(index);
        dialog.addChosenColumn();
        return ran = true;
    };
    InstallReportDialogs(dialogs);
    report->OnRepUserLayout();
    ASSERT_TRUE(ran);
    ASSERT_EQ(captions(*report).size(), 4);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(report->Model().cell(line, 0), QString("D%1").arg(line + 1, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(report->Model().cell(line, 3), QString("CP-%1").arg(line + 1));
    }
    EXPECT_TRUE(report->Model().isLink(0, 0));  // the program's links stay with their column

    // A restart: the layout comes from the local database again.
    report.reset();
    // The report holds a pointer to m_local, so it is destroyed before the connection closes.
    // Opening the same folder again then reads what was saved on disk.
    m_local.Disconnect();
    openLocal();
    report = openReport();
    EXPECT_EQ(captions(*report).size(), 4);
    EXPECT_EQ(report->Model().cell(2, 3), QStringLiteral("CP-3"));

    dialogs.layout = [](CDlgReportLayout& dialog) {
        dialog.resetToProgram();
        return true;
    };
    InstallReportDialogs(dialogs);
    report->OnRepUserLayout();
    EXPECT_EQ(captions(*report), program);
    // A newly opened report shows that the reset was stored too, and did not only change the view
    // that was open.
    report = openReport();
    EXPECT_EQ(captions(*report), program);
    EXPECT_EQ(report->Model().cellCount(0), 3);
}

}  // namespace
