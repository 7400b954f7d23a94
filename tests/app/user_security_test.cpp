/*
 * Drives the security rights of users and groups end to end against a real local database: the
 * save function itself, the walk that turns a menu tree into rights rows, the form with its pages,
 * and finally the main window after a new log-on. Rights go in through SQL helpers or ticked
 * boxes, pass through SaveSecurity, and are read back as plain strings that are compared whole, so
 * a surplus row fails a test just as a missing one does. The fixture builds a fresh context and
 * database for each test, and the message recorder stays installed until that context is gone.
 */
#include <gtest/gtest.h>

#include "app/local_database_fixture.h"
#include "support/temp_workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUuid>

#include "app/command_table.h"
#include "app/dlg_group_options.h"
#include "app/dlg_menu_rights.h"
#include "app/local_config_db.h"
#include "app/login.h"
#include "app/main_frame.h"
#include "app/menu_tree.h"
#include "app/register_all_screens.h"
#include "app/trans_frm_security.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_security.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/record_toolbar.h"
#include "support/shipped_texts.h"

namespace {

// Reads the four flags by position, in the order make, edit, insert, remove, so the text must have
// at least four characters. Whatever is not the expected letter in its place counts as off: "M-ID"
// gives make, insert and remove without edit.
RightMarks marks(const char* meid)
{
    const QString flags = QString::fromLatin1(meid);
    return {flags[0] == 'M', flags[1] == 'E', flags[2] == 'I', flags[3] == 'D'};
}

// Takes its list by value, so the caller's copy keeps its order. Both sides of a comparison go
// through it because the rows are selected without an ORDER BY.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// A row without marks (std::nullopt) differs from one marked "----": the first says nothing about
// the command, the second takes View away and so removes its rows.
RightsRow command(int menuId, std::optional<RightMarks> rowMarks) { return {menuId, "   item", 1, rowMarks}; }

// A workstation with its local configuration database as the program builds it, the
// English texts, and a recorder of messages.
class UserSecurityTest : public ::testing::Test {
protected:
    // The order matters: local() reaches through m_app, so the context must exist before the
    // database is built. The recorder comes first so that messages raised during the building are
    // kept too.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        m_app = std::make_unique<CAppContext>();
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        // Tests that open forms directly run as the administrator. The log-on test clears this
        // code again before it starts a session.
        m_app->UserCode = QStringLiteral("SA");
        ASSERT_TRUE(BuildLocalDatabase(local(), m_dir.filePath("data"), m_dir.filePath("config")));
    }

    void TearDown() override
    {
        // The context goes first, while m_dir still exists and the recorder can still take a
        // message. The recorder captures this fixture, so it must be removed before the fixture is
        // destroyed.
        m_app.reset();
        SetMessageRecorder({});
    }

    CZDataSource& local() { return m_app->LocalDatabase; }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        // A negative result means that the statement failed. The assertion leaves only this
        // helper, so the calling test goes on after a failed statement, with the failure recorded.
        ASSERT_GE(local().Execute(sql, values), 0) << sql.toStdString() << local().lastError().toStdString();
    }
    void addUser(const QString& code, const QString& group, const QString& password = QString())
    {
        // An empty password is stored as NULL and not as the hash of an empty text, so the user
        // has no password at all. The option flags are not named and take the table's defaults.
        exec("INSERT INTO KXUSER (Code, Name, UGroup, PasswordHash) VALUES (?, ?, ?, ?)",
             {code, "Name of " + code, group, password.isEmpty() ? QVariant() : QVariant(HashPassword(password))});
    }
    void addGroup(const QString& code) { exec("INSERT INTO KXUserGroup (Code, Name) VALUES (?, ?)", {code, code}); }
    void addUserRight(const QString& code, const QString& group, int menuId, const char* meid)
    {
        const RightMarks m = marks(meid);
        exec(
            "INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake, IsEdit, IsInsert, IsDelete)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            {code, group, menuId, int(m.make), int(m.edit), int(m.insert), int(m.remove)});
    }
    void addGroupRight(const QString& group, int menuId, const char* meid)
    {
        const RightMarks m = marks(meid);
        exec(
            "INSERT INTO GroupAuthorization (CODE, MenuID, IsMake, IsEdit, IsInsert, IsDelete)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            {group, menuId, int(m.make), int(m.edit), int(m.insert), int(m.remove)});
    }

    // Every row of the table as "code|group|menu|MEID" with 1/0 flags, sorted.
    QStringList rightsRows(const QString& table)
    {
        // Only the users' table has a UGroup column. For the groups' table an empty text is
        // selected in its place and left out of the result, which gives "OTHER|104|1110" beside
        // "ann|OTHER|104|1000". COALESCE makes a NULL group read the same as an empty one.
        const bool users = table == "UserAuthorization";
        CZRowset rows(&local());
        EXPECT_TRUE(rows.Open(QStringLiteral("SELECT CODE, %1 AS UGroup, MenuID, IsMake, IsEdit, IsInsert, IsDelete"
                                             " FROM %2")
                                  .arg(users ? "COALESCE(UGroup, '')" : "''", table)));
        QStringList result;
        for (; !rows.IsEOF(); rows.FetchRow()) {
            QString row = rows.GetFieldValue("CODE") + '|';
            if (users)
                row += rows.GetFieldValue("UGroup") + '|';
            row += rows.GetFieldValue("MenuID") + '|';
            // This order must stay that of marks(), so that "ME--" is read back as 1100.
            for (const char* flag : {"IsMake", "IsEdit", "IsInsert", "IsDelete"})
                row += QString::number(rows.GetFieldValueInt(flag));
            result << row;
        }
        return sorted(result);
    }
    // KXOption1 to KXOption20 of the user or group as a string of 0 and 1.
    QString flagsOf(const QString& table, const QString& code)
    {
        CZRowset row(&local());
        EXPECT_TRUE(row.Open(QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(table), {code}));
        QString flags;
        // A code that has no row gives an empty string instead of twenty zeros, so a missing user
        // or group cannot pass for one with all its flags off.
        for (int number = 1; number <= kOptionCount && !row.IsEOF(); ++number)
            flags += QString::number(row.GetFieldValueInt(QStringLiteral("KXOption%1").arg(number)));
        return flags;
    }

    testsupport::TempWorkstation m_dir;
    QStringList m_messages;
    std::unique_ptr<CAppContext> m_app;
};

TEST_F(UserSecurityTest, SavedRightsKeepOneRowPerCommandAndTheViewRule)
{
    // The second case saves for "ANN" and changes the rows of "ann", so codes match without regard
    // to letter case. It also lists command 103 twice: the later marks win, and "M-I-" leaves
    // 1010. In the third case command 104 loses the row held under the group OTHER as well,
    // although ann belongs to no group.
    const struct Case {
        const char* name;
        SecurityMode mode;
        const char* code;
        QList<RightsRow> rows;
        QStringList expected;  // rows of the mode's table afterwards
    } cases[] = {
        {"new rows; headings and unmarked commands write nothing",
         SecurityMode::User,
         "ann",
         {{kHeadingMenuId, "   heading", 1, marks("MEID")}, command(101, marks("ME--")), command(102, std::nullopt)},
         {"ann||101|1100", "ann||103|1000", "ann|OTHER|104|1000", "bob||104|1111"}},
        {"an existing row is changed, never doubled",
         SecurityMode::User,
         "ANN",
         {command(103, marks("M-ID")), command(103, marks("M-I-"))},
         {"ann||103|1010", "ann|OTHER|104|1000", "bob||104|1111"}},
        {"View unchecked removes every row of the command whatever else is marked",
         SecurityMode::User,
         "ann",
         {command(103, marks("-EID")), command(104, marks("-EID"))},
         {"bob||104|1111"}},
        {"a user in a group holds the command once, under the group",
         SecurityMode::User,
         "bob",
         {command(104, marks("M--D"))},
         {"ann||103|1000", "ann|OTHER|104|1000", "bob|BAKERS|104|1001"}},
        {"group rows: changed, added, removed",
         SecurityMode::Group,
         "OTHER",
         {command(104, marks("MEI-")), command(105, marks("M---")), command(106, marks("-E--"))},
         {"OTHER|104|1110", "OTHER|105|1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so each starts from emptied tables and the same seven
        // insertions. Without this the rows saved by one case would change what the next expects.
        for (const char* table : {"UserAuthorization", "GroupAuthorization", "KXUSER"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        addUser("ann", "");
        addUser("bob", "BAKERS");
        addUserRight("ann", "", 103, "M---");
        addUserRight("ann", "OTHER", 104, "M---");
        addUserRight("bob", "", 104, "MEID");
        addGroupRight("OTHER", 104, "M---");
        addGroupRight("OTHER", 106, "MEID");

        QString error;
        ASSERT_TRUE(SaveSecurity(local(), {c.mode, c.code, std::nullopt, c.rows}, &error)) << error.toStdString();
        // The whole table is compared, so bob's row also shows that a save for ann touches nobody
        // else.
        EXPECT_EQ(rightsRows(c.mode == SecurityMode::Group ? "GroupAuthorization" : "UserAuthorization"),
                  sorted(c.expected));
    }
}

TEST_F(UserSecurityTest, GroupSaveHandsFlagsAndRightsToEveryMemberOnly)
{
    addGroup("CLERKS");
    addGroup("BAKERS");
    exec("UPDATE KXUserGroup SET KXOption15 = 1, KXOption20 = 1 WHERE Code = 'CLERKS'");  // hidden flags travel too
    for (const char* member : {"amy", "ben", "cat"})
        addUser(member, "CLERKS");
    addUser("dan", "BAKERS");
    addUserRight("amy", "CLERKS", 201, "M---");  // the group's old right
    addUserRight("amy", "BAKERS", 202, "MEID");  // from another group: stays
    addUserRight("amy", "", 203, "M---");        // her own: stays
    addUserRight("ben", "CLERKS", 201, "MEID");
    addUserRight("dan", "BAKERS", 201, "M---");
    addGroupRight("CLERKS", 201, "M---");

    OptionFlags options{};
    // Indexes count from 0 and the columns from 1, so these are KXOption1 and KXOption14. Options
    // 15 and 20 are passed as false here, yet must keep the 1 that the group already has.
    options[0] = options[13] = true;
    QString error;
    ASSERT_TRUE(SaveSecurity(
        local(), {SecurityMode::Group, "CLERKS", options, {command(201, marks("-EID")), command(204, marks("ME--"))}},
        &error))
        << error.toStdString();

    // Command 201 came without View, so the group's row for it goes although its other three marks
    // were set. Only the new command 204 is left.
    EXPECT_EQ(rightsRows("GroupAuthorization"), QStringList{"CLERKS|204|1100"});
    EXPECT_EQ(rightsRows("UserAuthorization"),
              sorted({"amy||203|1000", "amy|BAKERS|202|1111", "amy|CLERKS|204|1100", "ben|CLERKS|204|1100",
                      "cat|CLERKS|204|1100", "dan|BAKERS|201|1000"}));
    // Ones stand at positions 1 and 14 from the save and at 15 and 20 from the stored row. Members
    // must end up with the same string, including cat, who held no rights before.
    const QString groupFlags = "10000000000001100001";
    EXPECT_EQ(flagsOf("KXUserGroup", "CLERKS"), groupFlags);
    for (const char* member : {"amy", "ben", "cat"})
        EXPECT_EQ(flagsOf("KXUSER", member), groupFlags) << member;
    EXPECT_EQ(flagsOf("KXUSER", "dan"), QString(kOptionCount, '0'));

    // The group's last right taken away leaves its members without it as well.
    ASSERT_TRUE(
        SaveSecurity(local(), {SecurityMode::Group, "CLERKS", std::nullopt, {command(204, marks("----"))}}, &error));
    // Only rows under CLERKS disappear. Amy keeps what she holds herself and through BAKERS, and
    // dan was never a member.
    EXPECT_EQ(rightsRows("UserAuthorization"), sorted({"amy||203|1000", "amy|BAKERS|202|1111", "dan|BAKERS|201|1000"}));
}

TEST_F(UserSecurityTest, RefusedSaveWritesNothing)
{
    // SQLite's RAISE(ABORT) undoes only the statement that failed, so the removal of 201 and the
    // insertion of 204 before it are undone only if the save rolls back its whole transaction.
    addGroup("CLERKS");
    addUser("amy", "CLERKS");
    addGroupRight("CLERKS", 201, "M---");
    // A right that the database refuses midway: the rows before it must not stay.
    exec(
        "CREATE TRIGGER refuse_205 BEFORE INSERT ON GroupAuthorization WHEN NEW.MenuID = 205"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    OptionFlags options{};
    options.fill(true);
    QString error;
    EXPECT_FALSE(SaveSecurity(local(),
                              {SecurityMode::Group,
                               "CLERKS",
                               options,
                               {command(201, marks("----")), command(204, marks("M---")), command(205, marks("M---"))}},
                              &error));
    // The text given to the trigger must reach the caller through the error argument.
    EXPECT_TRUE(error.contains("refused")) << error.toStdString();
    EXPECT_EQ(rightsRows("GroupAuthorization"), QStringList{"CLERKS|201|1000"});
    // All flags were passed as true, so zeros prove that they were undone or never written along
    // with the rights.
    EXPECT_EQ(flagsOf("KXUserGroup", "CLERKS"), QString(kOptionCount, '0'));
}

TEST(UserSecurityMenu, WalkGivesThreeLevelsAndSkipsSeparators)
{
    const MenuNode menu{0,
                        "File",
                        {
                            {101, "Open", {}},
                            {0, "", {}},  // separator
                            {0,
                             "Tools",
                             {
                                 {102, "Check", {}},
                                 {0, "Deeper", {{103, "Fix", {}}, {0, "Too deep", {{104, "Never", {}}}}}},
                                 {0, "Empty", {}},
                             }},
                        }};
    // Both numbers are packed into one as done * 10 + total, which is readable while the total
    // stays below 10. The separator counts as an item: three items give 3, 13 and 23.
    QList<int> steps;
    const QList<RightsRow> rows =
        WalkMenu(menu, {{103, marks("M--D")}}, [&](int done, int total) { steps << done * 10 + total; });
    // Each level indents by three more spaces. A node with number 0 and children becomes a heading
    // with -1, while "Empty", which has none, gives no row. The fourth level is cut off, so
    // neither "Too deep" nor its command 104 appears.
    const QStringList expected = {"101|   Open|1|-", "-1|   Tools|1|-", "102|      Check|2|-", "-1|      Deeper|2|-",
                                  "103|         Fix|3|M--D"};
    QStringList actual;
    for (const RightsRow& row : rows) {
        // A lone "-" stands for a row without marks, so it cannot be confused with "----", a row
        // whose four marks are all off.
        QString shown = "-";
        if (row.marks)
            shown = QString(row.marks->make ? "M" : "-") + (row.marks->edit ? "E" : "-") +
                    (row.marks->insert ? "I" : "-") + (row.marks->remove ? "D" : "-");
        actual << QStringLiteral("%1|%2|%3|%4").arg(row.menuId).arg(row.text).arg(row.level).arg(shown);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(steps, (QList<int>{3, 13, 23}));  // before each of the three items
}

// The pick, the rights page and the options page of the form, on a small menu.
class SecurityFormTest : public UserSecurityTest {
protected:
    const QList<MenuNode> m_menus = {{0, "File", {{101, "Open", {}}, {102, "Close", {}}}},
                                     {0, "Master", {{201, "Items", {}}}}};
};

TEST_F(SecurityFormTest, SaveNeedsAPickAgainAfterASaveOrAModeChange)
{
    addGroup("BAKERS");
    addUser("ann", "");
    exec("UPDATE KXUSER SET KXOption1 = 1, KXOption3 = 1 WHERE Code = 'ann'");
    for (const bool throughModeChange : {false, true}) {
        SCOPED_TRACE(throughModeChange);
        // In the main window, whose status bar says what was saved.
        QMainWindow window;
        // Declared after the window and so destroyed before it: the form leaves its parent in time
        // and is not deleted a second time by it. Setting the parent hides a widget, which is why
        // show() comes afterwards.
        CTransFrmSecurity form(m_menus);
        form.setParent(&window, Qt::Window);
        form.show();
        ASSERT_EQ(form.list()->topLevelItemCount(), 1);
        EXPECT_FALSE(form.toolBar()->IsButtonEnabled(kCmdRecSave));
        form.OnListClick(0);
        // The page offers the flags the program honours: 1, 7, 8 and 14; the third flag,
        // which changes nothing, is not shown and is saved back as it was.
        QTreeWidget* options = form.optionsPage()->list();
        ASSERT_EQ(options->topLevelItemCount(), 4);
        EXPECT_EQ(options->topLevelItem(0)->text(1), "Can print reports");
        EXPECT_EQ(options->topLevelItem(0)->checkState(0), Qt::Checked);
        // The second item is option 7, so a save turns the first seven flags from 1010000 into
        // 1010001. A mode change must instead drop the tick, leaving the stored flags as they
        // were.
        options->topLevelItem(1)->setCheckState(0, Qt::Checked);
        if (throughModeChange) {
            form.modeSelector()->setCurrentIndex(1);
            form.OnModeChange();
            EXPECT_EQ(form.list()->headerItem()->text(1), "User Group Name");
            ASSERT_EQ(form.list()->topLevelItemCount(), 1);
            EXPECT_EQ(form.list()->topLevelItem(0)->text(0), "BAKERS");
        } else {
            m_messages.clear();
            EXPECT_TRUE(form.toolBar()->Press(kCmdRecSave));
            EXPECT_EQ(m_messages, QStringList{});
            EXPECT_EQ(window.statusBar()->currentMessage(), "User Rights ann saved.");
        }
        const QString stored = flagsOf("KXUSER", "ann");
        EXPECT_EQ(stored.left(7), throughModeChange ? "1010000" : "1010001");

        m_messages.clear();
        EXPECT_FALSE(form.toolBar()->IsButtonEnabled(kCmdRecSave));
        EXPECT_FALSE(form.IsCommandEnabled(kCmdRecSave));
        // Sent straight to the form, past the disabled button: without a pick the command must
        // neither write nor show a message.
        form.onCommand(kCmdRecSave);
        EXPECT_EQ(flagsOf("KXUSER", "ann"), stored);
        EXPECT_TRUE(m_messages.isEmpty());
        // Restores the flag that the first pass saved, so that the second pass again starts from
        // 1010000.
        exec("UPDATE KXUSER SET KXOption7 = 0");
    }
}

TEST_F(SecurityFormTest, EscInsideAPageLeavesThePageOpen)
{
    CTransFrmSecurity form(m_menus);
    form.show();
    auto* tabs = form.findChild<QTabWidget*>();
    const struct {
        QWidget* page;
        QWidget* list;
    } pages[] = {{form.optionsPage(), form.optionsPage()->list()}, {form.rightsPage(), form.rightsPage()->list()}};
    // The pages are listed in the order of their tabs, which the visibility assertion confirms
    // before the key is sent. A key that the list ignores passes on to its parent widgets, so Esc
    // can reach the page itself.
    for (int tab = 0; tab < 2; ++tab) {
        tabs->setCurrentIndex(tab);
        ASSERT_TRUE(pages[tab].page->isVisible());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pages[tab].list, &escape);
        EXPECT_TRUE(pages[tab].page->isVisible()) << tab;
    }
}

TEST_F(SecurityFormTest, RightsPageMarksFollowTheViewRule)
{
    addGroup("BAKERS");
    addGroupRight("BAKERS", 101, "MEID");
    CDlgMenuRights page(m_menus);
    page.SetPick(SecurityMode::Group, "BAKERS");
    page.OnMenuChosen(0);
    QTreeWidget* list = page.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Joins the four mark columns into one text. An empty cell, shown as "_", belongs to a command
    // without a rights row, while a space is a mark that has been switched off, so the two states
    // stay distinguishable.
    const auto shown = [&](int row) {
        QString text;
        for (int column = 2; column <= 5; ++column)
            text += list->topLevelItem(row)->text(column).isEmpty() ? "_" : list->topLevelItem(row)->text(column);
        return text;
    };
    EXPECT_EQ(shown(0), "YYYY");
    EXPECT_EQ(shown(1), "____");  // no rights row

    // Making an item current does not emit itemClicked, so the signal is emitted by hand to have
    // the page react as it would to a mouse click.
    const auto pickRow = [&](int row) {
        list->setCurrentItem(list->topLevelItem(row));
        emit list->itemClicked(list->topLevelItem(row), 0);
    };
    pickRow(0);
    EXPECT_TRUE(page.viewBox()->isChecked() && page.editBox()->isChecked() && page.editBox()->isEnabled());
    page.viewBox()->click();  // View off: the other three go with it
    EXPECT_EQ(shown(0), "    ");
    EXPECT_FALSE(page.editBox()->isChecked() || page.editBox()->isEnabled() || page.addBox()->isEnabled());

    pickRow(1);
    page.viewBox()->click();
    page.deleteBox()->click();
    EXPECT_EQ(shown(1), "Y  Y");

    QString error;
    // Saves what the page now holds: 101 with View off loses its stored row, and 102 with View and
    // Delete becomes 1001.
    ASSERT_TRUE(SaveSecurity(local(), {SecurityMode::Group, "BAKERS", std::nullopt, page.Rows()}, &error));
    EXPECT_EQ(rightsRows("GroupAuthorization"), QStringList{"BAKERS|102|1001"});

    // With no row chosen (another menu listed, another pick), no mark shows or may be ticked.
    const auto noMarks = [&] {
        for (QCheckBox* box : {page.viewBox(), page.addBox(), page.deleteBox(), page.editBox()})
            EXPECT_FALSE(box->isChecked() || box->isEnabled()) << box->text().toStdString();
    };
    pickRow(1);
    // A ticked box is required first, since otherwise noMarks() would pass without anything having
    // been cleared.
    ASSERT_TRUE(page.viewBox()->isChecked());
    page.OnMenuChosen(1);
    noMarks();
    pickRow(0);
    ASSERT_TRUE(page.viewBox()->isEnabled());
    // Picking the same group again still drops the chosen row.
    page.SetPick(SecurityMode::Group, "BAKERS");
    noMarks();
}

TEST_F(UserSecurityTest, EachMenuEntryListsTheCommandsOfTheMenuItNames)
{
    const CViewRegistry noViews;
    CMainFrame frame(noViews);
    frame.TranslateMenus(m_app->texts);
    // The top-level menus in the order the bar shows them, with the commands under each.
    QStringList tops;
    QHash<QString, QList<int>> commandsOf;
    for (const CommandRow& row : CommandTable()) {
        // The first part of a command's menu path is the text id of its top-level menu. Commands
        // without a path belong to no menu and are skipped.
        const QString top = QString::fromLatin1(row.menuPath).section('/', 0, 0);
        if (top.isEmpty())
            continue;
        if (!tops.contains(top))
            tops << top;
        if (row.target != CommandTarget::Separator)
            commandsOf[top] << row.id;
    }
    // The page is filled from the menu bar as built, and the expected lists come from the command
    // table, so a command lost or misplaced between the two shows up as a difference.
    CDlgMenuRights page(MenuTreeOf(*frame.menuBar()));
    page.SetPick(SecurityMode::Group, "BAKERS");
    ASSERT_EQ(page.menuSelector()->count(), tops.size());
    for (int entry = 0; entry < tops.size(); ++entry) {
        SCOPED_TRACE(tops.at(entry).toStdString());
        // The selector shows the translated title without the "&" that marks the shortcut letter.
        EXPECT_EQ(page.menuSelector()->itemText(entry), m_app->GetTextById(tops.at(entry)).remove('&'));
        page.OnMenuChosen(entry);
        QList<int> listed;
        for (const RightsRow& row : page.Rows())
            if (!row.IsHeading())
                listed << row.menuId;
        QList<int> expected = commandsOf.value(tops.at(entry));
        // Only membership is compared here, so both lists are sorted and a different order within
        // a menu is accepted.
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
    }
}

TEST_F(UserSecurityTest, ARightDeniedToTheGroupRefusesTheCommandAtTheNextLogOn)
{
    const QString company = "Somchai's Mart";
    const QString file = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".db");
    {
        // Connecting creates the company file, and the scope ends this connection before the
        // program opens the file itself.
        CZDataSource create;
        ConnectionSpec spec;
        spec.fileOrHost = file;
        ASSERT_TRUE(create.Connect(spec));
    }
    exec("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER) VALUES (?, '', ?, 'SQLite')",
         {file, company});
    addGroup("CLERKS");
    addUser("ann", "CLERKS", "secret");
    addUserRight("ann", "CLERKS", kCmdUserGroups, "MEID");  // held until the group is saved

    m_app->UserCode.clear();
    // Each call ends the previous session and then runs a whole log-on. The second argument to
    // Connect supplies a new password when one is asked for, which lets SA get in with "admin" the
    // first time.
    const auto logOn = [&](const QString& user, const QString& password) {
        CLoginService service(*m_app);
        service.LogOff();
        return service.LoginAndConnect([&](CLoginService& dialog) {
            return dialog.Connect({company, user, password}, [] {
                return std::optional<NewPassword>(NewPassword{"admin", "admin"});
            }) == LoginResult::Connected;
        });
    };
    ASSERT_TRUE(logOn("SA", "admin"));

    CViewRegistry views;
    RegisterAllScreens(views);
    CMainFrame frame(views);
    frame.TranslateMenus(m_app->texts);
    // The administrator lets the group open the rights form, and nothing else of the File menu.
    frame.OnCommand(kCmdUserRights);
    ASSERT_EQ(frame.workspace()->subWindowList().size(), 1);
    // The cast confirms that the window opened by the command really holds the rights form. The
    // result is used from here on, so a null pointer must stop the test.
    auto* form = qobject_cast<CTransFrmSecurity*>(frame.workspace()->subWindowList().first()->widget());
    ASSERT_NE(form, nullptr);
    form->modeSelector()->setCurrentIndex(1);
    form->OnModeChange();
    form->OnListClick(0);
    CDlgMenuRights* page = form->rightsPage();
    page->OnMenuChosen(0);
    QTreeWidget* list = page->list();
    // The first column holds the menu number. The group has no rights yet, so one click on View
    // ticks it; on a command already granted the same click would take it away.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->text(0).toInt() != kCmdUserRights)
            continue;
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
        page->viewBox()->click();
    }
    m_messages.clear();
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
    ASSERT_EQ(m_messages, QStringList{});
    EXPECT_EQ(frame.statusBar()->currentMessage(), "User Rights CLERKS saved.");
    // The window count must start at zero for ann, or the form left open by SA would be taken for
    // one that she opened.
    frame.CloseAllChildren();

    ASSERT_TRUE(logOn("ann", "secret"));
    m_messages.clear();
    for (const int refused : {kCmdUserGroups, kCmdUsers})
        frame.OnCommand(refused);
    // One message for each refused command. Ann held a row for kCmdUserGroups until the group was
    // saved, so its refusal shows that the save removed her copy; kCmdUsers was never granted.
    EXPECT_EQ(m_messages, QStringList(2, m_app->GetText("CANNOT_OPEN")));
    EXPECT_TRUE(frame.workspace()->subWindowList().isEmpty());
    frame.OnCommand(kCmdUserRights);
    EXPECT_EQ(frame.workspace()->subWindowList().size(), 1);
    // Still the two earlier messages: the permitted form opened without a further one.
    EXPECT_EQ(m_messages.size(), 2);
}

}  // namespace
