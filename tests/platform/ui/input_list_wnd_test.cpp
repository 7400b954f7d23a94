// The editable grid: rows grow by writing past the last one, hidden columns by name and
// position, and what the user types is read by the column's kind and reported.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "support/company_fixture.h"

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.AddColumn(0, "Code", 80, kGridText | kGridPick, "", 5);
        grid.AddColumn(1, "Name", 180, kGridReadOnly);
        grid.AddColumn(2, "Qty", 60, 0x14000 | kGridNumber | kGridText, "", 2);
        grid.AddColumn(3, "Date", 80, kGridDate);
        grid.AddColumn(4, "Type", 60, kGridFixedList);
        grid.AddColumn(5, "Time", 50, kGridTime);
        grid.AddColumn(6, "Done", 30, kGridCheck);
        grid.AddColumn(7, "Free", 60, kGridNumber, "", 999);
        grid.InsertShadowColumn(0, "RowOrder");
        grid.InsertShadowColumn(1, "DISCOUNTM");
        for (const char* type : {"Return", "General", "Other"})
            grid.AddComboData(4, type);
        CKMergeEdit::SetCompanyYearType(0);
        // What a cell says as it refuses a text.
        SetMessageRecorder([this](const QString& text) {
            said << text;
            return false;
        });
    }
    void TearDown() override { SetMessageRecorder({}); }

    // (code, column, row) of every notification so far.
    std::vector<std::array<int, 3>> notes() const
    {
        std::vector<std::array<int, 3>> all;
        for (const QList<QVariant>& n : spy)
            all.push_back({n[0].toInt(), n[1].toInt(), n[2].toInt()});
        return all;
    }

    CKInputListWnd grid;
    QSignalSpy spy{&grid, &CKInputListWnd::notify};
    QStringList said;
};

TEST_F(GridTest, WritingPastTheLastRowAppendsAndBeyondIsRefused)
{
    EXPECT_EQ(grid.GetRecordCount(), 0);
    EXPECT_TRUE(grid.SetData("A1", 0, 0));
    EXPECT_TRUE(grid.SetShadowData("7", "rowOrder", 1));  // name without regard to case
    EXPECT_EQ(grid.GetRecordCount(), 2);
    EXPECT_FALSE(grid.SetData("X", 0, 3));
    EXPECT_FALSE(grid.SetData("X", 8, 0));  // no such column
    EXPECT_FALSE(grid.SetShadowData("X", "Nope", 0));
    EXPECT_EQ(grid.GetRecordCount(), 2);
    EXPECT_EQ(grid.GetData(0, 0), "A1");
    EXPECT_EQ(grid.GetShadowData(0, 1), "7");
    EXPECT_EQ(grid.GetShadowData("ROWORDER", 1), "7");
    EXPECT_EQ(grid.GetData(0, 5), "");  // outside reads empty
    EXPECT_TRUE(spy.isEmpty());         // the program's writes notify nobody
}

TEST_F(GridTest, RowsInsertAndDeleteWithTheirHiddenValues)
{
    for (int row = 0; row < 3; ++row) {
        grid.SetData(QString("C%1").arg(row), 0, row);
        grid.SetShadowData(QString("%1").arg(row), 0, row);
    }
    ASSERT_TRUE(grid.InsertRow(1));
    EXPECT_EQ(grid.GetData(0, 1), "");
    EXPECT_EQ(grid.GetShadowData(0, 2), "1");
    ASSERT_TRUE(grid.DeleteRow(0));
    EXPECT_EQ(grid.GetRecordCount(), 3);
    EXPECT_EQ(grid.GetData(0, 1), "C1");
    EXPECT_EQ(grid.GetShadowData(0, 1), "1");
    EXPECT_FALSE(grid.DeleteRow(3));

    // A hidden column inserted later sits between the others in every row.
    grid.InsertShadowColumn(1, "Status");
    EXPECT_EQ(grid.ShadowColumnIndex("DISCOUNTM"), 2);
    EXPECT_EQ(grid.GetShadowData(0, 2), "2");
    EXPECT_EQ(grid.GetShadowData(1, 2), "");
    grid.DeleteAllRows();
    EXPECT_EQ(grid.GetRecordCount(), 0);
}

TEST_F(GridTest, UserEditsAreReadByKindAndReported)
{
    grid.SetData("A1", 0, 0);
    const struct {
        int column;
        const char* typed;
        bool accepted;
        const char* stored;
    } cases[] = {
        {2, "1234.5", true, "1,234.50"},
        {2, " 12abc", false, "1,234.50"},  // no number: the cell keeps its text
        {2, "abc", false, "1,234.50"},
        {2, "inf", false, "1,234.50"},
        {2, "1e308", false, "1,234.50"},
        {2, "100,000,000,000,000", false, "1,234.50"},  // more than an amount column holds
        {2, "12", true, "12.00"},
        {2, "1.005", false, "12.00"},  // more decimals than the column keeps
        {2, "", true, ""},
        {7, "2.125", true, "2.125"},  // as many decimals as needed
        {3, "1/2/2567", true, "01/02/2567"},
        {3, "31/02/2567", false, "01/02/2567"},
        {4, "General", true, "General"},
        {4, "Gift", false, "General"},
        {5, "7:05", true, "07:05"},
        {5, "7.30", true, "7.30"},  // left for the form to judge
        {6, "1", true, "1"},
        {0, "ABCDEFG", true, "ABCDE"},  // cut to the column's length
        {1, "Name", false, ""},         // read-only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " \"" << c.typed << '"');
        said.clear();
        EXPECT_EQ(grid.EditCell(c.column, 0, QString::fromUtf8(c.typed)), c.accepted);
        EXPECT_EQ(grid.GetData(c.column, 0).toStdString(), c.stored);
        // A number or date the cell refuses is said, naming the column and what was typed.
        const bool saysWhy = !c.accepted && (c.column == 2 || c.column == 3);
        ASSERT_EQ(said.size(), saysWhy ? 1 : 0) << said.join(u'|').toStdString();
        if (saysWhy) {
            EXPECT_TRUE(said[0].startsWith(grid.ColumnCaption(c.column) + u':')) << said[0].toStdString();
            EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.typed).trimmed())) << said[0].toStdString();
        }
    }
    EXPECT_EQ(grid.GetComboData(4, 0), "1");
}

TEST_F(GridTest, AnEditNotifiesChangeThenEndAndAnUnchangedOneOnlyTheEnd)
{
    grid.SetData("2.00", 2, 0);
    grid.EditCell(2, 0, "3");
    grid.EditCell(2, 0, "3.00");
    grid.EditCell(2, 0, "x");
    using N = std::array<int, 3>;
    EXPECT_EQ(notes(), (std::vector<N>{{4, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}}));
}

TEST_F(GridTest, TypingIntoTheRowPastTheLastAddsItFirst)
{
    grid.SetData("A1", 0, 0);
    grid.Select(2, 0);
    EXPECT_TRUE(grid.EditCell(2, 1, "5"));
    EXPECT_EQ(grid.GetRecordCount(), 2);
    EXPECT_EQ(grid.GetData(2, 1), "5.00");
    using N = std::array<int, 3>;
    EXPECT_EQ(notes(), (std::vector<N>{{3, 2, 1}, {4, 2, 1}, {2, 2, 1}}));

    grid.SetUserCanAddRows(false);
    EXPECT_FALSE(grid.EditCell(2, 2, "5"));
    EXPECT_EQ(grid.GetRecordCount(), 2);
}

TEST_F(GridTest, KeysAddDeleteAndPick)
{
    grid.SetData("A1", 0, 0);
    grid.SetData("B2", 0, 1);
    grid.Select(0, 1);
    QTest::keyClick(grid.view(), Qt::Key_Down);  // past the last row: a new one
    EXPECT_EQ(grid.GetRecordCount(), 3);
    EXPECT_EQ(grid.GetSelectedRow(), 2);
    QTest::keyClick(grid.view(), Qt::Key_F4);  // pick list of the code column
    grid.Select(0, 0);
    QTest::keyClick(grid.view(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid.GetRecordCount(), 2);
    EXPECT_EQ(grid.GetData(0, 0), "B2");
    grid.Select(1, 0);
    QTest::keyClick(grid.view(), Qt::Key_F4);  // the name column has no pick list
    using N = std::array<int, 3>;
    EXPECT_EQ(notes(), (std::vector<N>{{3, 0, 2}, {7, 0, 2}, {15, -1, 0}}));

    grid.SetUserCanDeleteRows(false);
    QTest::keyClick(grid.view(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid.GetRecordCount(), 2);
}

TEST_F(GridTest, RowCommandOnlyWhenSwitchedOn)
{
    grid.SetData("A1", 0, 0);
    grid.RequestRowCommand(0);
    EXPECT_TRUE(spy.isEmpty());
    grid.SetRowCommand(true);
    grid.RequestRowCommand(0);
    grid.RequestRowCommand(1);  // no such row
    using N = std::array<int, 3>;
    EXPECT_EQ(notes(), (std::vector<N>{{14, -1, 0}}));
}

TEST_F(GridTest, FixedListByPosition)
{
    EXPECT_TRUE(grid.SetComboData(4, 0, 2));
    EXPECT_EQ(grid.GetData(4, 0), "Other");
    EXPECT_EQ(grid.GetComboData(4, 0), "2");
    grid.SetComboData(4, 0, -1);
    EXPECT_EQ(grid.GetData(4, 0), "");
    EXPECT_EQ(grid.GetComboData(4, 0), "");
}

TEST_F(GridTest, TheViewEditsThroughTheSameChecks)
{
    grid.SetData("", 2, 0);
    const QModelIndex qty = grid.view()->model()->index(0, 2);
    EXPECT_TRUE(grid.view()->model()->setData(qty, "7"));
    EXPECT_EQ(grid.GetData(2, 0), "7.00");
    const QModelIndex done = grid.view()->model()->index(0, 6);
    EXPECT_TRUE(grid.view()->model()->setData(done, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid.GetData(6, 0), "1");
    const QModelIndex name = grid.view()->model()->index(0, 1);
    EXPECT_FALSE(grid.view()->model()->flags(name) & Qt::ItemIsEditable);
}

// A NUL character pasted into a cell is refused where it was typed, the column named:
// the cell keeps what it held.
// The line under the grid names what its keys do as the rights and columns now stand.
TEST_F(GridTest, TheKeyLineNamesTheKeysTheGridAnswers)
{
    const QLabel* line = grid.KeyHintLine();
    ASSERT_NE(line, nullptr);
    const auto named = [&](const char* key) { return line->isVisibleTo(&grid) && line->text().contains(key); };
    EXPECT_TRUE(named("Insert"));
    EXPECT_TRUE(named("Ctrl+Delete"));
    EXPECT_TRUE(named("F4"));

    grid.SetUserCanAddRows(false);
    EXPECT_FALSE(named("Insert"));
    EXPECT_TRUE(named("Ctrl+Delete"));
    grid.SetUserCanDeleteRows(false);
    EXPECT_FALSE(named("Ctrl+Delete"));
    EXPECT_TRUE(named("F4"));  // the code and type columns still open lists

    CKInputListWnd plain;
    plain.AddColumn(0, "Name", 100, kGridText);
    plain.SetUserCanAddRows(false);
    plain.SetUserCanDeleteRows(false);
    EXPECT_FALSE(plain.KeyHintLine()->isVisibleTo(&plain));
    plain.AddColumn(1, "Type", 60, kGridFixedList);
    EXPECT_TRUE(plain.KeyHintLine()->isVisibleTo(&plain));
    EXPECT_TRUE(plain.KeyHintLine()->text().contains("F4"));
}

TEST_F(GridTest, ATextWithANulCharacterIsRefusedWithItsColumnNamed)
{
    QStringList shown;
    SetMessageRecorder([&](const QString& text) {
        shown << text;
        return true;
    });
    grid.SetData("A1", 0, 0);
    EXPECT_FALSE(grid.view()->model()->setData(grid.view()->model()->index(0, 0), QString::fromUtf8("B\0", 2)));
    EXPECT_EQ(grid.GetData(0, 0), "A1");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Code")) << shown[0].toStdString();
    EXPECT_TRUE(grid.view()->model()->setData(grid.view()->model()->index(0, 0), "B2"));
    EXPECT_TRUE(shown.size() == 1);
    SetMessageRecorder({});
}

// A code-list cell tells its owner before its list opens, and the list shown is the one the
// owner set then: the rows of its condition for that line.
class GridCodeList : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        QString why;
        ASSERT_TRUE(testdb::insertRows(db, "KXShelf",
                                       {{{"Code", "S1"}, {"Name", "Front"}, {"WHCode", "W1"}},
                                        {{"Code", "S2"}, {"Name", "Back"}, {"WHCode", "W1"}},
                                        {{"Code", "S3"}, {"Name", "Cold"}, {"WHCode", "W2"}}},
                                       &why))
            << why.toStdString();
    }
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(GridCodeList, OwnerSetsTheLineListBeforeItOpens)
{
    CKInputListWnd grid;
    grid.AddColumn(0, "Warehouse", 60, kGridText);
    grid.AddColumn(1, "Shelf", 60, kGridCodeList);
    grid.SetData("W1", 0, 0);
    grid.SetData("W2", 0, 1);
    std::vector<std::array<int, 3>> opened;
    QObject::connect(&grid, &CKInputListWnd::notify, [&](int code, int column, int row) {
        if (code != kGridListOpening)
            return;
        opened.push_back({code, column, row});
        grid.SetColumnList(column, &db, "SELECT Code, Name FROM KXShelf WHERE WHCode = ? ORDER BY Code",
                           "Code,Code,50^Description,Name,150", {grid.GetData(0, row)});
    });
    const auto listShown = [&](int row) {
        QWidget* editor = grid.view()->itemDelegate()->createEditor(grid.view()->viewport(), QStyleOptionViewItem(),
                                                                    grid.view()->model()->index(row, 1));
        QStringList codes;
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            for (int i = 0; i < combo->count(); ++i)
                codes << combo->itemText(i);
        delete editor;
        return codes;
    };
    EXPECT_EQ(listShown(1), QStringList{"S3"});
    EXPECT_EQ(listShown(0), (QStringList{"S1", "S2"}));
    EXPECT_EQ(opened, (std::vector<std::array<int, 3>>{{5, 1, 1}, {5, 1, 0}}));
    // Only a code-list cell announces a list.
    grid.RequestCellList(0, 0);
    EXPECT_EQ(opened.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, GridCodeList, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
