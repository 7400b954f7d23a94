// Paging while the report fills: the page closes where the page is full, the page-close
// rows land at the foot of the page they close, and the run flag stops the fill.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>

#include "platform/preview/kx_rep_process_dlg.h"
#include "report/recording_report.h"
#include "report/report_test_helpers.h"

namespace {

struct PagingCase {
    const char* name;
    int orientation;
    qreal detailPoints;  // as the report keeps it: twice the drawn size
};

class ReportPagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ReportPagingTest, PageSumsCloseExactlyAtEachPageFoot)
{
    CRecordingReport report;
    report.m_PrintSettings.Orientation = GetParam().orientation;
    report.m_PrintSettings.fonts.detail.setPointSizeF(GetParam().detailPoints);
    report.script = MakeScript(1200);
    ASSERT_EQ(report.RunReport(), 1);

    const CReportModel& model = report.Model();
    EXPECT_EQ(model.rowsPerPage(), report.PageLayout().rowsPerPage());
    ASSERT_GT(model.pageCount(), 5);
    // The engine's closes, one per page but the last, then the report's own after its last line.
    ASSERT_EQ(report.closes.size(), size_t(model.pageCount()));
    qint64 allLines = 0;
    for (int page = 0; page < model.pageCount(); ++page) {
        SCOPED_TRACE(page);
        const int first = model.pageFirstRow(page);
        const QList<int> totals = RowsWithText(model, page, QStringLiteral("PAGE TOTAL"));
        ASSERT_EQ(totals.size(), 1);
        qint64 lines = 0;
        for (int row = first; row < totals[0]; ++row)
            lines += SatangOf(model.cell(row, 2));
        EXPECT_EQ(SatangOf(model.cell(totals[0], 2)), lines);
        EXPECT_EQ(report.closes[size_t(page)].pageSum, lines);
        allLines += lines;
        if (page + 1 < model.pageCount()) {
            // A full page: its lines, then its total as its last row.
            EXPECT_EQ(model.pageEndRow(page) - first, model.rowsPerPage());
            EXPECT_EQ(totals[0], model.pageEndRow(page) - 1);
            EXPECT_EQ(report.closes[size_t(page)].rowsBefore, totals[0]);
        }
    }
    const int last = model.rowCount() - 1;
    EXPECT_EQ(model.cell(last - 2, 1), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(SatangOf(model.cell(last - 2, 2)), allLines);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReportPagingTest,
                         ::testing::Values(PagingCase{"portrait", 1, 18}, PagingCase{"landscape", 2, 18},
                                           PagingCase{"large_font", 1, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportPaging, LayoutDecidesTheRowsOfAPage)
{
    ReportPrintSettings portrait;
    ReportPrintSettings landscape;
    landscape.Orientation = 2;
    ReportPrintSettings large;
    large.fonts.detail.setPointSizeF(36);  // drawn at 18 points
    const int rows = CReportPageLayout(portrait, 1).rowsPerPage();
    EXPECT_LT(CReportPageLayout(landscape, 1).rowsPerPage(), rows);
    EXPECT_LT(CReportPageLayout(large, 1).rowsPerPage(), rows);
    EXPECT_LT(CReportPageLayout(portrait, 3).rowsPerPage(), rows);  // more caption lines
}

// Clearing the run flag stops before the next line; the closing rows still come.
class ReportStopTest : public ::testing::TestWithParam<bool> {};

TEST_P(ReportStopTest, StopsBeforeTheNextLineAndStillCloses)
{
    const bool byCancelButton = GetParam();
    CRecordingReport report;
    report.script = MakeScript(3 * CKXRepProcessDlg::kWindowRows);
    bool clicked = false;
    report.afterLine = [&](int line, CKXRepProcessDlg* progress) {
        if (line != 699)
            return;
        if (!byCancelButton)
            return report.StopRun();
        ASSERT_NE(progress->CancelButton(), nullptr);
        progress->CancelButton()->click();
        clicked = progress->IsCancelled();
    };
    ASSERT_EQ(report.RunReport(), 1);
    EXPECT_EQ(clicked, byCancelButton);
    EXPECT_EQ(report.linesAdded, 700);
    const CReportModel& model = report.Model();
    const int last = model.rowCount() - 1;
    EXPECT_EQ(model.cell(last - 2, 1), QStringLiteral("GRAND TOTAL"));
    qint64 expected = 0;
    for (int i = 0; i < 700; ++i)
        expected += report.script[size_t(i)].satang;
    EXPECT_EQ(SatangOf(model.cell(last - 2, 2)), expected);
    EXPECT_EQ(model.cell(last - 1, 0), QStringLiteral("CONDITIONS"));
    EXPECT_EQ(model.cell(last, 0), QStringLiteral("ALL"));
    EXPECT_FALSE(report.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Ways, ReportStopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "cancel_button" : "run_flag"; });

TEST(ReportProgress, ShortRunsShowInTheStatusBar)
{
    CRecordingReport report;
    report.script = MakeScript(20);
    bool inStatusBar = false;
    report.afterLine = [&](int, CKXRepProcessDlg* progress) {
        inStatusBar = progress->InStatusBar() && progress->CancelButton() == nullptr;
    };
    ASSERT_EQ(report.RunReport(), 1);
    EXPECT_TRUE(inStatusBar);
}

// A walk that does not count its rows first cannot know whether it is long: its Cancel
// window stays hidden until the run passes the rows that make a run long.
TEST(ReportProgress, AnUncountedRunShowsItsCancelWindowOnceItIsLong)
{
    CKXRepProcessDlg progress([] {});
    progress.SetProcessRange(0, -1);
    ASSERT_FALSE(progress.InStatusBar());
    ASSERT_NE(progress.CancelButton(), nullptr);
    const auto windowShown = [&] { return progress.CancelButton()->window()->isVisible(); };
    for (int step = 0; step < 10; ++step)
        progress.StepIt();
    EXPECT_FALSE(windowShown());
    QElapsedTimer clock;
    clock.start();
    // Steps are looked at now and then by the clock; walk on until one is looked at.
    while (!windowShown() && clock.elapsed() < 10 * 60 * 1000)
        progress.StepIt();
    EXPECT_TRUE(windowShown());
    EXPECT_GE(progress.Pos(), CKXRepProcessDlg::kWindowRows);
}

}  // namespace
