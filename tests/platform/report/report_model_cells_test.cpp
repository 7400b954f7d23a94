// A row's cells read back as they were given, however the report gave them: left to right
// (the usual row, stored in one piece), out of order, a column given twice (its last text
// kept), a column left out, and through a user's layout that moves and hides the
// program's columns and shows a table column; and each row's links as its own text names them.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/report/report_model.h"

namespace {

struct CellsCase {
    const char* name;
    std::vector<std::pair<int, const char*>> given;  // column (or slot), text, in the order given
    QStringList expected;                            // the row's cells as read back
};

class ReportModelCellsTest : public ::testing::TestWithParam<CellsCase> {};

TEST_P(ReportModelCellsTest, CellsReadBackAsGiven)
{
    const CellsCase& c = GetParam();
    CReportModel model;
    model.AddColumn(0);
    // A row before and after, so that a row's text read from a neighbour's shows.
    model.InsertRowData(0, u"before");
    model.AddRow(QString(), 0, 0, 400);
    for (const auto& [column, text] : c.given)
        model.InsertRowData(column, QString::fromLatin1(text));
    model.AddRow(QString(), 0, 0, 400);
    model.InsertRowData(0, u"after");
    model.AddRow(QString(), 0, 0, 400);

    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.cellCount(1), c.expected.size());
    for (int column = 0; column < c.expected.size(); ++column)
        EXPECT_EQ(model.cell(1, column), c.expected[column]) << "column " << column;
    EXPECT_EQ(model.cell(0, 0), u"before");
    EXPECT_EQ(model.cell(2, 0), u"after");
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ReportModelCellsTest,
    ::testing::Values(CellsCase{"in_order", {{0, "a"}, {1, "bb"}, {2, "ccc"}}, {"a", "bb", "ccc"}},
                      CellsCase{"reversed", {{2, "ccc"}, {1, "bb"}, {0, "a"}}, {"a", "bb", "ccc"}},
                      CellsCase{"given_twice", {{0, "a"}, {1, "old"}, {2, "ccc"}, {1, "new"}}, {"a", "new", "ccc"}},
                      CellsCase{"twice_in_place", {{0, "a"}, {0, "b"}, {1, "c"}}, {"b", "c"}},
                      CellsCase{"gap", {{0, "a"}, {2, "ccc"}}, {"a", "", "ccc"}},
                      CellsCase{"empty_between", {{0, "a"}, {1, ""}, {2, "ccc"}}, {"a", "", "ccc"}}),
    [](const ::testing::TestParamInfo<CellsCase>& info) { return std::string(info.param.name); });

// A user's layout shows the program's columns moved and one hidden, and a table column
// from an owner slot: each shown column reads its source's text.
TEST(ReportModelCells, AUserLayoutShowsEachColumnsSource)
{
    CReportModel model;
    model.InsertColumnData(0, QStringLiteral("A"), 10, 0);
    model.InsertColumnData(1, QStringLiteral("B"), 10, 0);
    model.InsertColumnData(2, QStringLiteral("C"), 10, 0);
    model.AddColumn(0);
    model.SetBandLayout(0, {ReportColumn{}, ReportColumn{}, ReportColumn{}}, {2, CReportModel::kOwnerSlot, 0});
    model.InsertRowData(0, u"a");
    model.InsertRowData(1, u"hidden");
    model.InsertRowData(2, u"ccc");
    model.InsertRowData(CReportModel::kOwnerSlot, u"owner");
    model.AddRow(QString(), 0, 0, 400);

    ASSERT_EQ(model.cellCount(0), 3);
    EXPECT_EQ(model.cell(0, 0), u"ccc");
    EXPECT_EQ(model.cell(0, 1), u"owner");
    EXPECT_EQ(model.cell(0, 2), u"a");
}

// Rows of different levels take turns with links of their own, more texts than the model
// keeps read, each text met again after others: every row's link columns are those its
// own text names, whatever the rows before it named.
TEST(ReportModelCells, EachRowsLinksAreThoseItsTextNames)
{
    struct Links {
        const char* text;
        std::uint32_t columns;  // bit n: column n is a link
    };
    const Links links[] = {{"2", 1u << 2}, {"", 0}, {"0,1", 3}, {" 3 , 4", 3u << 3},
                           {"x,5", 1u << 5}, {"40,-1", 0}, {"1,1", 1u << 1}};
    CReportModel model;
    model.AddColumn(0);
    std::vector<std::uint32_t> expected;
    for (int turn = 0; turn < 3; ++turn) {
        for (size_t i = 0; i < std::size(links); ++i) {
            // Each pass in its own order, so a text meets different texts before it.
            const Links& row = links[(i * (turn + 1) + turn) % std::size(links)];
            for (int column = 0; column < 6; ++column)
                model.InsertRowData(column, u"c");
            model.AddRow(QString::fromLatin1(row.text), 0, 0, 400);
            expected.push_back(row.columns);
        }
    }
    ASSERT_EQ(model.rowCount(), int(expected.size()));
    for (int r = 0; r < model.rowCount(); ++r) {
        std::uint32_t shown = 0;
        for (int column = 0; column < 6; ++column)
            shown |= model.isLink(r, column) ? 1u << column : 0u;
        EXPECT_EQ(shown, expected[size_t(r)]) << "row " << r;
    }
}

}  // namespace
