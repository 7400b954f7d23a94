/*
 * Checks what the base windows do for the forms built on them: translating captions, composing the
 * title, answering the help key, recalling texts, printing and showing messages by key. Each test
 * first builds a FormTestApp, which supplies the held keys and prepared answers and records the
 * messages shown. Where a command would open help or a dialog, the test installs a function of its
 * own that notes the call. That function refers to locals of the test, so it is taken out again
 * before the test ends.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "ar_group_test_form.h"
#include "form_test_app.h"
#include "framework/core/form_help.h"
#include "framework/core/message_keys.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/form_print_host.h"
#include "framework/forms/my_base_dialog.h"
#include "framework/forms/my_base_form_view.h"

namespace {

// A window of each kind with the same four controls: a known key, a key without text, a
// caption without "$" and an edit box whose text holds "$".
template <typename Window>
struct Captioned {
    Captioned()
    {
        for (const char* caption : {"code$Code", "EXPORT$Export", "plain text"})
            labels << new QLabel(QString::fromUtf8(caption), &window);
        // This text has the form of a caption, to show which windows also translate what stands in
        // an edit box.
        edit = new QLineEdit(QStringLiteral("CODE$typed"), &window);
    }
    QStringList texts() const
    {
        QStringList all;
        for (QLabel* label : labels)
            all << label->text();
        return all << edit->text();
    }
    // The window is the Qt parent of the labels and the edit box and deletes them, so the pointers
    // below must not be deleted by hand.
    Window window;
    QList<QLabel*> labels;
    QLineEdit* edit;
};

// Which held keys show the bare keys, and what a key without text becomes, differ by kind.
TEST(Captions, EachKindOfWindowTranslatesByItsOwnRule)
{
    FormTestApp test;
    // A translated key gets a colon. The caption is written "code" in small letters, so finding
    // this text also shows that the case of a key does not matter.
    const QString code = TestText("CODE") + ":";
    struct Case {
        const char* what;
        Qt::KeyboardModifiers held;
        // What texts() returns for each kind of window: the known key, the key without text, the
        // plain caption, then the edit box.
        QStringList form, simpleForm, dialog;
    };
    // The database form shows bare keys only while Shift and Ctrl are both held; for the simple
    // form and the dialog Ctrl is enough. A key without text falls back to the words after "$" in
    // the database form, but leaves the caption empty in the other two. Only the simple form
    // leaves the edit box alone.
    const Case cases[] = {
        {"no key held",
         Qt::NoModifier,
         {code, "Export", "plain text", code},
         {code, "", "plain text", "CODE$typed"},
         {code, "", "plain text", code}},
        {"Ctrl",
         Qt::ControlModifier,
         {code, "Export", "plain text", code},
         {"CODE", "EXPORT", "plain text", "CODE$typed"},
         {"CODE", "EXPORT", "plain text", "CODE"}},
        {"Shift and Ctrl",
         Qt::ShiftModifier | Qt::ControlModifier,
         {"CODE", "EXPORT", "plain text", "CODE"},
         {"CODE", "EXPORT", "plain text", "CODE$typed"},
         {"CODE", "EXPORT", "plain text", "CODE"}},
        {"Shift",
         Qt::ShiftModifier,
         {code, "Export", "plain text", code},
         {code, "", "plain text", "CODE$typed"},
         {code, "", "plain text", code}},
    };
    for (const Case& c : cases) {
        // The keys must be held before the windows open, because the captions are translated by
        // the time they are shown.
        test.HoldKeys(c.held);
        Captioned<CMyBaseDBFormView> form;
        Captioned<CMyBaseFormView> simpleForm;
        Captioned<CMyBaseDialog> dialog;
        form.window.show();
        simpleForm.window.show();
        dialog.window.show();
        EXPECT_EQ(form.texts(), c.form) << c.what;
        EXPECT_EQ(simpleForm.texts(), c.simpleForm) << c.what;
        EXPECT_EQ(dialog.texts(), c.dialog) << c.what;
    }
}

TEST(Captions, NoColonForABangKeyAndTheFrameNamesFormCompanyAndUser)
{
    FormTestApp test;
    test.app.companyConfig.CompanyName = "Shop Ltd";
    ASSERT_TRUE(test.LogOn("ANN"));
    // Before a company is connected no name stands there, not even the one last loaded.
    {
        CArGroupTestForm unconnected;
        unconnected.show();
        EXPECT_EQ(unconnected.windowTitle(), "Customer groups :  : ANN");
    }
    // An SQLite database in memory is enough, since the title needs a connection but no tables.
    ConnectionSpec memory;
    memory.fileOrHost = QStringLiteral(":memory:");
    ASSERT_TRUE(test.app.MainDataSource.Connect(memory));
    CArGroupTestForm form;
    form.show();
    EXPECT_EQ(form.nameLabel->text(), TestText("NAME"));
    EXPECT_EQ(form.windowTitle(), "Customer groups : Shop Ltd : ANN");
    EXPECT_EQ(form.font().weight(), QFont::Normal);
    EXPECT_EQ(form.codeLabel->font().weight(), QFont::Normal);

    // A company whose data was never entered says so, where another company's name would be.
    test.app.companyConfig.CompanyName.clear();
    CArGroupTestForm newCompanyForm;
    newCompanyForm.show();
    EXPECT_EQ(newCompanyForm.windowTitle(), "Customer groups : [COMPANY_DATA_MISSING] : ANN");
}

// F1 opens the help of a database form (the editor while Ctrl is held); a simple form
// and a dialog without a help key swallow F1 and F7 alike.
TEST(FormKeys, F1OpensHelpOfAKeyAndIsSwallowedWithout)
{
    FormTestApp test;
    QStringList opened;
    SetHelpOpener([&](const QString& key, bool editor) { opened << key + (editor ? " edit" : " view"); });
    CArGroupTestForm form;
    form.show();
    QTest::keyClick(form.code, Qt::Key_F1);
    test.HoldKeys(Qt::ControlModifier);
    QTest::keyClick(form.code, Qt::Key_F1);
    // A help key of blanks counts as none, so the third F1 adds nothing to the list.
    form.HelpKey = "   ";
    QTest::keyClick(form.code, Qt::Key_F1);
    EXPECT_EQ(opened, (QStringList{"ArGroupHlp view", "ArGroupHlp edit"}));

    CMyBaseFormView simpleForm;
    CMyBaseDialog dialog;
    for (QWidget* window : {static_cast<QWidget*>(&simpleForm), static_cast<QWidget*>(&dialog)}) {
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F7}) {
            // The event is sent directly so that its state can be read afterwards. QWidget's own
            // handler ignores such a key, so an accepted event means that the window itself took
            // it.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &press);
            EXPECT_TRUE(press.isAccepted());
        }
    }
    EXPECT_EQ(opened.size(), 2);
    SetHelpOpener({});
}

// Remembered texts come back in turn, each replacing the one put in before it.
TEST(RecallText, CyclesThroughTheRememberedTextsInPlace)
{
    FormTestApp test;
    CArGroupTestForm form;
    form.show();
    form.RecallText();  // nothing remembered: nothing happens
    EXPECT_EQ(form.code->text(), "");

    form.code->setFocus();
    for (const char* text : {"first", "second"}) {
        form.code->setText(text);
        form.onCommand(kCmdStoreRecallText);
    }
    // The cursor stands behind "A-", where the recalled text goes in, so what was typed before it
    // must stay.
    form.code->setText("A-");
    form.code->setCursorPosition(2);
    QStringList seen;
    for (int press = 0; press < 3; ++press) {
        form.onCommand(kCmdRecallText);
        seen << form.code->text();
    }
    // The oldest text comes first, and after the last one the round starts again.
    EXPECT_EQ(seen, (QStringList{"A-first", "A-second", "A-first"}));
    // The recalled part is left selected, so typing would replace it too.
    EXPECT_EQ(form.code->selectedText(), "first");
}

}  // namespace

namespace {

// The print command says why it cannot print, or opens the Select Form dialog on the
// document the form shows.
class PrintableTestForm : public CArGroupTestForm {
public:
    // A fixed document number, whatever the edit box holds, so that the dialog can be seen to
    // start from this answer.
    int GetPrepareFormData(QString& keyField, QString& docNo) override
    {
        keyField = QStringLiteral("KXARGroup.Code");
        docNo = QStringLiteral("G01");
        return 1;
    }
};

TEST(PrintCommand, SaysWhyItCannotPrintOrAsksForTheForm)
{
    FormTestApp test;
    QStringList dialogs;
    // Stands in for the dialog: it notes the forms offered and the document to start from, then
    // answers as if the user had closed it.
    SetSelectFormRunner([&dialogs](CDlgSelectForm& dialog) {
        dialogs << dialog.Data.forms.join(',') + " " + dialog.Data.from;
        return int(kPrintChoiceClosed);
    });
    struct Case {
        bool printable;
        int printOption;
        QStringList forms;
        QStringList says;
        QStringList dialogs;
    };
    // A form that is not printable and a user without the print option get the same message. A
    // missing form file is reported only when both are in order, and the dialog opens only in the
    // last case.
    const Case cases[] = {
        {false, 1, {"a.kfm"}, {TestText(kMsgNoFormRight)}, {}},
        {true, 0, {"a.kfm"}, {TestText(kMsgNoFormRight)}, {}},
        {true, 1, {}, {TestText(kMsgNoPrintForm)}, {}},
        {true, 1, {"a.kfm", "b.kfm"}, {}, {"a.kfm,b.kfm G01"}},
    };
    for (const Case& c : cases) {
        test.shown.clear();
        dialogs.clear();
        test.app.UserOptionFlags[6] = c.printOption;
        PrintableTestForm form;
        form.Printable = c.printable;
        form.FormFiles = c.forms;
        form.NewRecord = false;
        // The command is enabled even when no form file exists; that is found out only when it
        // runs. It is also sent while disabled, to show that it refuses by itself.
        EXPECT_EQ(form.IsCommandEnabled(kCmdPrint), c.printable && c.printOption == 1);
        form.onCommand(kCmdPrint);
        EXPECT_EQ(test.shown, c.says);
        EXPECT_EQ(dialogs, c.dialogs);
    }
    SetSelectFormRunner({});
}

}  // namespace

namespace {

TEST(MessageKeys, ShowTheTextOfTheKeyWithItsArgumentsAndAnswerTheQuestion)
{
    FormTestApp test;
    test.app.texts.Clear();
    test.app.LocalDatabase.Execute(
        "INSERT INTO myresource (keycode, thaires, engres, menuid)"
        " VALUES ('MSG_TEST_COUNT', 'ลบ %1 จาก %2', 'Delete %1 of %2', 0)");
    // The 1 selects the English texts, as the expected messages show. The table is read again
    // because the row was added after the texts were cleared.
    test.app.texts.Load(test.app.LocalDatabase, 1);
    ShowMessageByKey("msg_test_count", {"2", "5"});
    // The answers are used up in order, one for each question: yes, then no.
    test.Answer({true, false});
    EXPECT_TRUE(AskByKey("MSG_TEST_COUNT", {"1", "3"}));
    EXPECT_FALSE(AskByKey("MSG_TEST_COUNT", {"1", "3"}));
    EXPECT_EQ(test.shown, (QStringList{"Delete 2 of 5", "Delete 1 of 3", "Delete 1 of 3"}));
}

}  // namespace
