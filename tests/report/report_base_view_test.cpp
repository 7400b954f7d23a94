// The program's report view base: the page buttons' enabling, the condition block, the
// report keys, and the exchange with the parameter dialog, whose settings are kept per
// user and report across a restart while a cancelled dialog changes nothing.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/local_config_db.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/my_base_report_dialog.h"
#include "framework/forms/my_base_report_view.h"
#include "platform/core/message_service.h"
#include "platform/preview/report_dialogs.h"
#include "platform/preview/report_screen.h"
#include "platform/report/report_settings_store.h"
#include "support/shipped_texts.h"

namespace {

// A report of `lines` detail rows that ends with the condition block of `conditions`.
class LinesReport : public CMyBaseReportView {
public:
    int lines = 1;
    QStringList conditions;
    int parameterDialogs = 0;
    // The parameter dialog's step while it runs: the test plays the user.
    std::function<void(CMyBaseReportDialog&)> user;

    LinesReport()
    {
        SetReportTitle(QStringLiteral("Lines"));
        // Settings are stored under this key and the user code, so each LinesReport of a test
        // shares them, also after restart().
        SetReportKey(QStringLiteral("LinesTest"));
    }
    int ShowParameterDialog() override
    {
        ++parameterDialogs;
        CMyBaseReportDialog dialog;
        // The zero timer fires once the dialog's event loop runs inside RunParameterDialog, which
        // blocks until the dialog ends. A test that gets here must therefore set `user` and have
        // it close the dialog. With the dialog as context, the call is dropped if the dialog is
        // gone.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (user)
                user(dialog);
        });
        return RunParameterDialog(dialog);
    }
    int OpenReportData() override { return 1; }
    void DefaultData() override
    {
        AddDefaultHeaderItem();
        InsertColumnData(0, QStringLiteral("No"), 100, 0);
        AddColumn(0);
    }
    void RunProcess(CKXRepProcessDlg*) override
    {
        // Detail row i shows i + 1, so the detail rows take the indexes 0 to lines - 1 and a
        // condition block starts at index `lines`.
        for (int i = 0; i < lines; ++i) {
            InsertRowData(0, QString::number(i + 1));
            AddRow(QString(), 1, 0, 400);
        }
        AddConditionRows(conditions);
    }
};

// Gives each test an application context over its own temporary folder. SetUp loads the texts,
// opens the local database and brings its schema up to date; restart() swaps the context but keeps
// the folder, so whatever a later report finds there was written to disk.
class ReportBaseViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return true;
        });
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        QString why;
        // The script must be in the config folder before CheckLocalSchema is given its path. The
        // database is new for each test, hence the expected result is Upgraded.
        ASSERT_TRUE(InstallUpgradeScript(m_dir.filePath("config"), &why)) << why.toStdString();
        openLocal();
        ASSERT_EQ(CheckLocalSchema(m_app->LocalDatabase, UpgradeScriptPath(m_dir.filePath("config"))),
                  SchemaCheckResult::Upgraded);
        m_app->UserCode = QStringLiteral("SA");
    }
    // The recorder holds `this` and the replaced dialogs hold references to a test's locals, so
    // both must go before the next test runs.
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetReportDialogs();
    }
    void openLocal()
    {
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(m_app->LocalDatabase, m_dir.filePath("data"), &why)) << why.toStdString();
    }
    // The program closed and started again on the same workstation.
    void restart()
    {
        // The old context is destroyed first. Assigning straight away would build the new one
        // while the old one still held the database, and destroy the old one last.
        m_app.reset();
        m_app = std::make_unique<CAppContext>();
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        openLocal();
        m_app->UserCode = QStringLiteral("SA");
    }
    // Runs a report without its parameter dialog, so `user` may stay unset. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<LinesReport> run(int lines, QStringList conditions = {})
    {
        auto report = std::make_unique<LinesReport>();
        report->lines = lines;
        report->conditions = std::move(conditions);
        EXPECT_EQ(report->RunReport(), 1);
        return report;
    }

    // Declared before m_app so that it is destroyed after it: the context lets go of the database
    // before the folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<CAppContext> m_app = std::make_unique<CAppContext>();
    QStringList shown;
};

TEST_F(ReportBaseViewTest, PageButtonsFollowThePageShown)
{
    const struct {
        const char* name;
        int lines;
        bool toLast;
        bool previous;
        bool next;
    } cases[] = {
        {"first page", 400, false, false, true},
        {"last page", 400, true, true, false},
        {"one page", 3, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = run(c.lines);
        // Guards the case table: 400 lines must spread over several pages and 3 must fit on one,
        // or the expected button states would mean nothing.
        ASSERT_EQ(report->GetPageCount() > 1, c.lines > 3);
        if (c.toLast)
            report->OnRepLastPage();
        EXPECT_EQ(report->IsCommandEnabled(kCmdPreviousPage), c.previous);
        EXPECT_EQ(report->IsCommandEnabled(kCmdNextPage), c.next);
        // A disabled page command moves nothing.
        const int page = report->GetCurrentPage();
        // The condition picks a direction that is disabled in each case: Previous on the first
        // page and on a single page, Next on the last page. The command still counts as handled,
        // so onCommand returns true.
        EXPECT_TRUE(report->onCommand(c.previous ? kCmdNextPage : kCmdPreviousPage));
        if (!c.previous && !c.next)
            EXPECT_EQ(report->GetCurrentPage(), page);
    }
}

TEST_F(ReportBaseViewTest, ConditionBlockEndsTheReportWhenAsked)
{
    const QString heading = App().GetText(QStringLiteral("CONDITIONPRINTREPORTSTANDDARD"));
    const QString all = App().GetText(QStringLiteral("PRINTALL"));
    // A text that failed to load would be blank on both sides of the later comparisons and let
    // them pass.
    ASSERT_FALSE(heading.isEmpty());
    ASSERT_FALSE(all.isEmpty());
    const struct {
        const char* name;
        int flag;
        QStringList lines;
        QStringList expected;
    } cases[] = {
        {"flag off", 0, {"Date 01/12/2569"}, {}},
        {"no lines", 1, {}, {heading, all}},
        {"three lines", 1, {"A", "B", "C"}, {heading, "A", "B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = std::make_unique<LinesReport>();
        // The flag has to be set before RunReport, because AddConditionRows is called while the
        // report is being filled. With the flag on and no lines, the block still has its heading
        // and one line saying that everything is printed.
        report->m_PrintSettings.parameter.printConditions = c.flag;
        report->conditions = c.lines;
        ASSERT_EQ(report->RunReport(), 1);
        const CReportModel& model = report->Model();
        QStringList freeTexts;
        for (int row = 0; row < model.rowCount(); ++row) {
            const ReportRowInfo info = model.rowInfo(row);
            if (!info.free)
                continue;
            freeTexts << model.cell(row, 0).toString();
            // The text was appended just above, so the size is 1 for the first free row, the
            // heading, and larger for the lines after it.
            EXPECT_EQ(info.bold, freeTexts.size() == 1) << row;  // only the heading is bold
        }
        EXPECT_EQ(freeTexts, c.expected);
    }
}

// A heading that would take the last row of a page goes to the next page with its lines.
TEST_F(ReportBaseViewTest, ConditionHeadingStandsOnThePageOfItsLines)
{
    // A one-line report is run only to measure how many rows a page takes with the current fonts
    // and paper.
    const int rowsPerPage = run(1)->Model().rowsPerPage();
    ASSERT_GT(rowsPerPage, 3);
    auto report = std::make_unique<LinesReport>();
    report->m_PrintSettings.parameter.printConditions = 1;
    // Leaves exactly one free row on the first page. With 40 rows to a page, 39 lines fill rows 0
    // to 38 and the heading would be row 39, the last of that page.
    report->lines = rowsPerPage - 1;
    report->conditions = {QStringLiteral("A"), QStringLiteral("B")};
    ASSERT_EQ(report->RunReport(), 1);
    const CReportModel& model = report->Model();
    // The row arithmetic holds only if this report has the same page height in rows as the
    // measured one.
    ASSERT_EQ(model.rowsPerPage(), rowsPerPage);
    const int heading = report->lines;
    ASSERT_EQ(model.cell(heading, 0), App().GetText(QStringLiteral("CONDITIONPRINTREPORTSTANDDARD")));
    // The heading keeps its row index; what changes is that the second page, number 1, now starts
    // at it. "A" and "B" follow at heading + 1 and heading + 2.
    EXPECT_EQ(model.pageFirstRow(1), heading);
    EXPECT_EQ(model.pageOfRow(heading + 2), 1);
    EXPECT_EQ(model.cell(heading + 2, 0), u"B");
}

TEST_F(ReportBaseViewTest, ReportKeys)
{
    int previews = 0;
    // Starts from the current set and replaces the preview alone, so the other dialogs stay as
    // they are and no preview window opens.
    ReportDialogSet dialogs = ReportDialogs();
    dialogs.preview = [&](QWidget*, QPrinter&, const std::function<void(QPrinter*)>&, bool) { ++previews; };
    InstallReportDialogs(dialogs);
    const struct {
        Qt::Key key;
        int parameterDialogs;
        int previews;
    } cases[] = {{Qt::Key_F5, 1, 0}, {Qt::Key_F7, 0, 0}, {Qt::Key_F11, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto report = run(3);
        // Set after the run, for the dialog that F5 opens: cancelling it at once lets sendEvent
        // return. F7 is expected to open neither the dialog nor a preview.
        report->user = [](CMyBaseReportDialog& dialog) { dialog.OnCancel(); };
        previews = 0;
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(report->Screen(), &press);
        EXPECT_EQ(report->parameterDialogs, c.parameterDialogs);
        EXPECT_EQ(previews, c.previews);
    }
}

TEST_F(ReportBaseViewTest, ConfirmedSettingsComeBackAndSurviveARestartCancelKeepsThem)
{
    ReportPrintSettings chosen;
    chosen.Remark = QStringLiteral("Month end");
    chosen.parameter.verticalLines = 1;
    // Each value differs from what a new report would be expected to hold. Paper size 8 and
    // orientation 2 show up at the end of the test as A3 and landscape.
    chosen.PaperSize = 8;
    chosen.Orientation = 2;
    chosen.fonts.detail.setPixelSize(26);
    {
        LinesReport report;
        report.user = [&](CMyBaseReportDialog& dialog) {
            dialog.SetPrintSettings(chosen);
            dialog.SetQuickPrint(1);
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
        };
        ASSERT_EQ(report.ShowParameterDialog(), 1);
        EXPECT_EQ(report.m_PrintSettings.Remark, chosen.Remark);
        EXPECT_EQ(report.m_QuickPrint, 1);
    }
    restart();
    // This report never confirms a dialog, so any chosen value it holds can only come from what
    // the first one stored before the restart.
    LinesReport report;
    ReportPrintSettings given;
    // Starts at -1 so that a callback that never ran cannot pass for a stored 0 or 1.
    int givenQuickPrint = -1;
    report.user = [&](CMyBaseReportDialog& dialog) {
        given = dialog.printSettings();
        givenQuickPrint = dialog.quickPrint();
        // The dialog is filled with a changed remark and then closed, which shows that the edit
        // stays in the dialog and does not reach the view.
        ReportPrintSettings other = chosen;
        other.Remark = QStringLiteral("never kept");
        dialog.SetPrintSettings(other);
        dialog.Button(CMyBaseReportDialog::kButtonClose)->click();
    };
    EXPECT_EQ(report.ShowParameterDialog(), 0);
    EXPECT_EQ(given.Remark, chosen.Remark);
    EXPECT_EQ(given.parameter, chosen.parameter);
    EXPECT_EQ(given.PaperSize, 8);
    EXPECT_EQ(given.Orientation, 2);
    EXPECT_EQ(given.fonts.detail.pixelSize(), 26);
    EXPECT_EQ(givenQuickPrint, 1);
    // The close left the view's settings as they were.
    EXPECT_EQ(report.m_PrintSettings.Remark, chosen.Remark);
    // And the page follows the kept paper.
    ASSERT_EQ(report.RunReport(), 1);
    EXPECT_EQ(report.PageLayout().pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(report.PageLayout().pageLayout().orientation(), QPageLayout::Landscape);
}

// A report draws with one Thai face from its first run on: the face the settings name is
// the face drawn, the same after the dialog kept the settings and the program started
// again, and a kept face this machine lacks is drawn by that face too.
TEST_F(ReportBaseViewTest, TheReportFaceStaysTheSameFromRunToRun)
{
    QString firstFace;
    {
        LinesReport report;
        // QFontInfo names the face really used for drawing, while QFont::family() names the one
        // asked for. If they are equal, no other face was substituted.
        firstFace = QFontInfo(report.m_PrintSettings.fonts.detail).family();
        EXPECT_EQ(firstFace, report.m_PrintSettings.fonts.detail.family());
        report.user = [](CMyBaseReportDialog& dialog) { dialog.Button(CMyBaseReportDialog::kButtonStart)->click(); };
        // Goes through the dialog and confirms it unchanged, so the default fonts are written to
        // the store and read back after the restart.
        ASSERT_EQ(report.OnReFilter(), 1);
    }
    restart();
    {
        LinesReport report;
        report.user = [](CMyBaseReportDialog& dialog) { dialog.Button(CMyBaseReportDialog::kButtonStart)->click(); };
        ASSERT_EQ(report.OnReFilter(), 1);
        for (const QFont* font : {&report.m_PrintSettings.fonts.normal, &report.m_PrintSettings.fonts.column,
                                  &report.m_PrintSettings.fonts.company, &report.m_PrintSettings.fonts.reportName,
                                  &report.m_PrintSettings.fonts.detail})
            EXPECT_EQ(QFontInfo(*font).family(), firstFace) << font->toString().toStdString();
    }
    // Written straight to the store, since this stands for settings kept on a machine that had the
    // face. The name is made up so that no lookup can find it.
    ReportPrintSettings kept;
    kept.fonts.detail = QFont(QStringLiteral("A Face No Machine Has"));
    ASSERT_TRUE(
        SaveReportPrintSettings(m_app->LocalDatabase, QStringLiteral("SA"), QStringLiteral("LinesTest"), kept, 0));
    ReportPrintSettings read;
    int quickPrint = 0;
    ASSERT_TRUE(LoadReportPrintSettings(m_app->LocalDatabase, QStringLiteral("SA"), QStringLiteral("LinesTest"), read,
                                        quickPrint));
    // Compares the face drawn, not the name stored, so it holds whichever of the two names the
    // loaded font carries.
    EXPECT_EQ(QFontInfo(read.fonts.detail).family(), firstFace);
}

TEST_F(ReportBaseViewTest, ColumnCommandsNeedAShownReportAndAChosenColumn)
{
    // Never run, so it has no columns to act on and both commands are off.
    LinesReport empty;
    EXPECT_FALSE(empty.IsCommandEnabled(kCmdShowHideColumns));
    EXPECT_FALSE(empty.IsCommandEnabled(kCmdColumnProperties));
    auto report = run(3);
    EXPECT_TRUE(report->IsCommandEnabled(kCmdShowHideColumns));
    // A shown report is not enough here: properties and colour act on a column, and none has been
    // clicked yet.
    EXPECT_FALSE(report->IsCommandEnabled(kCmdColumnProperties));
    EXPECT_FALSE(report->IsCommandEnabled(kCmdColumnColour));
}

TEST_F(ReportBaseViewTest, ClickedColumnTakesItsColourAndKeepsIt)
{
    ReportDialogSet dialogs = ReportDialogs();
    int asked = 0;
    // Stands in for the colour dialog: it hands back a fixed red, returns true as for an accepted
    // choice, and counts how often it was asked.
    dialogs.chooseColour = [&](QWidget*, QColor& colour) {
        ++asked;
        colour = QColor(200, 0, 0);
        return true;
    };
    InstallReportDialogs(dialogs);
    {
        auto report = run(3);
        // The click below needs a real viewport, so the view gets a size and is shown first.
        report->resize(800, 600);
        report->show();
        const CReportPageLayout& layout = report->PageLayout();
        const auto spans = BandColumnSpans(report->Model().bands().back(), layout);
        // Page coordinates of the middle of the first column, half a row below the page header.
        // ViewportPointOf turns them into the widget position for the mouse.
        const QPointF cell(spans[0].left + spans[0].width / 2,
                           layout.printArea().top() + layout.headerHeight() + layout.rowHeight() / 2);
        QTest::mouseClick(report->Screen()->viewport(), Qt::LeftButton, {}, report->Screen()->ViewportPointOf(cell));
        // The click has to choose the column first; without it the colour command would stay
        // disabled, as in the test above.
        ASSERT_TRUE(report->IsCommandEnabled(kCmdColumnColour));
        ASSERT_TRUE(report->IsCommandEnabled(kCmdColumnProperties));
        EXPECT_TRUE(report->onCommand(kCmdColumnColour));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(report->Model().bands().back().columns[0].colour, QColor(200, 0, 0));
    }
    restart();
    // A new report over the reopened database, with no click and no colour dialog, so the red can
    // only have been read from the store.
    auto again = run(3);
    EXPECT_EQ(again->Model().bands().back().columns[0].colour, QColor(200, 0, 0));
}

}  // namespace
