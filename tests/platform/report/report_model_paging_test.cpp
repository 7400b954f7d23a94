// Paging in the report model when a report ends: a report writes its last page summary
// itself after its last line, as the page-close handler writes it at every full page. When
// the lines end just as they fill a page, the handler closes that page with the summary;
// the report's own summary must not come again on a page of its own, and no page may be
// counted that no row fills.
#include <gtest/gtest.h>

#include <QString>

#include "platform/report/report_model.h"

namespace {

constexpr int kRowsPerPage = 5;  // four lines and the page summary

// A report of numbered lines, a summary of the page's lines at each page's foot, and,
// when asked, a grand total and a free condition row after the last page summary.
struct PagedReport {
    CReportModel model;
    int pageSum = 0;
    int total = 0;

    PagedReport()
    {
        model.InsertColumnData(0, QStringLiteral("Line"), 100, 0);
        model.InsertColumnData(1, QStringLiteral("Amount"), 100, 2);
        model.AddColumn(0);
        model.SetPaging(kRowsPerPage, 1);
        model.SetPageCloseHandler([this] { addPageSummary(); });
    }
    void addPageSummary()
    {
        model.InsertRowData(0, u"PAGE");
        model.InsertRowData(1, QString::number(pageSum));
        model.AddRow(QString(), 0, 1, 700);
        pageSum = 0;
    }
    void run(int lines, bool grandTotal)
    {
        for (int line = 1; line <= lines; ++line) {
            model.InsertRowData(0, QString::number(line));
            model.InsertRowData(1, QString::number(line));
            model.AddRow(QString(), 0, 0, 400);
            pageSum += line;
            total += line;
        }
        addPageSummary();
        if (!grandTotal)
            return;
        model.InsertRowData(0, u"TOTAL");
        model.InsertRowData(1, QString::number(total));
        model.AddRow(QString(), 0, 1, 700);
        model.InsertFreedomRowData(10, u"ALL");
        model.AddFreedomRow(400);
    }
    // The page summaries' amounts, and the pages that hold no row.
    int summedPages(int* emptyPages) const
    {
        int sum = 0;
        *emptyPages = 0;
        for (int page = 0; page < model.pageCount(); ++page) {
            *emptyPages += model.pageFirstRow(page) == model.pageEndRow(page);
            for (int row = model.pageFirstRow(page); row < model.pageEndRow(page); ++row) {
                if (model.cell(row, 0) == u"PAGE")
                    sum += model.cell(row, 1).toInt();
            }
        }
        return sum;
    }
};

struct EndCase {
    const char* name;
    int lines;
    bool grandTotal;
    int pages;
    int rows;
};

class ReportModelEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(ReportModelEndTest, TheLastPageSummaryComesOnceAndEveryPageHoldsRows)
{
    const EndCase& c = GetParam();
    PagedReport report;
    report.run(c.lines, c.grandTotal);
    int emptyPages = -1;
    EXPECT_EQ(report.summedPages(&emptyPages), c.lines * (c.lines + 1) / 2);
    EXPECT_EQ(emptyPages, 0);
    EXPECT_EQ(report.model.pageCount(), c.pages);
    EXPECT_EQ(report.model.rowCount(), c.rows);
    for (int page = 0; page + 1 < report.model.pageCount(); ++page) {
        const int foot = report.model.pageEndRow(page) - 1;
        EXPECT_EQ(report.model.cell(foot, 0), u"PAGE") << page;
        EXPECT_EQ(foot - report.model.pageFirstRow(page), kRowsPerPage - 1) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ReportModelEndTest,
                         ::testing::Values(
                             // The lines end as they fill the page: the handler's summary is the page's last.
                             EndCase{"lines_fill_the_page", 4, false, 1, 5},
                             EndCase{"lines_fill_two_pages", 8, false, 2, 10},
                             // Then the total and the conditions start the next page.
                             EndCase{"full_page_then_total", 8, true, 3, 12},
                             // The lines end short of a full page: the report's summary is the page's foot.
                             EndCase{"lines_end_short", 3, false, 1, 4},
                             EndCase{"short_page_then_total", 5, true, 2, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Any other row that finds the page full (the report's subtotal, say) starts the next
// page after the handler's summary.
TEST(ReportModelPaging, AnotherRowAtAFullPageStartsTheNextPage)
{
    PagedReport report;
    for (int line = 1; line <= 4; ++line) {
        report.model.InsertRowData(1, QString::number(line));
        report.model.AddRow(QString(), 0, 0, 400);
        report.pageSum += line;
    }
    report.model.InsertRowData(0, u"SUB");
    report.model.InsertRowData(1, u"10");
    report.model.AddRow(QString(), 0, 1, 700);
    ASSERT_EQ(report.model.pageCount(), 2);
    EXPECT_EQ(report.model.cell(4, 0), u"PAGE");
    EXPECT_EQ(report.model.pageFirstRow(1), 5);
    EXPECT_EQ(report.model.cell(5, 0), u"SUB");
}

// A report filled again writes over the text memory of its last fill: the new rows read
// their own texts, however long the old ones were.
TEST(ReportModelPaging, AFillAfterClearReadsItsOwnTexts)
{
    CReportModel model;
    const QString wide(1200000, u'x');  // longer than a block of text
    for (int row = 0; row < 20; ++row) {
        model.InsertRowData(0, row % 7 == 0 ? QStringView(wide) : QStringView(u"old"));
        model.AddRow(QString(), 0, 0, 400);
    }
    model.Clear();
    model.AddColumn(0);
    for (int row = 0; row < 30; ++row) {
        model.InsertRowData(0, QString::number(row));
        model.InsertRowData(1, row == 5 ? QStringView(wide) : QStringView(u"new"));
        model.AddRow(QString(), 0, 0, 400);
    }
    ASSERT_EQ(model.rowCount(), 30);
    for (int row = 0; row < 30; ++row) {
        EXPECT_EQ(model.cell(row, 0), QString::number(row));
        EXPECT_EQ(model.cell(row, 1), row == 5 ? QStringView(wide) : QStringView(u"new"));
    }
}

}  // namespace

// Rows kept together (a heading and its lines) go to the next page when fewer rows are
// free on this one, the page closed with its summary; on a page of their own when they
// are more than a page holds; where they are when they fit or the page is still empty.
TEST(ReportModelPaging, RowsKeptTogetherStartTheNextPageWhenTheyDoNotFit)
{
    struct Case {
        int linesBefore;
        int kept;
        int expectedPage;
    };
    // A page holds four rows beside its summary.
    for (const Case& c : {Case{2, 2, 0}, Case{3, 1, 0}, Case{3, 2, 1}, Case{0, 9, 0}, Case{1, 9, 1}}) {
        SCOPED_TRACE(std::to_string(c.linesBefore) + " lines, " + std::to_string(c.kept) + " kept");
        PagedReport report;
        for (int line = 1; line <= c.linesBefore; ++line) {
            report.model.InsertRowData(1, QString::number(line));
            report.model.AddRow(QString(), 0, 0, 400);
        }
        const int before = report.model.rowCount();
        report.model.KeepTogether(c.kept);
        const int first = report.model.rowCount();
        for (int row = 0; row < c.kept; ++row) {
            report.model.InsertFreedomRowData(10, u"KEPT");
            report.model.AddFreedomRow(400);
        }
        EXPECT_EQ(report.model.pageOfRow(first), c.expectedPage);
        // A page closed early ends with its summary, and only then.
        ASSERT_EQ(first - before, c.expectedPage);
        if (first > before)
            EXPECT_EQ(report.model.cell(before, 0), u"PAGE");
    }
}
