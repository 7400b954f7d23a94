// The report dialog base (start, test, options panel, example picture) and the layout
// dialog, driven offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/preview/base_report_dialog.h"
#include "platform/preview/dlg_report_layout.h"

namespace {

// A dialog that records what the base calls and answers as the test says.
class RecordingReportDialog : public CBaseReportDialog {
public:
    // False makes OnRepStart stop before BuildSQLScript is called.
    bool checkAnswer = true;
    // The quote inside A'1 puts the escaping of shown values to the test, and a DELETE would leave
    // its mark on the table if it were ever run.
    CReportStatement statement{"DELETE FROM item WHERE code = ? AND qty > ?", {"A'1", 3}};
    QStringList calls;
    // A copy taken during the check itself, so a test can tell that the options were read from the
    // panel before the check and not after it.
    CRepParameter parameterAtCheck;

    bool CheckReportCondition() override
    {
        calls << "check";
        parameterAtCheck = repParameter();
        return checkAnswer;
    }
    CReportStatement BuildSQLScript() override
    {
        calls << "build";
        return statement;
    }
};

// Collects the text of each message in a list, so the tests can count the messages and read them
// in order.
class ReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    // The recorder's lambda holds this, so it is replaced by an empty one before the fixture is
    // destroyed.
    void TearDown() override { SetMessageRecorder({}); }

    QStringList messages;
};

// OnRepStart is run twice on one dialog, first with a failing check and then with a passing one,
// so the second run also shows that a refused start leaves the dialog usable.
TEST_F(ReportDialogTest, StartChecksThenBuildsAndEndsWithOkOnlyWhenTheCheckPasses)
{
    RecordingReportDialog dialog;
    auto* frame = new QWidget(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(frame);
    dialog.InitExCondition(frame);
    EXPECT_TRUE(frame->isHidden());
    // The boxes are used by position below: 0 is printConditions, 2 is showDate and 3 is
    // verticalLines. Changing the order in which the panel creates them breaks these indexes.
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 5);
    dialog.show();

    // The options shown are read back before the check; the print-conditions box first.
    boxes[0]->setChecked(false);
    boxes[3]->setChecked(true);
    dialog.checkAnswer = false;
    dialog.OnRepStart();
    // A refused start builds nothing, leaves the dialog open and keeps the script empty.
    EXPECT_EQ(dialog.calls, QStringList{"check"});
    EXPECT_EQ(dialog.parameterAtCheck.printConditions, 0);
    EXPECT_EQ(dialog.parameterAtCheck.verticalLines, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.GetSQLScript().isEmpty());

    dialog.checkAnswer = true;
    // Without this the list would still begin with the first run's "check".
    dialog.calls.clear();
    dialog.OnRepStart();
    EXPECT_EQ(dialog.calls, (QStringList{"check", "build"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSQLScript(), dialog.statement);

    // The block set by the view shows in the panel.
    CRepParameter fromView;
    // Box 0 was unchecked above, so finding it checked afterwards proves that SetRepParameter
    // refreshes a panel that already exists.
    fromView.printConditions = 1;
    fromView.showDate = 0;
    dialog.SetRepParameter(fromView);
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_FALSE(boxes[2]->isChecked());
}

TEST_F(ReportDialogTest, TestShowsTheStatementWithItsValuesAndRunsNothing)
{
    QTemporaryDir dir;
    CZDataSource db;
    ASSERT_TRUE(db.Connect({DbEngine::SQLite, dir.filePath("t.db")}));
    ASSERT_GE(db.Execute("CREATE TABLE item (code TEXT, qty INTEGER)"), 0);
    // The doubled quote stores A'1, and 5 is more than 3, so this row matches the dialog's
    // statement: running the DELETE would bring the count below from 1 to 0.
    ASSERT_EQ(db.Execute("INSERT INTO item VALUES ('A''1', 5)"), 1);
    // Taken after the table is set up, so that only statements run by OnTestSQL could raise it.
    const auto executed = db.ExecuteCount();

    RecordingReportDialog dialog;
    dialog.SetDataSource(&db);
    dialog.OnTestSQL();
    // The test button goes straight to BuildSQLScript, without CheckReportCondition.
    EXPECT_EQ(dialog.calls, QStringList{"build"});
    ASSERT_EQ(messages.size(), 1);
    // Only the end is compared, which leaves room for text before the statement. The text value is
    // quoted with its inner quote doubled, while the number stands bare.
    EXPECT_TRUE(messages[0].endsWith("DELETE FROM item WHERE code = 'A''1' AND qty > 3")) << messages[0].toStdString();
    EXPECT_EQ(db.ExecuteCount(), executed);
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM item"));
    EXPECT_EQ(rows.value(0).toInt(), 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // An empty statement still has to produce a message with some text in it.
    dialog.statement = {};
    dialog.OnTestSQL();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_FALSE(messages[1].isEmpty());
}

TEST_F(ReportDialogTest, ExamplePictureShowsAJpegOfTheFolderOverItsFrame)
{
    QTemporaryDir dir;
    // The image has the frame's 2:1 shape, so filling 80 by 40 is a plain doubling of both sides.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.filePath("example.jpg"), "JPEG"));

    CBaseReportDialog dialog;
    dialog.SetFolder(dir.path());
    auto* frame = new QWidget(&dialog);
    frame->setGeometry(10, 10, 80, 40);
    // A picture that cannot be found answers false and leaves the frame showing, so the same frame
    // can be tried again with another file.
    EXPECT_FALSE(dialog.InitRepExamPicture(frame, "missing.jpg"));
    EXPECT_FALSE(frame->isHidden());
    ASSERT_TRUE(dialog.InitRepExamPicture(frame, "example.jpg"));
    EXPECT_TRUE(frame->isHidden());
    // The label is looked up by its object name, which is therefore part of what the dialog must
    // keep.
    auto* picture = dialog.findChild<QLabel*>("RepExamPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), frame->geometry());
    EXPECT_EQ(picture->pixmap().size(), QSize(80, 40));
}

CReportLayoutColumn programColumn(int column, const QString& caption, int width, int align = 0)
{
    // Members not set here, field and shown among them, keep their defaults.
    CReportLayoutColumn c;
    c.column = column;
    c.caption = caption;
    c.width = width;
    c.align = align;
    return c;
}

// The edits go in through the grid as a user's would, and the results are read from the editor
// behind it. Each step builds on the row order left by the one before.
TEST(ReportLayoutDialogTest, EditsOrderCaptionsWidthsAndTableColumns)
{
    const CReportBandLayout program{programColumn(0, "Date", 80), programColumn(1, "Doc", 100),
                                    programColumn(2, "Amount", 90, 2)};
    const CReportBandLayout table = TableColumnsForLayout("KXCOUPONRECEIVE");
    ASSERT_FALSE(table.isEmpty());
    // The program's layout is passed twice, so the dialog opens with nothing changed and every
    // table column still on offer.
    CDlgReportLayout dialog(CReportLayoutEditor(program, program, table));
    auto* grid = dialog.findChild<QTableWidget*>();
    auto* addable = dialog.findChild<QComboBox*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(addable, nullptr);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(addable->count(), table.size());

    // moveCurrent acts on the grid's current row, so that is set first. Moving row 2 up gives the
    // program columns in the order 0, 2, 1, and the row numbers below refer to this new order.
    grid->setCurrentCell(2, CDlgReportLayout::ColCaption);
    dialog.moveCurrent(-1);  // Amount before Doc
    grid->item(0, CDlgReportLayout::ColCaption)->setText("วันที่ขาย");
    grid->item(0, CDlgReportLayout::ColWidth)->setText("3");    // below the least width
    grid->item(1, CDlgReportLayout::ColWidth)->setText("abc");  // not a number: kept
    grid->item(2, CDlgReportLayout::ColShown)->setCheckState(Qt::Unchecked);
    addable->setCurrentIndex(addable->findData("CouponNo"));
    dialog.addChosenColumn();
    // A column once added leaves the list of choices, so it cannot be chosen a second time.
    EXPECT_EQ(addable->findData("CouponNo"), -1);
    // The added column comes last, as row 3.
    grid->item(3, CDlgReportLayout::ColWidth)->setText("120");

    const CReportBandLayout& edited = dialog.editor().columns();
    ASSERT_EQ(edited.size(), 4);
    EXPECT_EQ(edited[0].caption, "วันที่ขาย");
    EXPECT_EQ(edited[0].width, CReportLayoutEditor::kMinWidth);
    // The raised width is written back into the cell as well, so the grid does not go on showing
    // 3.
    EXPECT_EQ(grid->item(0, CDlgReportLayout::ColWidth)->text(), QString::number(CReportLayoutEditor::kMinWidth));
    EXPECT_EQ(edited[1].column, 2);
    EXPECT_EQ(edited[1].width, 90);
    // Doc is unchecked but keeps its place in the list, which is why the size is 4 and not 3.
    EXPECT_EQ(edited[2].column, 1);
    EXPECT_FALSE(edited[2].shown);
    EXPECT_EQ(edited[3].field, "CouponNo");
    EXPECT_TRUE(edited[3].shown);
    EXPECT_EQ(edited[3].width, 120);
    EXPECT_FALSE(dialog.editor().isReset());

    // A program column is only hidden; a table column can go again.
    grid->setCurrentCell(1, CDlgReportLayout::ColCaption);
    dialog.removeCurrent();
    EXPECT_EQ(dialog.editor().columns().size(), 4);
    // Row 3 is still CouponNo, because the removal before it took no row away.
    grid->setCurrentCell(3, CDlgReportLayout::ColCaption);
    dialog.removeCurrent();
    EXPECT_EQ(dialog.editor().columns().size(), 3);

    dialog.resetToProgram();
    EXPECT_TRUE(dialog.editor().isReset());
    EXPECT_EQ(dialog.editor().columns(), program);
    // Row 1 held Amount after the move; Doc there again shows that the reset refills the grid and
    // not just the editor.
    EXPECT_EQ(grid->item(1, CDlgReportLayout::ColCaption)->text(), "Doc");
}

}  // namespace
