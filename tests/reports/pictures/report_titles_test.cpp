// Every report a menu opens, in either language, is titled without the menus' mnemonic
// marks: its view, its window, its parameter dialog and so its preview and PDF.

#include <gtest/gtest.h>

#include <QMdiArea>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "support/report_screen_fixture.h"

namespace {

// Opens each report that has a menu command in a real main frame and looks for '&' in the titles
// of its view, window and parameter dialog. The shared helper does all the work; the two derived
// fixtures only choose the language, 1 for English and 0 for Thai. Each language is its own suite,
// run once per engine, though only SQLite goes past the skip.
class ReportTitlesTest : public testsupport::ReportScreenTest {
protected:
    // The test parameter is already the engine, so the language comes in through the constructor.
    explicit ReportTitlesTest(int language) : ReportScreenTest(language) {}

    void expectNoMarkInAnyTitle()
    {
        // GTEST_SKIP returns from this helper only, so a test should call it last.
        if (GetParam() != DbEngine::SQLite)
            GTEST_SKIP() << "the titles are the same on every engine";
        CMainFrame frame(views);
        frame.show();
        int opened = 0;
        for (const ViewClassInfo& info : ViewCatalog()) {
            if (info.kind != ViewKind::Report || info.commandId == kNoCommand)
                continue;
            // Stays empty when a report shows no dialog, which then passes the check below.
            QString dialogTitle;
            CMyBaseReportView* view = openReport(frame, info.commandId, [&](CMyBaseReportDialog& dialog) {
                // Copied here because the dialog is at hand only inside the callback; false closes
                // it without running the report.
                dialogTitle = dialog.windowTitle();
                return false;
            });
            if (!view)
                continue;
            ++opened;
            // Any '&' fails, even a doubled one meant to be shown.
            EXPECT_FALSE(view->GetReportTitle().contains(u'&'))
                << info.className << ": " << view->GetReportTitle().toStdString();
            // A blank title would pass the mark check unnoticed.
            EXPECT_FALSE(view->GetReportTitle().trimmed().isEmpty()) << info.className;
            EXPECT_FALSE(view->windowTitle().contains(u'&')) << info.className << ": " << view->windowTitle().toStdString();
            EXPECT_FALSE(dialogTitle.contains(u'&')) << info.className << ": " << dialogTitle.toStdString();
            frame.workspace()->closeAllSubWindows();
        }
        // Fails if the loop skipped nearly everything and so proved nothing.
        EXPECT_GT(opened, 50);
    }
};

class EnglishReportTitlesTest : public ReportTitlesTest {
protected:
    EnglishReportTitlesTest() : ReportTitlesTest(1) {}
};
class ThaiReportTitlesTest : public ReportTitlesTest {
protected:
    ThaiReportTitlesTest() : ReportTitlesTest(0) {}
};

TEST_P(EnglishReportTitlesTest, NoReportTitleHoldsAMnemonicMark)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    expectNoMarkInAnyTitle();
}

TEST_P(ThaiReportTitlesTest, NoReportTitleHoldsAMnemonicMark)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    expectNoMarkInAnyTitle();
}

INSTANTIATE_TEST_SUITE_P(Engines, EnglishReportTitlesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, ThaiReportTitlesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
