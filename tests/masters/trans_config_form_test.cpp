// The transaction configuration on the sample company: a key's three pages stored (the
// status bar naming the transaction, no box) and shown again as stored (place of four or three parts, alignments, widths with commas,
// line-number gaps), a second save keeping them, saves that are whole or nothing, the
// template touching only its keys, Test showing unsaved settings, and the form-file
// pop-up's rows and place.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "masters/masters_form_fixture.h"
#include "masters/setup/core/trans_config.h"
#include "masters/setup/screens/dlg_doc_format.h"
#include "masters/setup/screens/dlg_find_config.h"
#include "masters/setup/screens/dlg_form_files.h"
#include "masters/setup/screens/my_frm_trans_config.h"
#include "platform/core/ui_services.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"
#include "support/temp_workstation.h"

namespace {

// Rows of the transaction list as OnTransactionClick takes them. Heading rows count too: row 0 is
// a heading without a key, so the item list is row 1. Adding or moving an entry in the list shifts
// these numbers.
enum { kItemRow = 1, kMasterHeadingRow = 0, kHoldBillRow = 11 };
const QString kItemKey = QStringLiteral("ItemTransConfig");

// Opens the form on the sample company for each test. The tests fill the pages through their grids
// and fields, call the form's own save or template methods, and then compare the database rows,
// the recorded messages and the status line. The `answer` flag decides how a yes/no question is
// answered.
class TransConfigFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be checked here, or the form would be opened without a company behind it.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Each key is loaded as its own text, so the tests can compare messages with keys in any
        // language. The placeholders in the first key let its arguments show, as in
        // "MSG_SAVED_STATUS 54000 GOODS_LIST".
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_SAVED_STATUS %1 %2", "54000", "GOODS_LIST", "HOLD_BILL", "TC_TEMPLATE", "MSG_SAVE_FAILED",
                        "USE_TEMPLATE_YESNO", "TC_CHOOSE_TRANSACTION", "TC_SAVE_WITHOUT_MAIN_TABLE", "TC_LIST_REFUSED",
                        "TC_ALIGN_LEFT", "TC_ALIGN_CENTRE", "TC_ALIGN_RIGHT", "TC_FORM_FILE_NAME"}));
        form = openForm<CMyFrmTransConfig>();
        find = form->FindPage();
        grid = find->Grid();
    }

    void TearDown() override
    {
        // The form goes first, while what the base fixture set up is still there. The chooser is
        // held outside this object, and a failed ASSERT can end a test with one installed that
        // refers to that test's locals, so it is cleared here.
        form.reset();
        CKComboPopup::SetChooser({});
        MasterFormTest::TearDown();
    }

    void setField(FindConfigField id, const QString& text) { find->Field(id)->setText(text); }

    // The field name is also written to the sort cell, which is why FieldName and SortBy are equal
    // in the stored rows the tests expect. SetData takes the column before the row.
    void setColumn(int row, const QString& field, const QString& text, const QString& width, const QString& align)
    {
        grid->SetData(field, kFindColField, row);
        grid->SetData(text, kFindColText, row);
        grid->SetData(field, kFindColSort, row);
        grid->SetData(width, kFindColWidth, row);
        grid->SetData(align, kFindColAlign, row);
    }

    // Everything stored for a key, table by table.
    QStringList stored(const QString& key)
    {
        // Gives one string per row, its values joined by '|': the format row first, then the
        // columns by line number, the form files and the document groups. A table without rows for
        // the key adds nothing, so comparing two results also shows rows that were added or lost.
        return rows(
                   "SELECT MainTable, JoinTable, FilterBy, SortBy, TransTitle, FindRect, Searchstyle, "
                   "issearchfirst, displaystyle, SlipFomName, WTaxFomName, DocFormat FROM KXSysTRFormat "
                   "WHERE TransKey = ?",
                   {key}) +
               rows(
                   "SELECT FieldName, ColText, SortBy, ColWidth, ColAlign, LineNumber FROM KXSysTRFind "
                   "WHERE TransKey = ? ORDER BY LineNumber",
                   {key}) +
               rows("SELECT FormFileName FROM KXSysTRFom WHERE TransKey = ? ORDER BY RowOrder", {key}) +
               rows("SELECT GoupCode, GoupDesc FROM KXSysTRDocG WHERE TransKey = ? ORDER BY GoupCode", {key});
    }

    QStringList gridColumn(CKInputListWnd* cells, int column)
    {
        QStringList texts;
        for (int row = 0; row < cells->GetRecordCount(); ++row)
            texts << cells->GetData(column, row);
        return texts;
    }

    // Fills the three pages of the item list with new settings.
    void editItemPages()
    {
        // The click must come first: it makes the item list the current key and loads its pages.
        // What is not overwritten below, such as the main table and the left, top and right of the
        // place, is then saved as loaded.
        form->OnTransactionClick(kItemRow);
        // The trailing spaces are deliberate: the save stores "Items", while the page keeps the
        // spaces until it is loaded again.
        setField(kFindTitle, "Items  ");
        setField(kFindFilterBy, "KXItem.Name1 <> 'x'  ");
        setField(kFindSortBy, "KXItem.Name1");
        setField(kFindBottom, "700");
        find->StyleList(kFindDisplayStyle)->setCurrentIndex(kShowTopRows);
        grid->DeleteAllRows();
        // The save turns these texts into numbers: "1,200" is stored as 1200, right alignment as 2
        // and, two lines below, centre as 1.
        setColumn(0, "KXItem.Code", "Item code", "1,200", "TC_ALIGN_RIGHT");
        // A line without a field is not stored, but it still uses up its line number, so the next
        // column is stored with LineNumber 2 and not 1.
        setColumn(1, "", "dropped", "50", "TC_ALIGN_LEFT");
        setColumn(2, "KXItem.Name1 AS ItemName", "Item name", "300", "TC_ALIGN_CENTRE");
        CKInputListWnd* files = form->FormsPage()->Grid();
        files->DeleteAllRows();
        files->SetData("A.kfm", 0, 0);
        // A blank line between two files: only A.kfm and B.kfm reach the table.
        files->SetData("", 0, 1);
        files->SetData("B.kfm", 0, 2);
        form->FormsPage()->Field(kFormSlip)->SetData("SLIP.kfm");
        CKInputListWnd* groups = form->DocsPage()->Grid();
        groups->DeleteAllRows();
        groups->SetData("01", 0, 0);
        groups->SetData("Shop", 1, 0);
        // A group needs a code; this one is left out of the save although it has a description.
        groups->SetData("", 0, 1);
        groups->SetData("no code", 1, 1);
        form->DocsPage()->FormatField()->setText("IT-#####");
    }

    // Members are destroyed in reverse order, so the workstation outlives the form declared after
    // it.
    testsupport::TempWorkstation workstation;
    std::unique_ptr<CMyFrmTransConfig> form;
    // This pointer and the grid below belong to the form's find page; they must not be used once
    // the form is reset.
    CDlgFindConfig* find = nullptr;
    CKInputListWnd* grid = nullptr;
};

TEST_P(TransConfigFormTest, AKeyIsStoredAndShownAgainAsStoredAndASecondSaveKeepsIt)
{
    EXPECT_EQ(form->TransactionList()->rowCount(), 13);
    EXPECT_EQ(form->Tabs()->count(), 3);
    editItemPages();
    form->SavePages();
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 54000 GOODS_LIST");
    // The place is stored as left, top, right and bottom, each followed by a tab. Only the bottom,
    // 700, comes from the edit.
    const QStringList expected = {
        "KXItem|KXItem|KXItem.Name1 <> 'x'|KXItem.Name1|Items|120\t80\t920\t700\t|1|0|1|SLIP.kfm||IT-#####",
        "KXItem.Code|Item code|KXItem.Code|1200|2|0",
        "KXItem.Name1 AS ItemName|Item name|KXItem.Name1 AS ItemName|300|1|2",
        "A.kfm",
        "B.kfm",
        "01|Shop",
    };
    EXPECT_EQ(stored(kItemKey), expected);

    // The pages show the stored rows, the choice stays, and F11 stores the same again.
    EXPECT_EQ(form->CurrentKey(), kItemKey);
    // Two rows and not three: the save has loaded the pages again from the tables, so the line
    // without a field is gone from the grid as well.
    EXPECT_EQ(gridColumn(grid, kFindColField), (QStringList{"KXItem.Code", "KXItem.Name1 AS ItemName"}));
    EXPECT_EQ(gridColumn(grid, kFindColAlign), (QStringList{"TC_ALIGN_RIGHT", "TC_ALIGN_CENTRE"}));
    EXPECT_EQ(find->Field(kFindBottom)->text(), "700");
    EXPECT_EQ(gridColumn(form->FormsPage()->Grid(), 0), (QStringList{"A.kfm", "B.kfm"}));
    // Both records are emptied so that the checks after F11 can only be met by the second save.
    messages.clear();
    mainWindow.statusBar()->clearMessage();
    QTest::keyClick(form.get(), Qt::Key_F11);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 54000 GOODS_LIST");
    // The same columns in the same order; only the gap is gone from the line numbers.
    QStringList again = expected;
    again[2] = "KXItem.Name1 AS ItemName|Item name|KXItem.Name1 AS ItemName|300|1|1";
    EXPECT_EQ(stored(kItemKey), again);

    // What the item look-ups show is what was stored.
    QStringList captions;
    // The chooser stands in for the user: it receives the list that would be shown, notes its
    // captions and returns -1 for no choice.
    CExZList::SetChooser([&captions](const CExZList& list) {
        captions = QStringList{list.ColumnCaption(0), list.ColumnCaption(1)};
        return -1;
    });
    CExZList lookup;
    CZRowset lookupRows(&app.MainDataSource);
    lookup.Browse2(&lookupRows, kItemKey, QString());
    EXPECT_EQ(captions, (QStringList{"Item code", "Item name"}));
}

TEST_P(TransConfigFormTest, APlaceOfFourOrThreePartsAndOtherAlignmentsLoadAsStored)
{
    struct Case {
        const char* findRect;
        QStringList parts;
    };
    // A part counts only when a tab ends it. "20\t30\t740\t560" therefore gives three parts, and
    // the bottom falls back to its default 550; an empty place gives all four defaults, 20, 20,
    // 750 and 550.
    const Case cases[] = {
        {"20\t30\t740\t560\t", {"20", "30", "740", "560"}},
        {"20\t30\t740\t560", {"20", "30", "740", "550"}},  // the last part has no tab
        {"", {"20", "20", "750", "550"}},
    };
    execute("UPDATE KXSysTRFind SET ColAlign = 7 WHERE TransKey = ? AND LineNumber = 0", {kItemKey});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.findRect);
        execute("UPDATE KXSysTRFormat SET FindRect = ? WHERE TransKey = ?", {c.findRect, kItemKey});
        form->OnTransactionClick(kItemRow);
        const QStringList parts = {find->Field(kFindLeft)->text(), find->Field(kFindTop)->text(),
                                   find->Field(kFindRight)->text(), find->Field(kFindBottom)->text()};
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(grid->GetData(kFindColAlign, 0), "7");  // no alignment of the list: its number
    }
}

TEST_P(TransConfigFormTest, SavingWithoutAChoiceOnlySaysSoAndAHeadingBlanksThePages)
{
    // The item list is loaded first so that the heading has filled pages to blank; on a fresh form
    // the checks could pass without the heading doing anything.
    form->OnTransactionClick(kItemRow);
    form->OnTransactionClick(kMasterHeadingRow);
    EXPECT_TRUE(form->CurrentKey().isEmpty());
    EXPECT_TRUE(find->Field(kFindMainTable)->text().isEmpty());
    EXPECT_EQ(find->Field(kFindRight)->text(), "750");
    EXPECT_EQ(grid->GetRecordCount(), 0);
    // The blank format is a single space, not an empty text.
    EXPECT_EQ(form->DocsPage()->FormatField()->text(), " ");
    // Comparing the row count shows that a save without a key does not add a row under an empty
    // one.
    const QStringList before = rows("SELECT COUNT(*) FROM KXSysTRFormat");
    form->SavePages();
    EXPECT_EQ(messages, QStringList{"TC_CHOOSE_TRANSACTION"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXSysTRFormat"), before);
}

TEST_P(TransConfigFormTest, ASearchWithoutMainTableAsksAndAClearedFormatIsStoredAsNone)
{
    form->OnTransactionClick(kHoldBillRow);
    // ClearPages empties the main table, which brings up the question, but keeps the chosen key:
    // the later save still reports HOLD_BILL.
    form->ClearPages();
    const QStringList before = stored("TransHoldBillConfig");
    // Answering no must stop the save before any write, with neither a status line nor a changed
    // row.
    answer = false;
    form->SavePages();
    EXPECT_EQ(messages, QStringList{"TC_SAVE_WITHOUT_MAIN_TABLE"});
    EXPECT_EQ(statusLine(), "");
    EXPECT_EQ(stored("TransHoldBillConfig"), before);

    answer = true;
    messages.clear();
    form->ClearPages();
    form->SavePages();
    EXPECT_EQ(messages, QStringList{"TC_SAVE_WITHOUT_MAIN_TABLE"});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 54000 HOLD_BILL");
    // COALESCE makes a null visible: "none" comes back only if DocFormat was stored as null and
    // not as an empty text or a space.
    EXPECT_EQ(rows("SELECT COALESCE(DocFormat, 'none') FROM KXSysTRFormat WHERE TransKey = ?", {"TransHoldBillConfig"}),
              QStringList{"none"});
}

TEST_P(TransConfigFormTest, AFailedSaveChangesNothingAndKeepsThePages)
{
    editItemPages();
    // Taken after the edit, which touches only the pages, so this is still the state before any
    // save.
    const QStringList before = stored(kItemKey);
    // Each of the save's writes in turn: the deletes, the row, the lines, the updates.
    for (int failing : {1, 3, 5, 8, 10}) {
        SCOPED_TRACE(failing);
        messages.clear();
        // Makes the given write, counted from here, fail. The pages keep their edits after each
        // failure, so every round tries the same save again.
        app.MainDataSource.FailNthChange(failing);
        form->SavePages();
        // Without this check, a save making fewer writes than the given number would go through
        // and the round would no longer test a failure.
        ASSERT_TRUE(app.MainDataSource.ChangeFailureMet());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("MSG_SAVE_FAILED"));
        EXPECT_EQ(stored(kItemKey), before);
        // The spaces are still there, so the failed save neither reloaded nor trimmed the page;
        // the user can simply save again.
        EXPECT_EQ(find->Field(kFindTitle)->text(), "Items  ");
        EXPECT_EQ(statusLine(), "");
    }
}

TEST_P(TransConfigFormTest, TheTemplateRestoresOnlyItsKeysInOneTransaction)
{
    const QStringList sampleItems = stored(kItemKey);
    const QStringList samplePromotion = stored("ItemPromotionConfig");
    editItemPages();
    form->SavePages();
    // Four kinds of change are prepared: an edited template key, a template key that lost its
    // columns, and two keys the template must leave alone, one changed and one added.
    execute("DELETE FROM KXSysTRFind WHERE TransKey = ?", {"ItemPromotionConfig"});
    execute("UPDATE KXSysTRFormat SET TransTitle = ? WHERE TransKey = ?", {"Mine", "ApTransConfig"});
    execute("INSERT INTO KXSysTRDocG (TransKey, GoupCode, GoupDesc) VALUES (?, ?, ?)", {"OwnConfig", "9", "Own"});
    const QStringList edited = stored(kItemKey);
    const QStringList others = stored("ApTransConfig") + stored("OwnConfig");

    answer = false;
    form->LoadTemplate();
    EXPECT_EQ(stored(kItemKey), edited);

    answer = true;
    // By this write the old rows are already deleted, so finding the edited rows afterwards shows
    // that the rollback brought them back.
    app.MainDataSource.FailNthChange(50);  // among the copies, after the 48 deletes
    messages.clear();
    mainWindow.statusBar()->clearMessage();
    form->LoadTemplate();
    ASSERT_TRUE(app.MainDataSource.ChangeFailureMet());
    EXPECT_EQ(statusLine(), "");
    EXPECT_EQ(stored(kItemKey), edited);
    // The question comes first and the failure second.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("MSG_SAVE_FAILED"));

    messages.clear();
    // The failure was used up by the attempt before, so the same call now goes through.
    form->LoadTemplate();
    EXPECT_EQ(messages, QStringList{"USE_TEMPLATE_YESNO"});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 54000 TC_TEMPLATE");
    EXPECT_EQ(stored(kItemKey), sampleItems);
    EXPECT_EQ(stored("ItemPromotionConfig"), samplePromotion);
    EXPECT_EQ(stored("ApTransConfig") + stored("OwnConfig"), others);
    // The pages show the restored configuration.
    EXPECT_EQ(find->Field(kFindTitle)->text(),
              rows("SELECT TransTitle FROM KXSysTRFormat WHERE TransKey = ?", {kItemKey}).value(0));
}

TEST_P(TransConfigFormTest, TestShowsTheUnsavedSettingsAndRefusesUnknownNames)
{
    form->OnTransactionClick(kItemRow);
    const QStringList before = stored(kItemKey);
    grid->DeleteAllRows();
    setColumn(0, "KXItem.Code", "Unsaved code", "90", "TC_ALIGN_LEFT");
    setColumn(1, "KXItem.Name1 AS ItemName", "Unsaved name", "200", "TC_ALIGN_LEFT");
    setField(kFindFilterBy, "KXItem.Code IN ('P01001', 'P01002')");
    setField(kFindTitle, "Unsaved title");
    QStringList shown;
    QRect place;
    int lists = 0;
    // The captured locals are filled each time a list opens. Returning 0 picks the first row, and
    // the count tells a list that never opened from one with old contents.
    CExZList::SetChooser([&](const CExZList& list) {
        ++lists;
        shown = QStringList{list.windowTitle(), list.ColumnCaption(0), list.ColumnCaption(1)};
        for (int row = 0; row < list.RowCount(); ++row)
            shown << list.CellText(row, 0);
        place = list.geometry();
        return 0;
    });
    find->ShowTestList();
    ASSERT_EQ(lists, 1);
    EXPECT_EQ(shown, (QStringList{"Unsaved title", "Unsaved code", "Unsaved name", "P01001", "P01002"}));
    // The stored place holds edges while QRect takes a size: left 120 and right 920 give the width
    // 800, and the height 520 puts the bottom at 600.
    EXPECT_EQ(place, QRect(120, 80, 800, 520));
    EXPECT_EQ(stored(kItemKey), before);
    EXPECT_TRUE(messages.isEmpty());

    setField(kFindSortBy, "");  // nothing happens without an order
    find->ShowTestList();
    EXPECT_EQ(lists, 1);

    setField(kFindSortBy, "KXItem.Code");
    setField(kFindJoinTable, "KXItem, KXUser");
    find->ShowTestList();
    EXPECT_EQ(lists, 1);
    // A refused list never opens, so the count stays at 1 and the only trace is this message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("TC_LIST_REFUSED"));
}

TEST_P(TransConfigFormTest, ALineAddedBelowGivesTheLineAboveItsBlankDefaults)
{
    form->OnTransactionClick(kHoldBillRow);
    grid->DeleteAllRows();
    grid->EditCell(kFindColField, 0, "DocNo");
    grid->EditCell(kFindColText, 0, "Bill");
    // Adding the next line is what fills the blanks of the line above: the sort takes the field
    // name, the width 100 and the alignment left, while cells already filled keep their text.
    ASSERT_TRUE(grid->UserAppendRow());
    EXPECT_EQ(grid->GetData(kFindColText, 0), "Bill");  // typed: stays
    EXPECT_EQ(grid->GetData(kFindColSort, 0), "DocNo");
    EXPECT_EQ(grid->GetData(kFindColWidth, 0), "100");
    EXPECT_EQ(grid->GetData(kFindColAlign, 0), "TC_ALIGN_LEFT");
}

TEST_P(TransConfigFormTest, TheFormFilePopupShowsTheLayoutsNearTheAskingField)
{
    ASSERT_TRUE(QDir().mkpath(app.GetFormFolder()));
    const QDir folder(app.GetFormFolder());
    ASSERT_TRUE(QDir().mkpath(folder.filePath("sub.kfm")));  // a folder, not a layout
    CDlgFormFiles* page = form->FormsPage();
    form->Tabs()->setCurrentWidget(page);
    // Lets the newly shown page be laid out first; the field's screen position is read just below
    // and every placement check depends on it.
    QApplication::processEvents();
    CKMergeEdit* slip = page->Field(kFormSlip);
    const QRect field(slip->mapToGlobal(QPoint(0, 0)), slip->size());

    struct Case {
        int files;
        int rows;
    };
    // Kept across the cases, so files add up: none, then F00 to F02, then F03 to F24 on top of
    // them.
    int made = 0;
    // The popup shows one row more than there are files, up to ten rows: 0 files give 1 row, 3
    // give 4 and 25 give 10. At 17 pixels a row that is 17, 68 and 170 pixels.
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{25, 10}}) {
        SCOPED_TRACE(c.files);
        for (; made < c.files; ++made) {
            QFile layout(folder.filePath(QStringLiteral("F%1.kfm").arg(made, 2, 10, QLatin1Char('0'))));
            ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        }
        int entries = -1;
        QRect popupRect;
        CKComboPopup::SetChooser([&](const CKComboPopup& popup) {
            entries = int(popup.Entries().size());
            popupRect = popup.geometry();
            // Picks the last entry. With no files this is -1, a cancel, so the field stays empty.
            return int(popup.Entries().size()) - 1;
        });
        // A screen large enough for the popup to fit below the field in each case.
        UiServices().screenGeometry = [] { return QRect(0, 0, 4000, 4000); };
        slip->SetData("");
        slip->RequestSearch();
        EXPECT_EQ(entries, c.files);
        EXPECT_EQ(popupRect.height(), c.rows * 17);
        // QRect::bottom() is the last row inside the field, so adding 2 leaves one free pixel
        // between field and popup.
        EXPECT_EQ(popupRect.top(), field.bottom() + 2);  // just below the field
        // The popup starts 350 pixels to the left of the field's right edge.
        EXPECT_EQ(popupRect.left() + 350, field.left() + field.width());
        EXPECT_EQ(slip->GetData(),
                  c.files ? QStringLiteral("F%1.kfm").arg(c.files - 1, 2, 10, QLatin1Char('0')) : QString());

        // Near the screen's bottom it opens above the field.
        UiServices().screenGeometry = [field] { return QRect(0, 0, 4000, field.bottom() + 40); };
        // Even the one-row popup of 17 pixels is expected above here, although 40 pixels remain
        // below the field. The check after it leaves the same one-pixel gap as below.
        slip->RequestSearch();
        EXPECT_EQ(popupRect.top() + popupRect.height(), field.top() - 1);
    }

    // A grid line's button puts the chosen layout into the line.
    CKComboPopup::SetChooser([](const CKComboPopup& popup) { return int(popup.Entries().indexOf("F02.kfm")); });
    // The grid is reduced to a single blank line, so the pick at column 0, row 0 has a line to
    // write to.
    page->Grid()->DeleteAllRows();
    page->Grid()->AppendRow();
    page->Grid()->RequestPick(0, 0);
    EXPECT_EQ(page->Grid()->GetData(0, 0), "F02.kfm");
    // Cancelling changes nothing.
    CKComboPopup::SetChooser([](const CKComboPopup&) { return -1; });
    page->Grid()->RequestPick(0, 0);
    EXPECT_EQ(page->Grid()->GetData(0, 0), "F02.kfm");
}

// TEST_P bodies run only through an instantiation; this line gives the tests above their engines.
INSTANTIATE_MASTERS_ON_ENGINES(TransConfigFormTest);

}  // namespace
