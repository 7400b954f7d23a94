// The goods-return form's keys and key menu, and its two detail dialogs: what each key
// opens, what it leaves alone on a form without a number, and what the dialogs give back.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include "backoffice/screens/dlg_return_doc_detail.h"
#include "backoffice/screens/dlg_return_line_detail.h"
#include "platform/ui/browse_list.h"
#include "credit_note_fixture.h"

namespace {

class CreditNoteKeysTest : public CreditNoteTest {
protected:
    // Shows a stored sample note on the form.
    QString showSampleNote(CTransFrmCreditNote& form)
    {
        const QString docNo = firstValue("SELECT MIN(DocNo) FROM KXCreditNote WHERE IsPos = 1");
        EXPECT_EQ(form.OpenFormRecords("DocNo = ?", {docNo}), 1);
        EXPECT_TRUE(form.LoadCurrentRecord());
        return docNo;
    }
};

TEST_P(CreditNoteKeysTest, KeysOpenTheirDialogsAndF5NeedsANumber)
{
    app->UserOptionFlags[7] = 1;   // may confirm
    app->UserOptionFlags[13] = 1;  // may cancel
    auto form = openNoteForm();
    form->DocNoField()->SetData(QString());
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier})
        QTest::keyClick(form.get(), Qt::Key_F5, modifiers);
    QTest::keyClick(form.get(), Qt::Key_F6);
    QTest::keyClick(form.get(), Qt::Key_PageUp);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(" ").toStdString();

    showSampleNote(*form);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* dialog;
    };
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, "CDlgGLJournal"},     {Qt::Key_F5, Qt::NoModifier, "CDlgReturnDocDetail"},
        {Qt::Key_F5, Qt::ShiftModifier, "CDlgConfirmDoc"}, {Qt::Key_F5, Qt::ControlModifier, "CDlgCancelDoc"},
        {Qt::Key_F7, Qt::NoModifier, "CDlgRefundPayment"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        QTest::keyClick(form.get(), c.key, c.modifiers);
        EXPECT_EQ(dialogs, QStringList{c.dialog}) << c.dialog;
    }
    // Every dialog was cancelled: the note stands as it was.
    EXPECT_EQ(firstValue("SELECT COALESCE(IsCancel, 0) + COALESCE(IsConfirm, 0) FROM KXCreditNote WHERE DocNo = ?",
                         {form->Note().DocNo}),
              "0");
}

// Choosing the kind of bill leaves the cursor in the bill field and opens no list, so a
// click or a number meant for the field cannot pick a row; the list opens on F2 there.
TEST_P(CreditNoteKeysTest, ChoosingTheSourceLeavesTheCursorInTheBillField)
{
    int listsOpened = 0;
    CExZList::SetChooser([&listsOpened](const CExZList&) {
        ++listsOpened;
        return -1;
    });
    auto form = openNoteForm();
    QApplication::setActiveWindow(form.get());
    form->SourceKindField()->SetComboData(1, kComboByPosition);
    emit form->SourceKindField()->choiceChanged();
    QApplication::processEvents();
    EXPECT_EQ(listsOpened, 0);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused == form->SourceNoField() || form->SourceNoField()->isAncestorOf(focused));

    QTest::keyClick(focused, Qt::Key_F2);
    EXPECT_EQ(listsOpened, 1);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(" ").toStdString();  // F2 here is the bill list, not GL lines
    CExZList::SetChooser({});
}

TEST_P(CreditNoteKeysTest, TheKeyMenuRunsWhatItLists)
{
    auto form = openNoteForm();
    showSampleNote(*form);
    form->onCommand(kCmdRecKey);
    QMenu* menu = form->KeyMenu();
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    QStringList texts;
    for (QAction* action : actions)
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"F2_GL_LINES", "F4_PRINT_COUPON", "MESS_CREDITNOTE_03", "F7_PAYMENT_DETAIL"}));
    menu->hide();
    actions[0]->trigger();
    actions[2]->trigger();
    actions[3]->trigger();
    EXPECT_EQ(dialogs, (QStringList{"CDlgGLJournal", "CDlgReturnDocDetail", "CDlgRefundPayment"}));
    // The coupon is asked for only when the note has one.
    messages.clear();
    actions[1]->trigger();
    EXPECT_EQ(messages.contains("MSG_CONFIRM_PRINT_COUPON"), !form->Note().CouponCode.isEmpty());
}

TEST_P(CreditNoteKeysTest, PageDownAndCtrlEnterGoToTheLines)
{
    auto form = openNoteForm();
    showSampleNote(*form);
    ASSERT_GT(form->Grid()->GetRecordCount(), 0);
    form->Grid()->Select(kRetColAmount, 0);
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    EXPECT_EQ(form->Grid()->GetSelectedColumn(), kRetColItemCode);
    QTest::keyClick(form->AddressField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->Grid()->GetSelectedColumn(), kRetColQty);
    EXPECT_EQ(form->Grid()->GetSelectedRow(), 0);
    // The key went to the grid, not into the address.
    EXPECT_EQ(form->AddressField()->toPlainText(), form->Note().CustomerAddress);
}

TEST_P(CreditNoteKeysTest, DocumentDetailsKeepTheAllocationAndProjectAndLeaveTheDiscountField)
{
    const QString docNo = firstValue("SELECT MIN(DocNo) FROM KXCreditNote WHERE IsPos = 1");
    ASSERT_GE(app->MainDataSource.Execute("UPDATE KXCreditNote SET AllocateCode = 'AL1', ProjectCode = 'PJ1',"
                                          " DiscountAmount = 5 WHERE DocNo = ?",
                                          {docNo}),
              1);
    auto form = openNoteForm();
    showSampleNote(*form);
    const QString discountShown = form->DiscountField()->GetData();
    scripts["CDlgReturnDocDetail"] = [](QDialog& dialog) {
        auto& detail = static_cast<CDlgReturnDocDetail&>(dialog);
        detail.RemarkField()->setPlainText("คืนเพราะ 'ชำรุด'");
        detail.Field(10246)->SetData("3");
        detail.OnOK();
        return dialog.result();
    };
    QTest::keyClick(form.get(), Qt::Key_F5);
    ASSERT_EQ(dialogs, QStringList{"CDlgReturnDocDetail"});
    EXPECT_EQ(form->Note().AllocateCode, "AL1");
    EXPECT_EQ(form->Note().ProjectCode, "PJ1");
    EXPECT_EQ(form->Note().MyDescription, "คืนเพราะ 'ชำรุด'");
    EXPECT_DOUBLE_EQ(form->Note().DiscountAmount, 3);
    EXPECT_EQ(form->DiscountField()->GetData(), discountShown);

    // Cancel changes nothing.
    const CGoodsReturnNote before = form->Note();
    scripts["CDlgReturnDocDetail"] = [](QDialog& dialog) {
        static_cast<CDlgReturnDocDetail&>(dialog).RemarkField()->setPlainText("ไม่เอา");
        dialog.reject();
        return dialog.result();
    };
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(form->Note().MyDescription, before.MyDescription);
}

// A before-tax or discount of "1e308" (or anything else no amount can be, or more decimals
// than amounts keep) typed in the document details of a re-opened note is refused on its
// field: the dialog stays open and the note keeps its figures, so no voucher or saved row
// gets an impossible or silently rounded number.
TEST_P(CreditNoteKeysTest, DocumentDetailsRefuseFiguresNoAmountCanBe)
{
    auto form = openNoteForm();
    showSampleNote(*form);
    const CGoodsReturnNote before = form->Note();
    struct Case {
        int field;
        const char* typed;
        bool byKeys = false;  // typed into the edit, not shown by the program
    };
    const Case cases[] = {{10269, "1e308"},         {10246, "1e308"},        {10246, "inf"},
                          {10732, "nan"},           {10269, "100000000000000"}, {10269, "1.234", true},
                          {10269, "0.005", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        bool stillOpen = false;
        bool onTheField = false;
        bool canTakeFocus = false;
        scripts["CDlgReturnDocDetail"] = [&](QDialog& dialog) {
            auto& detail = static_cast<CDlgReturnDocDetail&>(dialog);
            CKMergeEdit* field = detail.Field(c.field);
            if (c.byKeys) {
                auto* line = field->findChild<QLineEdit*>();
                line->setFocus();
                line->clear();
                QTest::keyClicks(line, QString::fromLatin1(c.typed));
            } else {
                field->SetData(QString::fromLatin1(c.typed));
            }
            detail.OnOK();
            stillOpen = dialog.result() != QDialog::Accepted;
            QWidget* focus = dialog.focusWidget();
            onTheField = focus != nullptr && (focus == field || field->isAncestorOf(focus));
            canTakeFocus = field->isEnabled();
            dialog.reject();
            return dialog.result();
        };
        QTest::keyClick(form.get(), Qt::Key_F5);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(onTheField, canTakeFocus);
        EXPECT_EQ(messages, QStringList{AppText("MSG_FIELD_NUMBER_REFUSED")});
        EXPECT_EQ(form->Note().SumofBeforeTax, before.SumofBeforeTax);
        EXPECT_EQ(form->Note().DiscountAmount, before.DiscountAmount);
        EXPECT_EQ(form->Note().SumOfTotalTax, before.SumOfTotalTax);
    }
    // The note's own discount field: refused before the dialog opens.
    dialogs.clear();
    messages.clear();
    form->DiscountField()->SetData(QStringLiteral("1e308"));
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(messages, QStringList{AppText("MSG_FIELD_NUMBER_REFUSED")});
    EXPECT_EQ(form->Note().DiscountAmount, before.DiscountAmount);
}

TEST_P(CreditNoteKeysTest, LineDetailsNeedAShelfAndWarehouseAndGoBackToTheTillsOwn)
{
    auto form = openNoteForm();
    showSampleNote(*form);
    ASSERT_GT(form->Grid()->GetRecordCount(), 0);
    const QString shelf = firstValue("SELECT MIN(Code) FROM KXShelf");
    const QString warehouse = firstValue("SELECT MIN(Code) FROM KXWarehouse");
    ASSERT_NE(shelf, "?");
    bool stayedOpen = false;
    scripts["CDlgReturnLineDetail"] = [&stayedOpen](QDialog& dialog) {
        auto& detail = static_cast<CDlgReturnLineDetail&>(dialog);
        detail.DescriptionField()->SetData("กล่องบุบ");
        detail.OnOK();
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        if (stayedOpen)
            dialog.reject();
        return dialog.result();
    };
    // A till without a return shelf: the dialog refuses OK and the line keeps its values.
    app->posConfig.DefaultRetSH.clear();
    app->posConfig.DefaultRetWH = warehouse;
    const CGoodsReturnLine before = form->Note().Lines.at(0);
    form->Grid()->RequestRowCommand(0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages, QStringList{"MSG_RETURN_NO_SHELF_WH"});
    EXPECT_EQ(form->Note().Lines.at(0).MyDescription, before.MyDescription);

    // With the till's shelf and warehouse the line takes them and the description.
    form->Grid()->SetShadowData("ELSEWHERE", kRetHidWHCode, 0);
    app->posConfig.DefaultRetSH = shelf;
    form->Grid()->RequestRowCommand(0);
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(form->Note().Lines.at(0).WHCode, warehouse);
    EXPECT_EQ(form->Note().Lines.at(0).ShelfCode, shelf);
    EXPECT_EQ(form->Note().Lines.at(0).MyDescription, "กล่องบุบ");
    EXPECT_EQ(form->Grid()->GetShadowData(kRetHidWHCode, 0), warehouse);
    EXPECT_EQ(form->Grid()->GetShadowData(kRetHidShelfCode, 0), shelf);
    EXPECT_EQ(form->Note().Lines.at(0).Amount, before.Amount);

    // A row without an item code opens nothing.
    dialogs.clear();
    form->Grid()->SetData(QString(), kRetColItemCode, 0);
    form->Grid()->RequestRowCommand(0);
    EXPECT_TRUE(dialogs.isEmpty());
}

INSTANTIATE_SCREEN_TEST(CreditNoteKeysTest);

}  // namespace
