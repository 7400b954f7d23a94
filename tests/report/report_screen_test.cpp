// The report on the screen: link cells call the drill-down, other cells select; pages,
// find and copy.
#include <gtest/gtest.h>
#include <QTest>

#include "platform/core/message_service.h"
#include "platform/preview/report_dialogs.h"
#include "platform/preview/report_screen.h"
#include "report/recording_report.h"

namespace {

// Each test starts with a shown window and a finished report of 300 lines. If the run in SetUp
// fails, the test body is skipped, but TearDown still removes the dialogs and the message
// recorder.
class ReportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_report.resize(900, 1300);
        m_report.show();
        m_report.script = MakeScript(300);
        ASSERT_EQ(m_report.RunReport(), 1);
    }
    void TearDown() override
    {
        ResetReportDialogs();
        SetMessageRecorder({});
    }
    // Clicks the middle of the cell of a row of the page shown.
    void clickCell(int row, int column)
    {
        const CReportModel& model = m_report.Model();
        const CReportPageLayout& layout = m_report.PageLayout();
        const auto spans = BandColumnSpans(*model.bandOfLevel(1), layout);
        // The row is a row of the whole model and has to lie on the page shown, since the click is
        // placed by its distance from that page's first row.
        const int onPage = row - model.pageFirstRow(m_report.Screen()->CurrentPage());
        // The point is in page coordinates: the third row of a page (onPage 2) is hit 2.5 row
        // heights below the header, in the middle of the row. ViewportPointOf then turns it into
        // window coordinates.
        const QPointF point(spans[size_t(column)].left + spans[size_t(column)].width / 2,
                            layout.printArea().top() + layout.headerHeight() + (onPage + 0.5) * layout.rowHeight());
        QTest::mouseClick(m_report.Screen()->viewport(), Qt::LeftButton, {}, m_report.Screen()->ViewportPointOf(point));
    }
    CRecordingReport m_report;
};

TEST_F(ReportScreenTest, LinkCellCallsTheDrillDownAndOtherCellsDoNot)
{
    // On the second page the model row and the row on the page differ, so a click handler that
    // forgot the page's offset would report the wrong cell.
    m_report.OnRepNextPage();
    const int row = m_report.Model().pageFirstRow(1) + 2;
    clickCell(row, 0);
    ASSERT_EQ(m_report.trans.size(), 1u);
    EXPECT_EQ(m_report.trans[0].column, 0);
    EXPECT_EQ(m_report.trans[0].level, 1);
    EXPECT_EQ(m_report.trans[0].text, m_report.Model().cell(row, 0).toString());

    clickCell(row + 1, 1);  // a text cell of a row with links
    const int pageTotal = m_report.Model().pageEndRow(1) - 1;
    clickCell(pageTotal, 0);  // a total row has no links
    EXPECT_EQ(m_report.trans.size(), 1u);
    // The selection on the total row shows that the click did arrive, so the unchanged drill-down
    // count is not due to a missed click.
    EXPECT_EQ(m_report.Screen()->SelectionFirst(), pageTotal);
}

TEST_F(ReportScreenTest, PagesFindAndCopy)
{
    const int pages = m_report.GetPageCount();
    ASSERT_GT(pages, 3);
    EXPECT_FALSE(m_report.CanPrevPage());
    EXPECT_TRUE(m_report.CanNextPage());
    ReportDialogSet dialogs;
    // Page 3 is answered only if the dialog was told current page 1 and the right page count, so
    // the check after it covers the arguments too.
    dialogs.askPage = [&](QWidget*, int current, int count) { return current == 1 && count == pages ? 3 : 0; };
    // The search text is in lower case while the cell holds D00250, so finding it needs a search
    // that ignores case.
    dialogs.askFindText = [](QWidget*, const QString&) { return QStringLiteral("d00250"); };
    InstallReportDialogs(dialogs);
    m_report.OnRepGotoPage();
    EXPECT_EQ(m_report.GetCurrentPage(), 3);
    m_report.OnRepLastPage();
    EXPECT_FALSE(m_report.CanNextPage());

    m_report.OnRepFirstPage();
    m_report.OnRepFindData();
    const CReportModel& model = m_report.Model();
    const int found = m_report.Screen()->SelectionFirst();
    ASSERT_GE(found, 0);
    EXPECT_EQ(model.cell(found, 0), QStringLiteral("D00250"));
    EXPECT_EQ(m_report.GetCurrentPage(), model.pageOfRow(found) + 1);
    EXPECT_EQ(m_report.Screen()->CopySelection(),
              QStringLiteral("D00250\t%1\t%2").arg(model.cell(found, 1), model.cell(found, 2)));

    QStringList messages;
    // The comma expression stores the message and then answers false.
    SetMessageRecorder([&](const QString& text) { return messages << text, false; });
    InstallReportDialogs(
        {dialogs.askPage, [](QWidget*, const QString&) { return QStringLiteral("absent"); }, nullptr, nullptr});
    m_report.OnRepFindData();
    EXPECT_EQ(messages.size(), 1);
}

}  // namespace
