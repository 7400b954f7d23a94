// The cashiers' daily collection as a Thai user meets it from the menu: the export takes
// the type chosen in the real save dialog and asks in Thai before it replaces a file; a
// range typed the wrong way round is refused in the dialog; a run that finds nothing
// shows its heading, its Buddhist-era print date, why it is empty and its conditions;
// and the menu chosen again asks for the ranges again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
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
    QString filter;  // the type picked
    QString name;    // typed into the name field
};

// Answers the program's own save dialogs as a user does, one step each time one is up:
// picks the type, types the name into the name field and presses Save. The name is typed,
// not selected: once the dialog's window is active its name field has the focus, and
// QFileDialog::selectFile then leaves the field as the user left it, so a selected name
// would be lost on whichever showing happens to get the focus first.
// Nothing can hang: an answer the dialog refuses, a showing more than the steps, a window
// other than the save dialog, or a dialog still up at the deadline fails the test and is
// closed, so the export returns.
class SaveDialogUser {
public:
    explicit SaveDialogUser(std::deque<SaveDialogStep> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(10);
        // A timer is not entered again while it runs: a box opened from within the click on
        // Save is seen by this one.
        QObject::connect(&m_guard, &QTimer::timeout, [] { closeOtherWindow(); });
        m_guard.start(50);
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, [this] { giveUp(); });
        m_deadline.start(5 * 60 * 1000);  // only a dialog nobody answers is up so long
    }
    ~SaveDialogUser() { EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " showing(s) of the save dialog missing"; }
    int shown() const { return m_shown; }
    QStringList filtersOffered() const { return m_filters; }

private:
    void answer()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++m_shown;
        m_filters = dialog->nameFilters();
        if (m_steps.empty()) {
            ADD_FAILURE() << "the save dialog was shown once more";
            dialog->reject();
            return;
        }
        const SaveDialogStep step = m_steps.front();
        m_steps.pop_front();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (!name || !save) {
            ADD_FAILURE() << "no name field or Save button in the save dialog";
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(step.filter);
        name->setText(step.name);
        save->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the save dialog kept " << step.name.toStdString() << " as " << step.filter.toStdString()
                          << " open at " << dialog->selectedFiles().join(u' ').toStdString();
            dialog->reject();
        }
    }

    static void closeOtherWindow()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QFileDialog*>(modal))
            return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "not the save dialog: " << modal->windowTitle().toStdString() << " "
                      << (box ? box->text().toStdString() : std::string());
        modal->close();
    }

    void giveUp()
    {
        m_poll.stop();
        m_guard.stop();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
                ADD_FAILURE() << "still up at the deadline: " << dialog->windowTitle().toStdString();
                dialog->reject();
            }
    }

    std::deque<SaveDialogStep> m_steps;
    QTimer m_poll;
    QTimer m_guard;
    QTimer m_deadline;
    int m_shown = 0;
    QStringList m_filters;
};

// The type picked in the save dialog decides what is written and adds its extension:
// CSV with a bare name writes name.csv in CSV and asks nothing. The same again asks in
// Thai before replacing it; a No goes back to the dialog, where PDF picked instead writes
// name.pdf beside the untouched CSV. A file standing at the name is replaced after a Yes,
// and a No before it shows the dialog again; a name typed with its extension is asked
// about once, in Thai, and gets no second extension.
TEST_P(CashierCollectionThaiScreenTest, ExportWritesTheTypeChosenInTheSaveDialog)
{
    CMainFrame frame(views);
    frame.show();
    CRepCashierByDateView* view = openReport(frame, [](CRepCashierByDateDlg&) {});
    ASSERT_TRUE(view);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    view->SetReportFolder(folder.path());
    UiServices().saveFileName = WidgetUiServices().saveFileName;
    const QString name = QStringLiteral("cashier-daily");
    const QString csv = folder.filePath(name + QStringLiteral(".csv"));
    const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
    const QString csvFilter = QStringLiteral("CSV (*.csv)");
    const QString pdfFilter = QStringLiteral("PDF (*.pdf)");
    QStringList questions;
    QList<bool> answers;
    SetMessageRecorder([&](const QString& text) {
        questions << text;
        return !answers.isEmpty() && answers.takeFirst();
    });

    {
        SaveDialogUser user({{csvFilter, name}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        EXPECT_EQ(user.shown(), 1);
        EXPECT_TRUE(user.filtersOffered().contains(csvFilter)) << user.filtersOffered().join(u' ').toStdString();
    }
    const QByteArray written = contents(csv);
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF")) << written.left(40).toStdString();
    EXPECT_FALSE(written.contains("%PDF"));
    EXPECT_TRUE(QString::fromUtf8(written).contains(app.GetText("SUM_TOTAL")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(name)));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();

    const QString replaceCsv = app.GetText("FILE_REPLACE_QUESTION").arg(QFileInfo(csv).fileName());
    const QString replacePdf = app.GetText("FILE_REPLACE_QUESTION").arg(QFileInfo(pdf).fileName());
    ASSERT_FALSE(replaceCsv.contains(QLatin1String("already exists")));  // the Thai text
    answers = {false};
    {
        SaveDialogUser user({{csvFilter, name}, {pdfFilter, name}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        EXPECT_EQ(user.shown(), 2);
    }
    EXPECT_EQ(questions.join(u'|').toStdString(), replaceCsv.toStdString());
    EXPECT_EQ(contents(csv), written);
    EXPECT_TRUE(contents(pdf).startsWith("%PDF")) << contents(pdf).left(40).toStdString();

    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write("earlier");
    }
    answers = {false, true};
    {
        SaveDialogUser user({{pdfFilter, name}, {pdfFilter, QFileInfo(pdf).fileName()}});
        EXPECT_TRUE(frame.RouteToActiveChild(kCmdExportData));
        EXPECT_EQ(user.shown(), 2);
    }
    EXPECT_EQ(questions.join(u'|').toStdString(),
              QStringList({replaceCsv, replacePdf, replacePdf}).join(u'|').toStdString());
    EXPECT_TRUE(contents(pdf).startsWith("%PDF")) << contents(pdf).left(40).toStdString();
    EXPECT_EQ(contents(csv), written);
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
