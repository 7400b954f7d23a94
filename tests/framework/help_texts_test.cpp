/*
 * Exercises the help texts from storage to screen: SaveHelpEntry and the editor dialog write rows
 * of TipsHelp, and LoadHelpPage, the viewer dialog and the tool tips read them back. The tests
 * work on the application's local database, so a FormTestApp is constructed before anything else.
 * Messages raised by the dialogs collect in its shown list, which lets a test check that a save
 * was silent or failed with a given code. Dialogs and windows get their help key and language
 * before show(), and their contents are checked afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QtTest/QTest>

#include "ar_group_test_form.h"
#include "form_test_app.h"
#include "framework/core/form_help.h"
#include "framework/core/help_texts.h"
#include "framework/forms/dlg_help_edit.h"
#include "framework/forms/dlg_help_view.h"
#include "framework/forms/help_dialogs.h"
#include "framework/forms/help_tips.h"
#include "framework/forms/my_base_dialog.h"
#include "framework/forms/my_base_form_view.h"
#include "platform/core/ui_services.h"

namespace {

// Reaches the database through the application object, so call it only after a FormTestApp has
// been constructed.
CZDataSource& local() { return App().LocalDatabase; }

// "id|title|description|title eng|description eng" of every row of the key, by id.
QStringList storedRows(const QString& key)
{
    QStringList all;
    CZRowset rows(&local());
    // COALESCE makes a NULL column read like an empty one, so the expected strings need not tell
    // them apart. The numeric order puts the general row, id -1, ahead of field rows such as 0 and
    // 1001. The key is bound because one test uses a key with an apostrophe.
    rows.Open(
        "SELECT ControlID, COALESCE(FieldName, '') AS a, COALESCE(Description, '') AS b,"
        " COALESCE(FieldName_eng, '') AS c, COALESCE(Description_eng, '') AS d"
        " FROM TipsHelp WHERE HelpKey = ? ORDER BY ControlID",
        {key});
    for (; !rows.IsEOF(); rows.FetchRow())
        all << QStringList{rows.GetFieldValue("ControlID"), rows.GetFieldValue("a"), rows.GetFieldValue("b"),
                           rows.GetFieldValue("c"), rows.GetFieldValue("d")}
                   .join('|');
    return all;
}

// The English texts are the given ones plus " (en)", so a mix-up of the two languages shows in a
// comparison: the title "Name" is stored beside "Name (en)".
HelpEntry entry(const QString& purpose, int id, const QString& title, const QString& description)
{
    return {purpose, purpose + " (en)", {id, title, description, title + " (en)", description + " (en)"}};
}

// Leaves the two purpose boxes alone. setEditText does not emit textActivated, so typing an id
// here is not the same as picking it from the list, which brings back stored texts. An empty
// description still gives " (en)" in the English box.
void fill(CDlgHelpEdit& dialog, const QString& id, const QString& title, const QString& description)
{
    dialog.controlIdBox()->setEditText(id);
    dialog.fieldNameEdit()->setText(title);
    dialog.fieldNameEngEdit()->setText(title + " (en)");
    dialog.descriptionEdit()->setPlainText(description);
    dialog.descriptionEngEdit()->setPlainText(description + " (en)");
}

// The editor replaces the general row and the one field row; the first field's row stays.
TEST(HelpEdit, SavingAFieldTwiceLeavesOneGeneralAndOneFieldRow)
{
    FormTestApp test;
    // A second key, to show that the saves under ArGroupHlp leave other keys' rows alone.
    ASSERT_TRUE(SaveHelpEntry(local(), "OtherHlp", entry("other", 1001, "kept", "kept"), nullptr));
    CDlgHelpEdit dialog;
    dialog.HelpKey = "ArGroupHlp";
    dialog.show();
    dialog.purposeEdit()->setPlainText("Groups of customers");
    dialog.purposeEngEdit()->setPlainText("Customer groups");
    fill(dialog, "1001", "first", "first text");
    QTest::keyClick(dialog.fieldNameEdit(), Qt::Key_Return);  // Enter saves and keeps the dialog open
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.fieldNameEdit()->text(), "");  // ready for the next field
    EXPECT_EQ(dialog.descriptionEdit()->toPlainText(), "");
    fill(dialog, "1001", "Code", "The group's code");
    // F11 has to save as well: the next fill() overwrites these boxes, so "Code" can reach the
    // table only through this key press.
    QTest::keyClick(&dialog, Qt::Key_F11);
    // An empty id is stored as control id 0.
    fill(dialog, "", "no id", "");
    ASSERT_TRUE(dialog.OnSave());

    // The purpose lives in the row with id -1 under the title SUBJECT, with no English title. It
    // was typed once and outlasts the three saves. Row 1001 holds the second texts only, because
    // saving an id again replaces its row.
    EXPECT_EQ(storedRows("ArGroupHlp"),
              (QStringList{"-1|SUBJECT|Groups of customers||Customer groups", "0|no id||no id (en)| (en)",
                           "1001|Code|The group's code|Code (en)|The group's code (en)"}));
    EXPECT_EQ(storedRows("OtherHlp").size(), 2);
    EXPECT_TRUE(test.shown.isEmpty());
}

// Texts go to the database as typed, quotes and all, and come back unchanged.
TEST(HelpEdit, TextsWithQuotesAreStoredAsTyped)
{
    FormTestApp test;
    // These characters mean something inside an SQL statement: quotes end a literal, -- starts a
    // comment and ? marks a bound value. The last text adds a percent sign and a backslash
    // followed by n, which must stay two characters.
    const QString texts[] = {"it's", "O'Brien's 'code'", "'); DELETE FROM TipsHelp; --", "100% \"sure\" ? \\n"};
    for (const QString& text : texts) {
        // Key and id are the same on each pass, so a save replaces the one before it; that is why
        // the page has a single field each time and two rows remain after four saves.
        ASSERT_TRUE(SaveHelpEntry(local(), "Q'Hlp", entry(text, 7, text, text), nullptr)) << text.toStdString();
        const HelpPage page = LoadHelpPage(local(), "Q'Hlp");
        EXPECT_EQ(page.purpose, text);
        ASSERT_EQ(page.fields.size(), 1);
        EXPECT_EQ(page.fields[0].fieldName, text);
        EXPECT_EQ(page.fields[0].descriptionEng, text + " (en)");
    }
    EXPECT_EQ(storedRows("Q'Hlp").size(), 2);
}

// A save that fails part-way keeps what was stored and what was typed; a bad id writes nothing.
TEST(HelpEdit, AFailedSaveKeepsTheStoredRowsAndTheTypedTexts)
{
    FormTestApp test;
    ASSERT_TRUE(SaveHelpEntry(local(), "ArGroupHlp", entry("purpose", 5, "Name", "The name"), nullptr));
    const QStringList before = storedRows("ArGroupHlp");
    CDlgHelpEdit dialog;
    dialog.HelpKey = "ArGroupHlp";
    dialog.show();
    struct Case {
        const char* id;
        const char* message;
    };
    // -1 is the general row's id: the field row then collides with it after both deletes ran.
    const Case cases[] = {{"-1", "[HELP_SAVE_FAILED]"}, {"12x", "[HELP_BAD_CONTROL_ID]"}};
    for (const Case& c : cases) {
        // The messages of the earlier pass must go, or the count of one below would include them.
        test.shown.clear();
        dialog.purposeEdit()->setPlainText("typed purpose");
        fill(dialog, c.id, "typed title", "typed text");
        EXPECT_FALSE(dialog.OnSave()) << c.id;
        ASSERT_EQ(test.shown.size(), 1) << c.id;
        EXPECT_TRUE(test.shown[0].startsWith(c.message)) << test.shown[0].toStdString();
        // In the "-1" case the deletes had already run, so equal rows here mean that the whole
        // save was rolled back, not merely stopped.
        EXPECT_EQ(storedRows("ArGroupHlp"), before) << c.id;
        EXPECT_EQ(dialog.fieldNameEdit()->text(), "typed title") << c.id;
        EXPECT_EQ(dialog.descriptionEdit()->toPlainText(), "typed text") << c.id;
        EXPECT_EQ(dialog.purposeEdit()->toPlainText(), "typed purpose") << c.id;
    }
}

// The editor opens with the stored purpose, so saving one more field does not wipe it, and
// a stored field id brings back that field's texts.
TEST(HelpEdit, OpensWithTheStoredHelp)
{
    FormTestApp test;
    ASSERT_TRUE(SaveHelpEntry(local(), "ArGroupHlp", entry("purpose", 5, "Name", "The name"), nullptr));
    CDlgHelpEdit dialog;
    // The key must be set before show(), because the stored purpose and the list of ids are
    // expected to be there once the dialog is visible.
    dialog.HelpKey = "ArGroupHlp";
    dialog.show();
    EXPECT_EQ(dialog.purposeEdit()->toPlainText(), "purpose");
    EXPECT_EQ(dialog.purposeEngEdit()->toPlainText(), "purpose (en)");
    // Only the field id 5 is offered; the general row is stored under the same key but is not in
    // the list.
    ASSERT_EQ(dialog.controlIdBox()->count(), 1);
    // Emits the signal that picking an entry would send, so the dialog loads the field's texts
    // without a real click.
    dialog.controlIdBox()->textActivated("5");
    EXPECT_EQ(dialog.fieldNameEdit()->text(), "Name");
    EXPECT_EQ(dialog.descriptionEngEdit()->toPlainText(), "The name (en)");

    fill(dialog, "6", "Code", "The code");
    ASSERT_TRUE(dialog.OnSave());
    // A negative id is accepted as long as it is not the general row's -1.
    fill(dialog, "-3", "Before", "");
    ASSERT_TRUE(dialog.OnSave());
    QStringList ids;
    for (int i = 0; i < dialog.controlIdBox()->count(); ++i)
        ids << dialog.controlIdBox()->itemText(i);
    // The list takes in newly saved ids and keeps them in numeric order, with -3 first. The box
    // still shows the id saved last, although a save empties the title and description.
    EXPECT_EQ(ids, (QStringList{"-3", "5", "6"}));
    EXPECT_EQ(dialog.controlIdBox()->currentText(), "-3");
    EXPECT_EQ(LoadHelpPage(local(), "ArGroupHlp").purpose, "purpose");
    EXPECT_EQ(LoadHelpPage(local(), "ArGroupHlp").fields.size(), 3);
}

// The viewer's page: the purpose, then each field, in the user's language, shown as typed;
// a key without help says so. It covers the right three quarters of the screen.
TEST(HelpView, ThePageShowsTheStoredHelp)
{
    FormTestApp test;
    // A fixed screen size makes the window position below independent of the machine running the
    // test.
    UiServices().screenGeometry = [] { return QRect(0, 0, 1024, 768); };
    // Field 5 is saved before field 3, yet the page must show 3 first: the fields follow their
    // ids, not the order of saving.
    ASSERT_TRUE(
        SaveHelpEntry(local(), "ArGroupHlp", entry("Groups <b>of</b> customers", 5, "Name", "It's the name"), nullptr));
    ASSERT_TRUE(
        SaveHelpEntry(local(), "ArGroupHlp", entry("Groups <b>of</b> customers", 3, "Code", "The code"), nullptr));
    struct Case {
        const char* key;
        int language;
        QStringList shows;
    };
    // The second key differs from the stored one in letter case only and must still find the help.
    // The purpose contains <b> tags, which toPlainText() would drop if the page had taken them as
    // markup, so finding them proves that they are shown literally.
    const Case cases[] = {
        {"ArGroupHlp", 0, {"Groups <b>of</b> customers", "Code", "The code", "Name", "It's the name"}},
        {"arGROUPhlp", 1, {"Groups <b>of</b> customers (en)", "Code (en)", "The code (en)", "It's the name (en)"}},
        {"NoSuchHlp", 0, {"[HELP_NOT_WRITTEN]"}},
    };
    for (const Case& c : cases) {
        test.app.LanguageIndex = c.language;
        CDlgHelpView view;
        view.HelpKey = c.key;
        view.show();
        const QString page = view.browser()->toPlainText();
        qsizetype at = 0;
        for (const QString& text : c.shows) {
            // Each search starts at the previous match, so the texts must appear in the listed
            // order. A miss gives -1, which fails the check because at is never below 0, and max()
            // then keeps the old position for the next text.
            const qsizetype found = page.indexOf(text, at);
            EXPECT_GE(found, at) << c.key << ": " << text.toStdString() << " in " << page.toStdString();
            at = std::max(found, at);
        }
        // The left edge is 1024 / 4 = 256. QRect built from two points includes both corners, so
        // the window is 1013 - 256 + 1 = 758 wide and 717 - 10 + 1 = 708 high.
        EXPECT_EQ(view.geometry(), QRect(QPoint(256, 10), QPoint(1013, 717))) << c.key;
    }
}

// F1 (the editor with Ctrl), and the Help command, open the help of the window's key on
// every kind of base window, through the program's dialog runner; an empty key opens nothing.
TEST(HelpCommand, EveryBaseWindowOpensItsHelpDialogs)
{
    FormTestApp test;
    ASSERT_TRUE(SaveHelpEntry(local(), "ArGroupHlp", entry("Groups of customers", 5, "Name", "The name"), nullptr));
    QStringList ran;
    // Stands in for the modal run of a dialog: it records what would have opened and returns at
    // once, so the test does not wait for a user. The viewer is shown first because its page is
    // read straight afterwards. The lambda refers to the local list ran.
    InstallHelpDialogs([&](QDialog& dialog) {
        if (auto* view = qobject_cast<CDlgHelpView*>(&dialog)) {
            view->show();
            const bool pageShown = view->browser()->toPlainText().contains("Groups of customers");
            ran << "view " + view->HelpKey + (pageShown ? " with its page" : " without its page");
        } else if (auto* editor = qobject_cast<CDlgHelpEdit*>(&dialog)) {
            ran << "edit " + editor->HelpKey;
        }
        return 0;
    });
    CArGroupTestForm form;
    CMyBaseFormView simpleForm;
    // The trailing blanks must not matter: the expected entry carries the bare key.
    simpleForm.HelpKey = "ArGroupHlp  ";
    CMyBaseDialog dialog;
    dialog.HelpKey = "ArGroupHlp";
    struct Case {
        const char* what;
        QWidget* window;
        Qt::KeyboardModifiers held;
        int command;  // 0: F1
    };
    const QString viewed = "view ArGroupHlp with its page";
    for (QWidget* window :
         {static_cast<QWidget*>(&form), static_cast<QWidget*>(&simpleForm), static_cast<QWidget*>(&dialog)})
        window->show();
    const Case cases[] = {
        {"form F1", &form, Qt::NoModifier, 0},
        {"form Ctrl+F1", &form, Qt::ControlModifier, 0},
        {"form Help", &form, Qt::NoModifier, kCmdRecHelp},
        {"simple form F1", &simpleForm, Qt::NoModifier, 0},
        {"simple form Ctrl+F1", &simpleForm, Qt::ControlModifier, 0},
        {"simple form Help", &simpleForm, Qt::NoModifier, kCmdRecHelp},
        {"dialog F1", &dialog, Qt::NoModifier, 0},
        {"dialog Ctrl+F1", &dialog, Qt::ControlModifier, 0},
    };
    // The held keys go both to the test application and into the key event. A command carries no
    // modifiers of its own, so the Help rows depend on HoldKeys alone. The dialog is tried with F1
    // only.
    for (const Case& c : cases) {
        ran.clear();
        test.HoldKeys(c.held);
        if (c.command)
            QMetaObject::invokeMethod(c.window, "onCommand", Q_ARG(int, c.command));
        else
            QTest::keyClick(c.window, Qt::Key_F1, c.held);
        EXPECT_EQ(ran, QStringList{c.held ? QString("edit ArGroupHlp") : viewed}) << c.what;
    }
    ran.clear();
    // A key of blanks counts as empty, in line with the trimming seen above.
    dialog.HelpKey = " ";
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_TRUE(ran.isEmpty());
    // The installed runner refers to ran, which ends with this test, so the opener is emptied
    // before returning.
    SetHelpOpener({});
}

// A control with an id takes the title and description stored for it as its tool tip, on
// every kind of base window.
TEST(HelpTips, ControlsTakeTheStoredHelpAsToolTips)
{
    FormTestApp test;
    ASSERT_TRUE(SaveHelpEntry(local(), "ArGroupHlp", entry("purpose", 1001, "Code", "The group's code"), nullptr));
    CArGroupTestForm form;
    SetControlId(form.code, 1001);
    SetControlId(form.name, 1002);  // nothing stored for it
    CMyBaseFormView simpleForm;
    simpleForm.HelpKey = "ArGroupHlp";
    auto* simpleEdit = new QLineEdit(&simpleForm);
    SetControlId(simpleEdit, 1001);
    CMyBaseDialog dialog;
    dialog.HelpKey = "ArGroupHlp";
    auto* dialogEdit = new QLineEdit(&dialog);
    SetControlId(dialogEdit, 1001);
    // The language is chosen before the windows are shown, as are the ids and keys, because the
    // tips are expected right after show().
    test.app.LanguageIndex = 1;
    form.show();
    simpleForm.show();
    dialog.show();
    // Title and description are joined by a line break, both in English for language index 1.
    const QString tip = "Code (en)\nThe group's code (en)";
    EXPECT_EQ(form.code->toolTip(), tip);
    EXPECT_EQ(form.name->toolTip(), "");
    EXPECT_EQ(simpleEdit->toolTip(), tip);
    EXPECT_EQ(dialogEdit->toolTip(), tip);
}

}  // namespace
