// The cashiers' daily collection as a Thai user meets it from the menu: a range typed the
// wrong way round is refused in the dialog; a run that finds nothing
// shows its heading, its Buddhist-era print date, why it is empty and its conditions;
// and the menu chosen again asks for the ranges again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>

#include "app/main_frame.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"
#include "platform/ui/merge_edit.h"
#include "reports/cashier/core/cashier_daily_collection.h"
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"
#include "reports/cashier/screens/rep_cashier_by_date_view.h"
#include "support/report_screen_fixture.h"

namespace {

constexpr int kThai = 0;

class CashierCollectionThaiScreenTest : public testsupport::ReportScreenTest {
protected:
    CashierCollectionThaiScreenTest() : ReportScreenTest(kThai) {}

    void SetUp() override
    {
        ReportScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetUiTextLookup([this](const QString& key) { return app.GetText(key); });
    }
    void TearDown() override
    {
        SetUiTextLookup({});
        ReportScreenTest::TearDown();
    }

    CRepCashierByDateView* openReport(CMainFrame& frame, const std::function<void(CRepCashierByDateDlg&)>& fill)
    {
        return ReportScreenTest::openReport<CRepCashierByDateView, CRepCashierByDateDlg>(
            frame, kCmdRepCashierDailyCollection, fill);
    }
};

// A to date before the from date is refused in the dialog, naming both fields, with the
// cursor on the to date; a day without sales then gives the report's heading with the
// print date in the Buddhist era, the "nothing matches" line and the conditions. The menu
// chosen again asks for the ranges again on the same window.
TEST_P(CashierCollectionThaiScreenTest, AReversedRangeIsRefusedAndAnEmptyRunSaysWhy)
{
    CMainFrame frame(views);
    frame.show();
    bool stayedOpen = false;
    bool focusOnTo = false;
    QStringList refusals;
    CRepCashierByDateView* view = openReport(frame, [&](CRepCashierByDateDlg& dialog) {
        dialog.FromEdit(kRangeDate)->SetData(QStringLiteral("13/12/2569"));
        dialog.ToEdit(kRangeDate)->SetData(QStringLiteral("01/12/2569"));
        dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        focusOnTo = dialog.ToEdit(kRangeDate)->isAncestorOf(dialog.focusWidget());
        refusals = messages;
        // Years before the sample's sales.
        dialog.FromEdit(kRangeDate)->SetData(QStringLiteral("01/01/2560"));
        dialog.ToEdit(kRangeDate)->SetData(QStringLiteral("01/01/2560"));
    });
    ASSERT_TRUE(view);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusOnTo);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(app.GetText("TO_DATE"))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(app.GetText("FROM_DATE"))) << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].contains(QStringLiteral("01/12/2569"))) << refusals[0].toStdString();

    EXPECT_EQ(view->GrandCount(), 0);
    EXPECT_EQ(view->Heading().company, app.companyConfig.CompanyName);
    EXPECT_FALSE(view->Heading().title.isEmpty());
    EXPECT_TRUE(view->Heading().date.contains(QStringLiteral("14/12/2569 10:00")))
        << view->Heading().date.toStdString();
    QStringList rows;
    const CReportModel& model = view->Model();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.cellCount(row); ++column)
            rows << model.cell(row, column).toString();
    const QString shown = rows.join(u'\n');
    EXPECT_TRUE(shown.contains(app.GetText("REPORT_NOTHING_MATCHES"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("01/01/2560"))) << shown.toStdString();  // the condition line

    const int asked = dialogsRun;
    frame.OnCommand(kCmdRepCashierDailyCollection);
    QApplication::processEvents();
    EXPECT_EQ(dialogsRun, asked + 1);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierCollectionThaiScreenTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
