// The cashiers' daily collection as a Thai user meets it from the menu: the export takes
// the type chosen in the real save dialog and asks in Thai before it replaces a file; a
// range typed the wrong way round is refused in the dialog; a run that finds nothing
// shows its heading, its Buddhist-era print date, why it is empty and its conditions;
// and the menu chosen again asks for the ranges again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

#include "app/main_frame.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/widget_services.h"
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

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// What the user does in one showing of the save dialog.
struct SaveDialogStep {
    QString filter;  // empty: the user cancels
    QString name;
};

// Answers the program's own save dialogs, one step each time one is up modal (an answered
// dialog closes at once, so a dialog up at the next tick is a new showing).
class SaveDialogUser {
public:
    explicit SaveDialogUser(std::deque<SaveDialogStep> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(10);
    }
    int shown() const { return m_shown; }
    QStringList filtersOffered() const { return m_filters; }

private:
    void answer()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || m_steps.empty())
            return;
        ++m_shown;
        m_filters = dialog->nameFilters();
        const SaveDialogStep step = m_steps.front();
        m_steps.pop_front();
        if (step.filter.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(step.filter);
        dialog->selectFile(step.name);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept, as its Save button
    }

    std::deque<SaveDialogStep> m_steps;
    QTimer m_timer;
    int m_shown = 0;
    QStringList m_filters;
};

// The type chosen in the save dialog decides what is written and adds its extension: CSV
// chosen with a bare name writes name.csv beside an earlier name.pdf, which it leaves
// alone and asks nothing of. A PDF of a name that is there is replaced only once the user
// agrees, asked in Thai; a No goes back to the dialog.
TEST_P(CashierCollectionThaiScreenTest, ExportWritesTheTypeChosenInTheSaveDialog)
{
    CMainFrame frame(views);
    frame.show();
    ASSERT_TRUE(openReport(frame, [](CRepCashierByDateDlg&) {}));
    UiServices().saveFileName = WidgetUiServices().saveFileName;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cashier-daily.pdf"));
    const QString csv = folder.filePath(QStringLiteral("cashier-daily.csv"));
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString name = folder.filePath(QStringLiteral("cashier-daily"));
    const QString csvFilter = QStringLiteral("CSV (*.csv)");
    const QString pdfFilter = QStringLiteral("PDF (*.pdf)");
    QStringList questions;
    QList<bool> answers;
    SetMessageRecorder([&](const QString& text) {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    });

    {
        SaveDialogUser user({{csvFilter, name}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        EXPECT_EQ(user.shown(), 1);
        EXPECT_TRUE(user.filtersOffered().contains(csvFilter)) << user.filtersOffered().join(" ").toStdString();
    }
    const QByteArray written = contents(csv);
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF")) << written.left(40).toStdString();
    EXPECT_FALSE(written.startsWith("%PDF"));
    EXPECT_TRUE(QString::fromUtf8(written).contains(app.GetText("SUM_TOTAL")));
    EXPECT_EQ(contents(pdf), QByteArray("earlier"));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();

    const QString replace = app.GetText("FILE_REPLACE_QUESTION").arg(QStringLiteral("cashier-daily.pdf"));
    ASSERT_FALSE(replace.contains(QLatin1String("already exists")));  // the Thai text
    answers = {false};
    {
        SaveDialogUser user({{pdfFilter, name}, {}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        EXPECT_EQ(user.shown(), 2);  // No: the dialog again, then cancelled
    }
    EXPECT_EQ(questions, QStringList{replace});
    EXPECT_EQ(contents(pdf), QByteArray("earlier"));

    answers = {true};
    {
        SaveDialogUser user({{pdfFilter, name}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
    }
    EXPECT_EQ(questions, (QStringList{replace, replace}));
    EXPECT_TRUE(contents(pdf).startsWith("%PDF"));
    SetMessageRecorder({});
}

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
