// The accounting-document base form on each engine: cancelling and confirming through
// their dialogs (answered by a script), the rights of the form, the status badge and
// the single VAT row kept in step with the header.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "docbase_fixture.h"
#include "framework/forms/color_label.h"
#include "posting/screens/dlg_cancel_doc.h"
#include "posting/screens/dlg_confirm_doc.h"
#include "posting/screens/my_especially_form_view.h"
#include "support/refused_writes.h"

namespace docbase_test {
namespace {

// A goods return in miniature: its cancel also cancels its VAT rows.
class CancellingForm : public CMyEspeciallyFormView {
public:
    // Keeps the number so a test can see whether the cancel got this far, then marks the
    // document's VAT rows. The 5 and 7 are the SaveFrom and Source that SetUp gives the row of
    // CN'1; with another pair the row would keep its IsCancel of 0. The result is handed back, so
    // a refused VAT update fails the whole cancel.
    bool AfterCancelDocument(const QString& docNo) override
    {
        afterCancel << docNo;
        return CancelTaxLines(5, docNo, 7);
    }
    void OnClearData() override
    {
        // Counted before the base call, which must still run because it is what empties the form.
        ++clears;
        CMyEspeciallyFormView::OnClearData();
    }
    QStringList afterCancel;
    int clears = 0;
};

// Gives the tests one open document with a VAT row and one already cancelled. The apostrophe in
// CN'1 would break a statement that had the number pasted in unescaped. The form's dialogs go to
// answer(), which leaves what it saw in the members below for the test to check.
class EspeciallyFormTest : public DocbaseTest {
protected:
    void SetUp() override
    {
        DocbaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        app.companyConfig.LogBookUse = 1;
        insert("KXCreditNote", {{{"DocNo", "CN'1"}, {"DocDate", QDate(2024, 3, 4)}},
                                {{"DocNo", "CN-OLD"}, {"DocDate", QDate(2024, 3, 1)}, {"IsCancel", 1}}});
        insert("KXOutputTax", {{{"DocNo", "CN'1"}, {"SaveFrom", 5}, {"Source", 7}, {"TaxNo", "T1"}}});
        // The cast to a reference throws if the form runs any other kind of dialog, so a wrong
        // dialog cannot pass as an unanswered one.
        form.SetDialogRunner([this](QDialog& dialog) { return answer(dynamic_cast<CDlgDocumentMark&>(dialog)); });
    }

    // Opens the dialog, chooses each answer in turn and presses OK after each; a dialog
    // still open afterwards is left with its cancel button.
    int answer(CDlgDocumentMark& dialog)
    {
        // Shown without exec(), so no event loop waits for a user and the script can press OK by
        // calling OnOK directly.
        dialog.show();
        shownNumber = dialog.NumberEdit->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().contains("_DOC_WARNING"))
                warning = label->text();
        ++dialogs;
        for (const QString& word : answers) {
            // findText gives -1 for a word the list does not hold, which leaves nothing selected.
            // A misspelt answer therefore acts like no choice at all.
            dialog.AnswerCombo->setCurrentIndex(dialog.AnswerCombo->findText(word));
            dialog.OnOK();
        }
        // Read before reject(), which hides the dialog and would make this false every time.
        leftOpen = dialog.isVisible();
        if (leftOpen)
            dialog.reject();
        return dialog.result();
    }

    QString header(const char* docNo)
    {
        // The columns come back joined by "|", with an empty code as nothing: "0||0|" is neither
        // cancelled nor confirmed, and "1|U1|0|" is cancelled by U1.
        const QStringList found =
            rows("SELECT IsCancel, CancelCode, IsConfirm, ConfirmCode FROM KXCreditNote WHERE DocNo = ?", {docNo});
        // A document that is not found gives an empty string, so the comparison in the test fails
        // instead of the index running out of range.
        return found.value(0);
    }
    QStringList taxCancelMarks() { return rows("SELECT IsCancel FROM KXOutputTax WHERE DocNo = ?", {"CN'1"}); }
    QStringList logRows() { return rows("SELECT WorkType, UserID FROM KXUserLogBook"); }

    CancellingForm form;
    QStringList answers;
    QString shownNumber;
    QString warning;  // as the dialog last showed it
    int dialogs = 0;
    bool leftOpen = false;
};

// The first two cases are turned away before a dialog opens, so they expect a message and no
// dialog. The others reach the dialog and end without a message. CN9 has no row that could be
// found cancelled, so it is only turned down after Yes.
TEST_P(EspeciallyFormTest, CancelNeedsTheRightAnUncancelledDocumentAndYes)
{
    struct Case {
        const char* name;
        int option14;
        const char* docNo;
        QStringList answers;
        QStringList messages;
        int dialogs;
    };
    const Case cases[] = {
        {"no right", 0, "CN'1", {"DOC_MARK_YES"}, {"MSG_DOC_NO_AUTHORITY"}, 0},
        {"already cancelled", 1, "CN-OLD", {"DOC_MARK_YES"}, {"MSG_CANNOT_CANCEL"}, 0},
        {"nothing chosen", 1, "CN'1", {}, {}, 1},
        {"no", 1, "CN'1", {"DOC_MARK_NO"}, {}, 1},
        {"a number the table does not hold", 1, "CN9", {"DOC_MARK_YES"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The option is counted from one and the array from zero, so option 14 sits at index 13.
        app.UserOptionFlags[13] = c.option14;
        answers = c.answers;
        shown.clear();
        dialogs = 0;
        EXPECT_FALSE(form.CancelDocument("KXCreditNote", c.docNo));
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(dialogs, c.dialogs);
        // Looks at CN'1 even when the case names another document, which also catches a write that
        // lands on the wrong row.
        EXPECT_EQ(header("CN'1"), "0||0|");
        EXPECT_TRUE(form.afterCancel.isEmpty());
        EXPECT_EQ(form.clears, 0);
    }
    // Still holds the value from the last case: Yes for a number without a row does not close the
    // dialog.
    EXPECT_TRUE(leftOpen);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_P(EspeciallyFormTest, YesCancelsTheDocumentWithItsRowsAndClearsTheForm)
{
    // Set to values that clearing must change (NewRecord, TaxLines) and values it must keep
    // (GLFormatCode, ManualGL), so both halves of the clear can be seen afterwards.
    form.NewRecord = false;
    form.TaxLines = {{"T1", "2024-03-04", "", 7, 100, 7, "", 0, 3}};
    form.GLFormatCode = "CN";
    form.ManualGL = 1;
    // Both answers are given in one dialog, so a No followed by OK must not prevent a later Yes
    // from cancelling.
    answers = {"DOC_MARK_NO", "DOC_MARK_YES"};
    EXPECT_TRUE(form.CancelDocument("KXCreditNote", "CN'1"));
    EXPECT_EQ(shownNumber, "CN'1");
    EXPECT_EQ(warning, "CANCEL_DOC_WARNING DOC_MARK_YES");  // names the word that cancels
    EXPECT_EQ(form.afterCancel, QStringList{"CN'1"});
    EXPECT_EQ(shown, QStringList{"MSG_DOC_MARK_COMPLETE"});
    EXPECT_EQ(header("CN'1"), "1|U1|0|");
    CZRowset stamp(&db());
    ASSERT_TRUE(stamp.Open("SELECT CancelDateTime FROM KXCreditNote WHERE DocNo = ?", {"CN'1"}));
    EXPECT_EQ(stamp.dateTimeValue("CancelDateTime"), kNow);
    EXPECT_EQ(taxCancelMarks(), QStringList{"1"});
    // One log row for one cancel, with work type 3 and the same user that CancelCode holds.
    EXPECT_EQ(logRows(), QStringList{"3|U1"});
    EXPECT_EQ(form.clears, 1);
    EXPECT_TRUE(form.TaxLines.empty());
    EXPECT_TRUE(form.NewRecord);
    EXPECT_EQ(form.GLFormatCode, "CN");
    EXPECT_EQ(form.ManualGL, 1);
}

// Each write of a cancel refused in turn: nothing is kept, the message names the
// failure, and the dialog stays open.
TEST_P(EspeciallyFormTest, ARefusedWriteUndoesTheWholeCancel)
{
    // The three tables a cancel writes. Refusing them one at a time stops it at different depths,
    // so an early commit would show as a mark left behind by one of the other writes.
    const std::pair<const char*, const char*> writes[] = {
        {"KXCreditNote", "UPDATE"}, {"KXOutputTax", "UPDATE"}, {"KXUserLogBook", "INSERT"}};
    answers = {"DOC_MARK_YES"};
    for (const auto& [table, event] : writes) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(testdb::RefuseWrites(db(), table, event));
        shown.clear();
        EXPECT_FALSE(form.CancelDocument("KXCreditNote", "CN'1"));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("MSG_DOC_MARK_FAILED\n")) << shown[0].toStdString();
        // Longer than the fixed text and its line break, so some reason must follow them.
        EXPECT_GT(shown[0].size(), QString("MSG_DOC_MARK_FAILED\n").size());
        EXPECT_TRUE(leftOpen);
        EXPECT_EQ(header("CN'1"), "0||0|");
        EXPECT_EQ(taxCancelMarks(), QStringList{"0"});
        EXPECT_TRUE(logRows().isEmpty());
        EXPECT_EQ(form.clears, 0);
        // Lifted before the next pass; otherwise that pass could fail because of this table and
        // prove nothing about its own.
        ASSERT_TRUE(testdb::AllowWrites(db(), table, event));
    }
    // Once the writes go through, the same cancel succeeds.
    EXPECT_TRUE(form.CancelDocument("KXCreditNote", "CN'1"));
    EXPECT_EQ(header("CN'1"), "1|U1|0|");
}

TEST_P(EspeciallyFormTest, ConfirmNeedsTheRightAndYes)
{
    // Confirming hangs on the flag at index 7, not on the one at 13 that governs cancelling.
    app.UserOptionFlags[7] = 0;
    answers = {"DOC_MARK_YES"};
    EXPECT_FALSE(form.ConfirmDocument("KXCreditNote", "CN'1", "DocNo"));
    EXPECT_EQ(shown, QStringList{"MSG_DOC_NO_AUTHORITY"});
    EXPECT_EQ(dialogs, 0);

    app.UserOptionFlags[7] = 1;
    shown.clear();
    answers = {"DOC_MARK_NO"};
    EXPECT_FALSE(form.ConfirmDocument("KXCreditNote", "CN'1", "DocNo"));
    EXPECT_EQ(header("CN'1"), "0||0|");

    answers = {"DOC_MARK_YES"};
    EXPECT_TRUE(form.ConfirmDocument("KXCreditNote", "CN'1", "DocNo"));
    EXPECT_EQ(warning, "CONFIRM_DOC_WARNING DOC_MARK_YES");  // names the word that confirms
    EXPECT_EQ(shown, QStringList{"MSG_DOC_MARK_COMPLETE"});
    EXPECT_EQ(header("CN'1"), "0||1|U1");
    // The neighbouring document is unchanged, so the update was limited to the key it was given.
    EXPECT_EQ(header("CN-OLD"), "1||0|");
    EXPECT_EQ(form.clears, 0);  // the form is not reloaded

    // A key column the table does not have is refused, not written into the statement.
    shown.clear();
    // A column name cannot be bound as a parameter the way a value can. Placed in the condition as
    // it stands, this text would compare DocNo with itself and so hold for every document with a
    // number.
    EXPECT_FALSE(form.ConfirmDocument("KXCreditNote", "CN'1", "DocNo = DocNo OR 1"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("MSG_DOC_MARK_FAILED"));
}

TEST_P(EspeciallyFormTest, CancelDialogAloneMarksTheHeaderAndEndsWithEleven)
{
    CDlgCancelDoc dialog;
    dialog.Table = "KXCreditNote";
    dialog.DocNo = "CN'1";
    answers = {"DOC_MARK_YES"};
    EXPECT_EQ(answer(dialog), kCancelDocDone);
    EXPECT_EQ(header("CN'1"), "1|U1|0|");
    EXPECT_TRUE(logRows().isEmpty());  // the form's user log is the form's
}

TEST_P(EspeciallyFormTest, RightsAreTheFrameworksAndTheAdministratorHasAll)
{
    struct Case {
        const char* user;
        int menuId;
        int skip;
        bool granted;
    };
    // The administrator is known by name in either letter case, yet a menu id of -1 or a skip of 1
    // leaves even SA without rights. U1 is refused for the same menu that SA is granted.
    const Case cases[] = {{"SA", 10116, 0, true},
                          {"sa", 10116, 0, true},
                          {"U1", 10116, 0, false},
                          {"SA", -1, 0, false},
                          {"SA", 10116, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.menuId) + " " + std::to_string(c.skip));
        app.UserCode = c.user;
        // A new form for each case, made after the user is set, so rights from the previous case
        // cannot carry over.
        CMyEspeciallyFormView rightsForm;
        rightsForm.LoadFormRights(c.menuId, c.skip);
        EXPECT_EQ(rightsForm.userCode(), c.user);
        EXPECT_EQ(rightsForm.canInsert(), c.granted);
        EXPECT_EQ(rightsForm.canEdit(), c.granted);
        EXPECT_EQ(rightsForm.canDelete(), c.granted);
    }
}

TEST_P(EspeciallyFormTest, StatusBadgeIsTheFrameworksAndPaintsItsColours)
{
    form.resize(400, 300);
    form.OnInitialUpdate();
    CColorLabel* badge = form.statusLabel();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isHidden());

    form.ShowDocStatus(1, 1, 0);  // cancelled comes first
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), "CC");
    // COLORREF keeps red in its lowest byte, so 0x0000FF is red where the usual RRGGBB reading
    // would give blue. The sample is taken two pixels down at mid-width, to meet the fill and not
    // the frame or the text.
    const QImage image = badge->grab().toImage();
    // COLORREF 0x0000FF: red.
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));

    // With the second argument 0 the document is not cancelled and the third decides: 0 gives
    // "0.00", 5 gives "CF".
    form.ShowDocStatus(1, 0, 0);
    EXPECT_EQ(badge->text(), "0.00");
    form.ShowDocStatus(1, 0, 5);
    EXPECT_EQ(badge->text(), "CF");
    // A repaint keeps the document's marks; a cleared form is a new document.
    form.UpdateDocStatus();
    EXPECT_EQ(badge->text(), "CF");
    form.OnClearData();
    form.UpdateDocStatus();
    EXPECT_EQ(badge->text(), "N");
    EXPECT_EQ(badge->backgroundColor(), QColor(255, 255, 255));
}

TEST_P(EspeciallyFormTest, SetTaxLineKeepsTheFirstRowInStepWithTheHeader)
{
    CDocumentDetail doc(&db());
    // A missing tax number, or a missing date in the next call, adds no row at all.
    doc.SetTaxLine("", "2024-03-04", 7, 100, 0, 7, "desc", "G");
    doc.SetTaxLine("T1", "", 7, 100, 0, 7, "desc", "G");
    EXPECT_TRUE(doc.TaxLines.empty());

    // The call takes the except amount before the tax (1, then 7), while a row in TaxLines holds
    // the tax first. Swapping them would still compile. The new row gets RowOrder -1, having no
    // stored order yet.
    doc.SetTaxLine("T'1", "2024-03-04", 7, 100, 1, 7, "คืนสินค้า", "G");
    ASSERT_EQ(doc.TaxLines.size(), 1u);
    EXPECT_EQ(doc.TaxLines[0].RowOrder, -1);
    EXPECT_EQ(doc.TaxLines[0].ShortTaxDesc, "คืนสินค้า");
    EXPECT_EQ(doc.TaxLines[0].ExceptTaxAmount, 1);

    doc.TaxLines = {{"A", "2024-01-01", "own", 0, 0, 0, "", 0, 4},
                    {"B", "2024-01-01", "", 0, 0, 0, "", 0, 5},
                    {"C", "2024-01-01", "", 0, 0, 0, "", 0, 6}};
    // The first row takes the new number and the tax of 14, which is 7% of 200. It keeps its own
    // description because that was not empty, and its RowOrder 4, so it remains the same row. B
    // and C are left alone.
    doc.SetTaxLine("T2", "2024-03-05", 7, 200, 0, 14, "new", "G2");
    EXPECT_EQ(doc.TaxLines[0].TaxNo, "T2");
    EXPECT_EQ(doc.TaxLines[0].ShortTaxDesc, "own");
    EXPECT_EQ(doc.TaxLines[0].TaxAmount, 14);
    EXPECT_EQ(doc.TaxLines[0].RowOrder, 4);
    EXPECT_EQ(doc.TaxLines[1].TaxNo, "B");
    EXPECT_EQ(doc.TaxLines[2].TaxNo, "C");
}

TEST_P(EspeciallyFormTest, PostGLRunsTheEnginesIndexOrTheHandKeyedLines)
{
    form.GLFormatCode = "CN";
    form.GLLines = {{"1100", "", "", "", "", 40, 0, -1}, {"4100", "", "", "", "", 0, 40, -1}};
    form.GLEngine.VoucherDocNo = "CN'1";
    form.GLEngine.DocNo = "CN'1";
    form.GLEngine.DocDate = QDate(2024, 3, 4);
    form.GLEngine.Source = 7;
    form.GLEngine.SetStartMaxLooks(1);
    // ManualGL is still 0 here, so the lines in GLLines are not used. For these indexes PostGL
    // reports success and writes neither a voucher nor its lines.
    for (int index : {28, 29, 30, 31, 32, 33, -1, 35}) {
        SCOPED_TRACE(index);
        form.GLEngine.GLDocType = index;
        EXPECT_TRUE(form.PostGL());
        EXPECT_TRUE(rows("SELECT DocNo FROM KXTrans").isEmpty());
        EXPECT_TRUE(rows("SELECT DocNo FROM KXTransSub").isEmpty());
    }
    // Keyed by hand: the lines go in whatever the index names.
    form.ManualGL = 1;
    form.GLEngine.GLDocType = 7;
    ASSERT_TRUE(form.PostGL()) << form.LastError.toStdString();
    // The voucher amount is one side of the entry: 40 debit against 40 credit gives 40.00, not 80.
    EXPECT_EQ(rows("SELECT DocNo, BookCode, Source, Amount, MyDescription FROM KXTrans"),
              QStringList{"CN'1|JV|7|40.00|POS"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXTransSub WHERE IsManualKey = 1"), QStringList{"2"});
}

// Runs the tests above once per engine. The engine name becomes part of the test name, where
// googletest accepts only letters, digits and underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Engines, EspeciallyFormTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
}  // namespace docbase_test
