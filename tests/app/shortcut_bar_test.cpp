// The shortcut bar and the user's own entries: the stored rows as the bar shows them, a
// click running its command, the My Shortcut dialog's picking, naming and saving, and a
// save that fails keeping what was stored.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>

#include "app/dlg_my_shortcut.h"
#include "app/dlg_short_name.h"
#include "app/express_bar.h"
#include "app/local_config_db.h"
#include "app/local_database_fixture.h"
#include "app/main_frame.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_shortcuts.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/outbar/gfx_out_bar_ctrl.h"
#include "platform/ui/xp_list_box.h"
#include "support/shipped_texts.h"

namespace {

// Runs the shortcut storage, the bar and the naming dialogs against a local database built afresh
// in a temporary directory for each test. Entries go in through SaveUserShortcuts and come back
// either through LoadUserShortcuts or as items of the bar's second folder once it reloads.
// Commands are never carried out by the bar or the My Shortcut dialog themselves: both hand an id
// to a callback, which the tests record. The context must exist before anything calls local(),
// because the database belongs to it.
class ShortcutBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The recorder captures this fixture, so TearDown has to clear it before the fixture goes
        // away.
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        m_app = std::make_unique<CAppContext>();
        // Language 1 gives the English captions, such as "Express" and "Short Name", that the
        // tests compare with.
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        ASSERT_TRUE(BuildLocalDatabase(local(), m_dir.filePath("data"), m_dir.filePath("config")));
        m_app->UserCode = "SA";
    }

    void TearDown() override
    {
        // The context, and the database in it, goes before m_dir is destroyed and removes the
        // directory holding the files.
        m_app.reset();
        SetMessageRecorder({});
    }

    CZDataSource& local() { return m_app->LocalDatabase; }

    // Every insert of the user's row at ItemNo 1 fails from now on.
    void refuseSecondEntry()
    {
        // ItemNo counts from 0, so a one-entry save still passes and a two-entry save fails on its
        // second row. ABORT undoes only the refused statement in SQLite; rows changed earlier in
        // the same save come back only if the save rolls them back itself. The tests look for the
        // word "refused" in the error that reaches the caller.
        ASSERT_GE(local().Execute("CREATE TRIGGER refuse_second BEFORE INSERT ON UserShortcut "
                                  "WHEN NEW.ItemNo = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CAppContext> m_app;
    QStringList m_messages;
};

TEST_F(ShortcutBarTest, EntriesAreStoredWholePerUserAndSurviveApostrophes)
{
    const QList<CUserShortcut> mine = {{"Bob's till", kCmdFrontStoreSale}, {"", kCmdGoodsReturn}, {"Returns", 10116}};
    const QList<CUserShortcut> theirs = {{"Other", kCmdFullTaxInvoice}};
    QString error;
    ASSERT_TRUE(SaveUserShortcuts(local(), "SA", mine, &error)) << error.toStdString();
    ASSERT_TRUE(SaveUserShortcuts(local(), "CASHIER1", theirs, &error)) << error.toStdString();
    // An entry without a name is not kept; the others keep their places and names.
    EXPECT_EQ(LoadUserShortcuts(local(), "sa"), (QList<CUserShortcut>{mine[0], mine[2]}));
    CZRowset rows(&local());
    ASSERT_TRUE(rows.Open("SELECT ItemNo FROM UserShortcut WHERE UserCode = 'SA' ORDER BY ItemNo"));
    // Open already stands on the first row, so FetchRow is needed only to reach the second. ItemNo
    // is the entry's place in the saved list, not a running count: the nameless entry at 1 is
    // dropped and leaves 0 and 2.
    EXPECT_EQ(rows.GetFieldValueInt("ItemNo"), 0);
    rows.FetchRow();
    EXPECT_EQ(rows.GetFieldValueInt("ItemNo"), 2);

    // An empty list removes the user's rows and nobody else's.
    ASSERT_TRUE(SaveUserShortcuts(local(), "SA", {}, &error));
    EXPECT_TRUE(LoadUserShortcuts(local(), "SA").isEmpty());
    EXPECT_EQ(LoadUserShortcuts(local(), "CASHIER1"), theirs);
}

TEST_F(ShortcutBarTest, ASaveThatFailsKeepsTheStoredEntries)
{
    const QList<CUserShortcut> stored = {{"Sale", kCmdFrontStoreSale}};
    QString error;
    ASSERT_TRUE(SaveUserShortcuts(local(), "SA", stored, &error));
    refuseSecondEntry();
    // "Tax" would be ItemNo 0 and gets past the trigger, "Return" would be ItemNo 1 and is
    // refused. Finding "Sale" afterwards shows that neither half of the new list replaced the old
    // one.
    EXPECT_FALSE(SaveUserShortcuts(local(), "SA", {{"Tax", kCmdFullTaxInvoice}, {"Return", kCmdGoodsReturn}}, &error));
    EXPECT_TRUE(error.contains("refused")) << error.toStdString();
    EXPECT_EQ(LoadUserShortcuts(local(), "SA"), stored);
}

TEST_F(ShortcutBarTest, TheBarShowsBothFoldersAndAClickRunsTheEntrysCommand)
{
    QString error;
    ASSERT_TRUE(SaveUserShortcuts(local(), "SA",
                                  {{"One", kCmdFullTaxInvoice}, {"Two's", kCmdGoodsReturn}, {"Heading", 0}}, &error));
    QList<int> sent;
    CExpressBar bar([&](int id) { sent << id; });
    CGfxOutBarCtrl& out = *bar.outBar();
    bar.TranslateTexts(m_app->texts);

    ASSERT_EQ(out.GetFolderCount(), 2);
    EXPECT_EQ(out.GetSelFolder(), 0);
    EXPECT_EQ(out.GetFolderText(0), "Express");
    const int fixedCommands[] = {kCmdFrontStoreSale, kCmdFullTaxInvoice, kCmdGoodsReturn,
                                 kCmdCancelAbbreviatedTaxInvoices, kCmdCancelHeldBills};
    ASSERT_EQ(out.GetItemCount(0), 5);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(out.GetItemImage(0, index), index);
        // GetItemData takes no folder and answers for the selected one: here the main folder,
        // further down the user's own, which is why folder 1 must be selected before its commands
        // are compared.
        EXPECT_EQ(out.GetItemData(index), fixedCommands[index]);
    }
    EXPECT_EQ(out.GetItemText(0, 0), "Front-store Sale");
    EXPECT_EQ(out.GetItemCount(1), 1);  // My Shortcut alone until the user's rows are read

    bar.ReloadMyShortcuts();
    ASSERT_EQ(out.GetFolderCount(), 2);
    EXPECT_EQ(out.GetSelFolder(), 0);  // a log-on's reload leaves the main folder shown
    out.SetSelFolder(1);
    bar.ReloadMyShortcuts();
    EXPECT_EQ(out.GetSelFolder(), 1);  // and the user's own folder stays shown when it was
    EXPECT_EQ(out.GetFolderText(1), "My Shortcuts");
    EXPECT_EQ(out.GetFolderData(1), 1);
    const QStringList texts = {"My Shortcuts", "One", "Two's", "Heading"};
    const int images[] = {9, 8, 7, 8};
    const int commands[] = {kCmdMyShortcuts, kCmdFullTaxInvoice, kCmdGoodsReturn, 0};
    // My Shortcut itself comes first, then the three stored rows in their saved order.
    ASSERT_EQ(out.GetItemCount(1), 4);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(out.GetItemText(1, index), texts[index]);
        EXPECT_EQ(out.GetItemImage(1, index), images[index]);
        EXPECT_EQ(out.GetItemData(index), commands[index]);
    }
    // Reloading rebuilds rather than adds.
    bar.ReloadMyShortcuts();
    EXPECT_EQ(out.GetItemCount(1), 4);

    // The list needs a real layout before item rectangles can be clicked, so the bar is sized and
    // shown first.
    bar.resize(160, 500);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QListWidget* list = nullptr;
    // Only the selected folder's list is wanted, and visibility tells it from other lists in the
    // control.
    for (QListWidget* candidate : out.findChildren<QListWidget*>())
        if (candidate->isVisible())
            list = candidate;
    ASSERT_NE(list, nullptr);
    // Clicks "One", then "Heading", then "My Shortcuts". The middle click has command 0, so three
    // clicks give two sent ids.
    for (int index : {1, 3, 0}) {
        const QRect rect = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The entry made from a menu heading carries no command and runs nothing.
    EXPECT_EQ(sent, (QList<int>{kCmdFullTaxInvoice, kCmdMyShortcuts}));

    // A table that cannot be read leaves My Shortcut alone in the folder.
    ASSERT_GE(local().Execute("DROP TABLE UserShortcut"), 0);
    bar.ReloadMyShortcuts();
    EXPECT_EQ(out.GetItemCount(1), 1);
}

TEST(ShortcutBarPictures, TheShippedStripCutsIntoTenIconsWithTheMaskColourClear)
{
    const QList<QIcon> images = ImageListFromStrip(QImage(":/images/10121.png"), 32, 0xFF868686);
    ASSERT_EQ(images.size(), 10);
    const QImage first = images.first().pixmap(32, 32).toImage();
    // The corner pixel has the mask colour and must turn transparent, while the middle of the icon
    // stays opaque.
    EXPECT_EQ(first.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(first.pixelColor(16, 16).alpha(), 255);
}

TEST_F(ShortcutBarTest, TheMainWindowsReloadCommandRebuildsTheBarInItsDock)
{
    QString error;
    ASSERT_TRUE(SaveUserShortcuts(local(), "SA", {{"One", kCmdFullTaxInvoice}}, &error));
    CViewRegistry views;
    CMainFrame frame(views);
    auto* bar = frame.findChild<CExpressBar*>();
    ASSERT_NE(bar, nullptr);
    // The row is stored before the window is built, yet the folder holds one item until the reload
    // command arrives; then it holds two.
    EXPECT_EQ(bar->outBar()->GetItemCount(1), 1);
    frame.TranslateMenus(m_app->texts);
    EXPECT_EQ(bar->outBar()->GetFolderText(0), "Express");
    frame.OnCommand(kCmdReloadShortcuts);
    EXPECT_EQ(bar->outBar()->GetItemCount(1), 2);
    EXPECT_EQ(bar->outBar()->GetItemText(1, 1), "One");
}

// Adds a My Shortcut dialog that opens on one stored entry, "Old", with the name prompt answered
// from a prepared list instead of by a user.
class MyShortcutDialogTest : public ShortcutBarTest {
protected:
    void SetUp() override
    {
        ShortcutBarTest::SetUp();
        QString error;
        ASSERT_TRUE(SaveUserShortcuts(local(), "SA", {{"Old", kCmdFullTaxInvoice}}, &error));
        // One heading with two commands and an empty node between them. The empty node gets no row
        // in the menu list, so the rows are 0 for "Till", 1 for the sale and 2 for the return.
        m_dialog = std::make_unique<CDlgMyShortcut>(
            QList<MenuNode>{
                {0, "Till", {{kCmdFrontStoreSale, "Front-store Sale", {}}, {}, {kCmdGoodsReturn, "Return", {}}}}},
            [this](int id) { m_sent << id; });
        // Each prompt notes the name it was offered, then takes the next answer. With no answers
        // left it counts as cancelled, which differs from an empty answer: that one is accepted
        // with an empty name.
        m_dialog->SetShortNameRunner([this](CDlgShortName& dialog) {
            m_offered << dialog.m_Name;
            if (m_answers.isEmpty())
                return int(QDialog::Rejected);
            dialog.m_Name = m_answers.takeFirst();
            return int(QDialog::Accepted);
        });
        m_dialog->show();
    }

    void click(const char* name) { QTest::mouseClick(m_dialog->findChild<QPushButton*>(name), Qt::LeftButton); }

    QList<CUserShortcut> myEntries() const
    {
        // Rebuilds the entries from the rows' text and data, so the dialog's list can be compared
        // directly with what is stored.
        QList<CUserShortcut> entries;
        for (int row = 0; row < m_dialog->myList()->count(); ++row)
            entries << CUserShortcut{m_dialog->myList()->GetText(row), m_dialog->myList()->GetItemData(row)};
        return entries;
    }

    std::unique_ptr<CDlgMyShortcut> m_dialog;
    QList<int> m_sent;
    QStringList m_offered;
    QStringList m_answers;
};

TEST_F(MyShortcutDialogTest, PickedNamedAndRenamedEntriesAreSavedAndTheBarReloads)
{
    CXpListBox& menu = *m_dialog->menuList();
    ASSERT_EQ(menu.count(), 3);  // the heading, then its two commands
    EXPECT_TRUE(menu.IsHeading(0));
    EXPECT_EQ(myEntries(), (QList<CUserShortcut>{{"Old", kCmdFullTaxInvoice}}));

    menu.setCurrentRow(2);
    m_answers = {"", "Bob's return"};
    click("add");  // a name left empty adds nothing
    click("add");
    m_dialog->myList()->setCurrentRow(0);
    m_answers = {"Tax"};
    // Renaming offers the present name, "Old", where adding offers an empty one. The entry keeps
    // its place and its command; only the name changes to "Tax".
    emit m_dialog->myList()->itemDoubleClicked(m_dialog->myList()->item(0));
    EXPECT_EQ(m_offered, (QStringList{"", "", "Old"}));
    EXPECT_EQ(myEntries(), (QList<CUserShortcut>{{"Tax", kCmdFullTaxInvoice}, {"Bob's return", kCmdGoodsReturn}}));

    click("ok");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // The reload command is sent once, on OK; adding and renaming send nothing.
    EXPECT_EQ(m_sent, QList<int>{kCmdReloadShortcuts});
    EXPECT_EQ(LoadUserShortcuts(local(), "SA"), myEntries());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MyShortcutDialogTest, AnEmptiedListDeletesTheUsersEntries)
{
    click("removeAll");
    click("ok");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(LoadUserShortcuts(local(), "SA").isEmpty());
}

TEST_F(MyShortcutDialogTest, AFailedSaveStaysOpenWithTheReasonAndKeepsTheStoredEntries)
{
    refuseSecondEntry();
    // The sale would follow "Old" as ItemNo 1, the row the trigger refuses.
    m_dialog->menuList()->setCurrentRow(1);
    m_answers = {"Sale"};
    click("add");
    click("ok");
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    // A failed save must not ask the bar to reload.
    EXPECT_TRUE(m_sent.isEmpty());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.first().contains("refused")) << m_messages.first().toStdString();
    EXPECT_EQ(LoadUserShortcuts(local(), "SA"), (QList<CUserShortcut>{{"Old", kCmdFullTaxInvoice}}));
}

TEST_F(ShortcutBarTest, TheNameDialogShowsTheGivenNameAndReturnsTheTypedOne)
{
    CDlgShortName dialog;
    dialog.m_Name = "Old";
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>("shortcutName");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Old");
    EXPECT_EQ(dialog.windowTitle(), "Short Name");
    edit->setText("Ann's");
    // Return in the field accepts the dialog, and m_Name then holds the typed text, apostrophe
    // included.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_Name, "Ann's");
}

}  // namespace
