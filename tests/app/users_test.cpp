// The program's users and groups: the grids' saves, what a user's rows become on a rename
// or a deletion, a group handed to a new user, and passwords on a company file and on a
// PostgreSQL server.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QUuid>
#include <functional>

#include "app/company_creation.h"
#include "app/local_config_db.h"
#include "app/local_database_fixture.h"
#include "app/login.h"
#include "app/main_frame.h"
#include "app/register_all_screens.h"
#include "app/trans_frm_user.h"
#include "app/trans_frm_user_group.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_password.h"
#include "framework/core/user_store.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/record_toolbar.h"
#include "support/look_alike_codes.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"
#include "support/testdb.h"

namespace {

// A workstation with the local configuration database as the program builds it, the
// shipped English texts and a recorder of messages.
class UsersFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        m_app = std::make_unique<CAppContext>();
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        ASSERT_TRUE(BuildLocalDatabase(local(), m_dir.filePath("data"), m_dir.filePath("config")));
    }

    void TearDown() override
    {
        CKComboPopup::SetChooser({});
        m_app.reset();
        SetMessageRecorder({});
    }

    CZDataSource& local() { return m_app->LocalDatabase; }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(local().Execute(sql, values), 0) << sql.toStdString() << local().lastError().toStdString();
    }

    // A user with one row in each table a user owns.
    void addUserWithRows(const QString& code, int userNo, const QString& group = {})
    {
        exec("INSERT INTO KXUSER (Code, Name, UserNo, UGroup) VALUES (?, ?, ?, COALESCE(?, ''))",
             {code, "Name of " + code, userNo, group});
        exec("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake) VALUES (?, COALESCE(?, ''), 101, 1)",
             {code, group});
        exec("INSERT INTO UserShortcut (UserCode, CommandID, Name, ItemNo) VALUES (?, 101, 'Sale', 0)", {code});
        exec("INSERT INTO UserDesktop (MyCommand, ShortcutName, UserCode) VALUES (101, 'Sale', ?)", {code});
        exec("INSERT INTO ReportUserLayout (UserCode, ReportKey) VALUES (?, 'Daily')", {code});
    }

    // How many rows each table a user owns holds for the code.
    QList<int> ownedRows(const QString& code)
    {
        QList<int> counts;
        for (const char* sql : {"SELECT COUNT(*) AS n FROM KXUSER WHERE Code = ?",
                                "SELECT COUNT(*) AS n FROM UserAuthorization WHERE CODE = ?",
                                "SELECT COUNT(*) AS n FROM UserShortcut WHERE UserCode = ?",
                                "SELECT COUNT(*) AS n FROM UserDesktop WHERE UserCode = ?",
                                "SELECT COUNT(*) AS n FROM ReportUserLayout WHERE UserCode = ?"}) {
            CZRowset rows(&local());
            EXPECT_TRUE(rows.Open(QLatin1String(sql), {code}));
            counts << rows.GetFieldValueInt("n");
        }
        return counts;
    }

    // Every row of the users' and groups' tables as text, to show that nothing changed.
    QStringList snapshot()
    {
        QStringList all;
        for (const char* table : {"KXUSER", "KXUserGroup", "UserAuthorization", "GroupAuthorization", "UserShortcut",
                                  "UserDesktop", "ReportUserLayout"}) {
            CZRowset rows(&local());
            EXPECT_TRUE(rows.Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
            for (; !rows.IsEOF(); rows.FetchRow()) {
                QStringList values{QLatin1String(table)};
                for (int column = 1; column <= rows.GetColumnCount(); ++column)
                    values << rows.GetFieldValue(column);
                all << values.join('|');
            }
        }
        all.sort();
        return all;
    }

    // The user's rights rows as "group:menu:make insert edit delete", and the flags set.
    QStringList rightsOf(const QString& code)
    {
        QStringList rights;
        CZRowset rows(&local());
        EXPECT_TRUE(
            rows.Open("SELECT UGroup, MenuID, IsMake, IsInsert, IsEdit, IsDelete FROM UserAuthorization"
                      " WHERE CODE = ? ORDER BY MenuID",
                      {code}));
        for (; !rows.IsEOF(); rows.FetchRow())
            rights << QStringLiteral("%1:%2:%3%4%5%6")
                          .arg(rows.GetFieldValue("UGroup"), rows.GetFieldValue("MenuID"), rows.GetFieldValue("IsMake"),
                               rows.GetFieldValue("IsInsert"), rows.GetFieldValue("IsEdit"),
                               rows.GetFieldValue("IsDelete"));
        return rights;
    }
    QList<int> flagsOf(const QString& table, const QString& code)
    {
        QList<int> set;
        CZRowset rows(&local());
        EXPECT_TRUE(rows.Open(QStringLiteral("SELECT * FROM %1 WHERE Code = ?").arg(table), {code}));
        for (int flag = 1; flag <= kUserFlagCount; ++flag) {
            if (rows.GetFieldValueInt(QStringLiteral("KXOption%1").arg(flag)) != 0)
                set << flag;
        }
        return set;
    }

    // Group "G1" ("Sales") with three flags and two rights.
    void addSalesGroup()
    {
        exec("INSERT INTO KXUserGroup (Code, Name, KXOption2, KXOption5, KXOption20) VALUES ('G1', 'Sales', 1, 1, 1)");
        exec(
            "INSERT INTO GroupAuthorization (CODE, MenuID, IsMake, IsInsert, IsEdit, IsDelete)"
            " VALUES ('G1', 33000, 1, 1, 0, 1)");
        exec(
            "INSERT INTO GroupAuthorization (CODE, MenuID, IsMake, IsInsert, IsEdit, IsDelete)"
            " VALUES ('G1', 32100, 1, 0, 0, 0)");
    }

    testsupport::TempWorkstation m_dir;
    QStringList m_messages;
    std::unique_ptr<CAppContext> m_app;
};

// The users' form, shown offscreen with its grid loaded.
std::unique_ptr<CTransFrmUser> openUserForm()
{
    auto form = std::make_unique<CTransFrmUser>();
    form->resize(640, 400);
    form->show();
    return form;
}

// The grid's columns name their fields in words, as every English caption does.
TEST_F(UsersFixture, TheColumnsAreCaptionedInWords)
{
    const std::unique_ptr<CTransFrmUser> form = openUserForm();
    QStringList captions;
    for (int column = 0; column < 5; ++column)
        captions << form->grid()->ColumnCaption(column);
    EXPECT_EQ(captions, (QStringList{"User Name", "Full Name", "Comment", "User Group", "Picture"}));
}

TEST_F(UsersFixture, NewUserInAGroupGetsExactlyTheGroupsFlagsAndRights)
{
    addSalesGroup();
    // Rows an older program left behind when it deleted an earlier "bob".
    exec("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake) VALUES ('bob', 'OLD', 999, 1)");
    exec("INSERT INTO UserShortcut (UserCode, CommandID, Name, ItemNo) VALUES ('bob', 999, 'Old', 0)");

    int picks = 0;
    CKComboPopup::SetChooser([&](const CKComboPopup& popup) {
        ++picks;
        EXPECT_EQ(popup.Entries(), QStringList{"G1 / Sales"});
        return 0;
    });
    // In a main window, as the program shows it: its status bar says what was saved.
    QMainWindow window;
    auto* form = new CTransFrmUser;
    window.setCentralWidget(form);
    window.show();
    CKInputListWnd* grid = form->grid();
    ASSERT_EQ(grid->GetRecordCount(), 0);
    // Typed as a user would: a code, then the group from its pick list or its code typed
    // in the cell (the letter case aside).
    const struct {
        const char* code;
        const char* typedGroup;  // nullptr: picked from the list
    } rows[] = {{"bob", nullptr}, {"carl", ""}, {"dora", "g1"}};
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(grid->EditCell(0, row, rows[row].code));
        if (rows[row].typedGroup)
            ASSERT_TRUE(grid->EditCell(3, row, rows[row].typedGroup));
        else
            grid->RequestPick(3, row);
    }
    EXPECT_EQ(picks, 1);
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));

    EXPECT_EQ(window.statusBar()->currentMessage(), "Users saved.");
    for (const char* code : {"bob", "dora"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rightsOf(code), (QStringList{"G1:32100:1000", "G1:33000:1101"}));
        EXPECT_EQ(flagsOf("KXUSER", code), (QList<int>{2, 5, 20}));
    }
    EXPECT_EQ(ownedRows("bob"), (QList<int>{1, 2, 0, 0, 0}));
    // Without a group nothing is copied.
    EXPECT_TRUE(rightsOf("carl").isEmpty());
    EXPECT_TRUE(flagsOf("KXUSER", "carl").isEmpty());
    // The grid shows what was saved, in the order of the rows.
    EXPECT_EQ(grid->GetData(3, 0), "G1 / Sales");
    EXPECT_EQ(grid->GetData(3, 2), "G1 / Sales");
    EXPECT_EQ(grid->GetShadowData("OldCode", 2), "dora");
}

// A group typed in the cell that no group has is refused at the save, naming the column
// and what was typed, with nothing written: the user is not stored without a group.
TEST_F(UsersFixture, AGroupThatDoesNotExistIsRefused)
{
    addSalesGroup();
    addUserWithRows("ann", 0, "G1");
    const QStringList before = snapshot();
    for (const char* typed : {"G9", "G9 / Sales", " / Sales"}) {
        SCOPED_TRACE(typed);
        const auto form = openUserForm();
        ASSERT_TRUE(form->grid()->EditCell(0, 1, "bob"));
        ASSERT_TRUE(form->grid()->EditCell(3, 1, typed));
        m_messages.clear();
        ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Group: there is no user group \"%1\". Nothing was saved.")
                                              .arg(QString::fromUtf8(typed).trimmed())});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(form->grid()->GetData(3, 1), typed) << "what was typed stays to be mended";
    }
}

TEST_F(UsersFixture, RenameAndDeleteCarryTheUsersRows)
{
    addUserWithRows("ann", 0);
    addUserWithRows("bob", 1);
    addUserWithRows("cid", 2);
    QList<UserEntry> rows = LoadUserEntries(local());
    ASSERT_EQ(rows.size(), 3);
    rows[0].code = "anna";  // renamed
    rows[1].code.clear();   // deleted
    rows[2].code = "CID";   // only the letter case changes
    ASSERT_EQ(SaveUserEntries(local(), rows), std::nullopt);

    const QList<int> all{1, 1, 1, 1, 1};
    const QList<int> none{0, 0, 0, 0, 0};
    EXPECT_EQ(ownedRows("anna"), all);
    EXPECT_EQ(ownedRows("ann"), none);
    EXPECT_EQ(ownedRows("bob"), none);
    EXPECT_EQ(ownedRows("cid"), all);

    // A later user of a deleted code starts with nothing of the old one's.
    rows = LoadUserEntries(local());
    rows.append({"bob", "New Bob", {}, {}, {}, {}});
    ASSERT_EQ(SaveUserEntries(local(), rows), std::nullopt);
    EXPECT_EQ(ownedRows("bob"), (QList<int>{1, 0, 0, 0, 0}));
}

TEST_F(UsersFixture, ACodeGivenTwiceIsRefusedWithNothingWritten)
{
    addUserWithRows("ann", 0);
    addUserWithRows("bob", 1);
    exec("INSERT INTO KXUSER (Code, UserNo) VALUES ('zed', 9)");
    const QStringList before = snapshot();

    const struct {
        const char* what;
        QList<UserEntry> rows;
    } cases[] = {
        {"two new rows", {{"ann", {}, {}, {}, {}, "ann"}, {"dan", {}, {}, {}, {}, {}}, {"DAN ", {}, {}, {}, {}, {}}}},
        {"a rename onto another row", {{"ann", {}, {}, {}, {}, "ann"}, {"Ann", {}, {}, {}, {}, "bob"}}},
        {"a user the grid does not show",
         {{"ann", "changed", {}, {}, {}, "ann"}, {"bob", {}, {}, {}, {}, {}}, {"zed", {}, {}, {}, {}, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        const std::optional<SaveRefusal> refusal = SaveUserEntries(local(), c.rows);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_FALSE(m_app->GetText(refusal->textKey).isEmpty());
        EXPECT_EQ(snapshot(), before);
    }

    // The form says so and keeps what was typed.
    const auto form = openUserForm();
    ASSERT_TRUE(form->grid()->EditCell(0, 1, "ANN"));
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
    EXPECT_EQ(m_messages.last(), m_app->GetText("MSG_USER_CODE_TWICE").arg("ANN"));
    EXPECT_EQ(form->grid()->GetData(0, 1), "ANN");
    EXPECT_EQ(snapshot(), before);
}

// A new code that looks like a given one could not be told apart at the log-on: refused,
// naming the code it looks like, with nothing written.
TEST_F(UsersFixture, ANewCodeThatLooksLikeAGivenOneIsRefused)
{
    exec("INSERT INTO KXUSER (Code, UserNo, PasswordHash) VALUES ('SA', 0, ?)", {HashPassword("boss")});
    addUserWithRows("kate", 1);
    const QStringList before = snapshot();
    const struct {
        const char16_t* typed;
        const char* looksLike;
    } cases[] = {
        {u"ＳＡ", "SA"},                // full-width letters
        {u"S\u200bA", "SA"},            // a zero-width space
        {u"S\u0410", "SA"},             // a Cyrillic A
        {u"\u0405\u0391", "SA"},        // a Cyrillic S and a Greek Alpha
        {u"\u017fa", "SA"},             // a long s
        {u"\u212Aate", "kate"},         // the Kelvin sign
        {u"KA\u200dTE\ufe0f", "kate"},  // a zero-width joiner and a variation selector
        // Characters beyond the first 65,536, and scripts and letters that look Latin.
        {u"SA\U000E0041", "SA"},          // an invisible tag character
        {u"S\U000E0100A", "SA"},          // variation selector 17
        {u"\U0001D5E6\U0001D5D4", "SA"},  // mathematical sans-serif bold letters
        {u"\u13DA\u13AA", "SA"},          // Cherokee
        {u"\uA4E2\uA4EE", "SA"},          // Lisu
        {u"S\u1D00", "SA"},               // a small capital
        {u"S\u0251", "SA"},               // a Latin alpha
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const std::optional<SaveRefusal> refusal = SaveUserEntries(
            local(), {{"SA", {}, {}, {}, {}, "SA"}, {"kate", {}, {}, {}, {}, "kate"}, {typed, {}, {}, {}, {}, {}}});
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->textKey, "MSG_CODE_LOOKS_LIKE");
        EXPECT_EQ(refusal->detail, c.looksLike);
        EXPECT_EQ(snapshot(), before);
    }
    // Codes unlike any other are taken, each beside the others.
    QList<UserEntry> distinct = {{"SA", {}, {}, {}, {}, "SA"}, {"kate", {}, {}, {}, {}, "kate"}};
    for (const char16_t* code :
         {u"SAM", u"S", u"A", u"AS", u"SB", u"001", u"002", u"010", u"100", u"\u0E2A\u0E21", u"\u0E2A\u0E21\u0E1A"})
        distinct << UserEntry{QString::fromUtf16(code), {}, {}, {}, {}, {}};
    const std::optional<SaveRefusal> refusal = SaveUserEntries(local(), distinct);
    EXPECT_FALSE(refusal.has_value()) << (refusal ? refusal->detail.toStdString() : std::string());
}

// Typed into the users' grid after a given code: Thai codes a Thai reader tells apart are
// both users; a code nobody could tell from the given one, or that shows a character as
// nothing, is refused by the save, naming why, with nothing written.
TEST_F(UsersFixture, TheGridTellsCodesApartAsTheirReadersDo)
{
    exec("INSERT INTO KXUSER (Code, UserNo, PasswordHash) VALUES ('SA', 0, ?)", {HashPassword("boss")});
    const auto userCodes = [this] {
        QStringList codes;
        CZRowset rows(&local());
        EXPECT_TRUE(rows.Open(QStringLiteral("SELECT Code FROM KXUSER")));
        for (; !rows.IsEOF(); rows.FetchRow())
            codes << rows.GetFieldValue(1);
        return codes;
    };
    const auto typeNewCode = [this](const QString& code) {
        const auto form = openUserForm();
        m_messages.clear();
        EXPECT_TRUE(form->grid()->EditCell(0, form->grid()->GetRecordCount(), code));
        EXPECT_TRUE(form->toolBar()->Press(kCmdRecSave));
    };
    for (const testsupport::LookAlikeCodePair& pair : testsupport::kLookAlikeCodePairs) {
        const QString given = pair.Given();
        const QString typed = pair.Typed();
        SCOPED_TRACE(pair.Trace());
        exec("DELETE FROM KXUSER WHERE Code <> 'SA'");
        if (given != "SA")
            typeNewCode(given);
        ASSERT_TRUE(userCodes().contains(given));
        const QStringList before = snapshot();

        typeNewCode(typed);
        if (!pair.refusalKey) {
            EXPECT_TRUE(userCodes().contains(typed)) << m_messages.join('\n').toStdString();
            EXPECT_TRUE(userCodes().contains(given));
            continue;
        }
        EXPECT_EQ(m_messages, QStringList{m_app->GetText(pair.refusalKey).arg(QString::fromUtf16(pair.refusal))});
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(UsersFixture, TheAdministratorCanNeitherGoNorBeTakenOver)
{
    exec("INSERT INTO KXUSER (Code, UserNo, PasswordHash) VALUES ('SA', 0, ?)", {HashPassword("boss")});
    exec("INSERT INTO KXUSER (Code, UserNo, PasswordHash) VALUES ('clerk', 1, ?)", {HashPassword("mine")});
    const QStringList before = snapshot();
    const QString refusal = m_app->GetText("MSG_USER_ADMINISTRATOR_KEPT");
    const struct {
        const char* what;
        std::function<void(CKInputListWnd&)> edit;
        const char* named;  // the code the refusal names
    } cases[] = {
        {"SA's row deleted", [](CKInputListWnd& grid) { grid.UserDeleteRow(0); }, "SA"},
        {"SA's code cleared", [](CKInputListWnd& grid) { grid.EditCell(0, 0, ""); }, "SA"},
        {"SA renamed", [](CKInputListWnd& grid) { grid.EditCell(0, 0, "boss"); }, "SA"},
        {"SA's code in lower case", [](CKInputListWnd& grid) { grid.EditCell(0, 0, "sa"); }, "SA"},
        {"SA renamed and a clerk renamed to SA",
         [](CKInputListWnd& grid) {
             grid.EditCell(0, 0, "boss");
             grid.EditCell(0, 1, "sa");
         },
         "SA"},
        {"a new row for SA after SA's row was deleted",
         [](CKInputListWnd& grid) {
             grid.UserDeleteRow(0);
             grid.EditCell(0, 1, "SA");
         },
         "SA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto form = openUserForm();
        c.edit(*form->grid());
        m_messages.clear();
        ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
        EXPECT_EQ(m_messages, QStringList{refusal.arg(c.named)});
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(UsersFixture, GroupsKeepTheirRightsAndMembersWhenRenamedAndLeaveNoneWhenDeleted)
{
    addSalesGroup();
    exec("INSERT INTO KXUserGroup (Code, Name) VALUES ('G2', 'Stock')");
    exec("INSERT INTO GroupAuthorization (CODE, MenuID, IsMake) VALUES ('G2', 101, 1)");
    addUserWithRows("ann", 0, "G1");
    addUserWithRows("bob", 1, "G2");

    CTransFrmUserGroup form;
    form.show();
    CKInputListWnd* grid = form.grid();
    ASSERT_EQ(grid->GetRecordCount(), 2);
    ASSERT_TRUE(grid->EditCell(0, 0, "SALES"));
    ASSERT_TRUE(grid->EditCell(0, 1, ""));
    ASSERT_TRUE(form.toolBar()->Press(kCmdRecSave));
    EXPECT_EQ(m_messages, QStringList{});

    EXPECT_EQ(UsersOfGroup(local(), "SALES"), QStringList{"ann"});
    EXPECT_EQ(rightsOf("ann"), QStringList{"SALES:101:1000"});
    EXPECT_EQ(flagsOf("KXUserGroup", "SALES"), (QList<int>{2, 5, 20}));
    CZRowset rights(&local());
    ASSERT_TRUE(rights.Open("SELECT CODE, COUNT(*) AS n FROM GroupAuthorization GROUP BY CODE"));
    EXPECT_EQ(rights.GetRecordCount(), 1);
    EXPECT_EQ(rights.GetFieldValue("CODE"), "SALES");
    EXPECT_EQ(rights.GetFieldValueInt("n"), 2);
    EXPECT_TRUE(UsersOfGroup(local(), "G2").isEmpty());
    EXPECT_EQ(grid->GetRecordCount(), 1);
}

TEST(UserStore, GroupCodeOfACell)
{
    const struct {
        const char* cell;
        const char* code;
    } cases[] = {
        {"G1 / Sales", "G1"}, {"G1/Sales / North", "G1"}, {"  G1  /", "  G1"}, {"G1", ""}, {"", ""}, {"/ x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupCodeOfCell(c.cell), c.code) << c.cell;
}

// Passwords on a company file: kept as the salted hash the log-on checks.
class FilePasswords : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        UiServices().pause = [](int) {};
        const QString path = m_dir.filePath("company.db");
        CZDataSource file;
        ConnectionSpec spec;
        spec.fileOrHost = path;
        ASSERT_TRUE(file.Connect(spec));
        exec(
            "INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER)"
            " VALUES (?, '', 'Shop', 'SQLite')",
            {path});
    }
    void TearDown() override
    {
        ResetUiServices();
        UsersFixture::TearDown();
    }
    QString storedHash(const QString& code)
    {
        CZRowset row(&local());
        EXPECT_TRUE(row.Open("SELECT PasswordHash FROM KXUSER WHERE Code = ?", {code}));
        return row.GetFieldValue("PasswordHash");
    }
    LoginResult logOn(const QString& user, const QString& password)
    {
        CLoginService service(*m_app);
        service.LogOff();
        return service.Connect({"Shop", user, password}, {});
    }
};

TEST_F(FilePasswords, SaOrTheUserThemselvesSetsAPasswordThatLogsOn)
{
    addUserWithRows("ann", 0);
    addUserWithRows("bob", 1);
    const struct {
        const char* session;
        const char* user;
        const char* first;
        const char* second;
        const char* outcome;  // the message key
    } cases[] = {
        {"bob", "ann", "secret", "secret", "USER_PASSWORD_NOT_ALLOWED"},
        {"", "ann", "secret", "secret", "USER_PASSWORD_NOT_ALLOWED"},
        {"sa", "ann", "", "", "LOGIN_PASSWORD_EMPTY"},
        {"sa", "ann", "secret", "secert", "LOGIN_PASSWORDS_DIFFER"},
        {"sa", "nobody", "secret", "secret", "LOGIN_PASSWORD_NOT_SAVED"},
        {"SA", "ann", "first", "first", "USER_PASSWORD_SET"},
        {"ANN", "ann", "รหัส'ลับ", "รหัส'ลับ", "USER_PASSWORD_SET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.session << " sets " << c.user);
        const QString before = storedHash(c.user);
        const PasswordOutcome outcome =
            SetUserPassword(local(), m_app->MainDataSource, m_app->rights, c.session, c.user,
                            QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        EXPECT_EQ(outcome.textKey, c.outcome);
        EXPECT_EQ(outcome.set, QString(c.outcome) == "USER_PASSWORD_SET");
        if (!outcome.set)
            EXPECT_EQ(storedHash(c.user), before);
    }
    EXPECT_TRUE(IsPasswordHash(storedHash("ann")));
    EXPECT_EQ(logOn("ann", QString::fromUtf8("รหัส'ลับ")), LoginResult::Connected);
    EXPECT_EQ(logOn("ann", "first"), LoginResult::Refused);
    // A user without a password cannot log on, whatever is typed.
    EXPECT_EQ(logOn("bob", ""), LoginResult::Refused);
    EXPECT_EQ(UsersWithoutPassword(local()), QStringList{"bob"});
}

TEST_F(FilePasswords, TheFormSaysWhoCannotLogOnAndSetsThePickedUsersPassword)
{
    m_app->UserCode = "SA";
    const auto form = openUserForm();
    ASSERT_TRUE(form->grid()->EditCell(0, 0, "ann"));
    // A row not saved yet has no user to set a password for.
    int asked = 0;
    form->SetPasswordPrompt([&](const QString& user) {
        ++asked;
        EXPECT_EQ(user, "ann");
        return std::optional<NewPassword>(NewPassword{"open-sesame", "open-sesame"});
    });
    form->grid()->Select(0, 0);
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecKey));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(m_messages.last(), m_app->GetText("USER_SAVE_BEFORE_PASSWORD"));

    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
    EXPECT_EQ(m_messages.last(), m_app->GetText("USER_NEEDS_PASSWORD").arg("ann"));
    EXPECT_EQ(logOn("ann", ""), LoginResult::Refused);

    m_app->UserCode = "SA";
    m_messages.clear();
    form->grid()->Select(0, 0);
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecKey));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_messages, QStringList{m_app->GetText("USER_PASSWORD_SET").arg("ann")});
    // Not stored as written (a random salted hash could hold a short word by chance).
    EXPECT_FALSE(storedHash("ann").contains("open-sesame"));
    // A minute after ann's refused log-on above, past its wait.
    UiServices().now = [] { return QDateTime::currentDateTime().addSecs(60); };
    EXPECT_EQ(logOn("ann", "open-sesame"), LoginResult::Connected);
}

TEST_F(FilePasswords, AUserDeletedFromTheGridIsGoneAndCannotLogOn)
{
    addUserWithRows("ann", 0);
    addUserWithRows("bob", 1);
    ASSERT_EQ(SetUserPassword(local(), m_app->MainDataSource, m_app->rights, "SA", "bob", "his", "his").textKey,
              "USER_PASSWORD_SET");
    ASSERT_EQ(logOn("bob", "his"), LoginResult::Connected);
    CLoginService(*m_app).LogOff();

    const auto form = openUserForm();
    form->grid()->Select(0, 1);
    QTest::keyClick(form->grid()->view(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(form->grid()->GetRecordCount(), 1) << "Ctrl+Delete removed the row";
    m_messages.clear();
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));

    EXPECT_EQ(m_messages, QStringList{m_app->GetText("USER_NEEDS_PASSWORD").arg("ann")});
    EXPECT_EQ(ownedRows("bob"), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(ownedRows("ann"), (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(form->grid()->GetRecordCount(), 1) << "the row does not come back on reload";
    EXPECT_EQ(logOn("bob", "his"), LoginResult::Refused);
}

// True when the server's secret was made from the password (RFC 5802 and 7677).
bool scramSecretMatches(const QString& secret, const QString& password)
{
    const QStringList parts = secret.split('$');
    if (parts.size() != 3 || parts[0] != "SCRAM-SHA-256")
        return false;
    const QStringList iterationsAndSalt = parts[1].split(':');
    const QStringList keys = parts[2].split(':');
    if (iterationsAndSalt.size() != 2 || keys.size() != 2)
        return false;
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), QByteArray::fromBase64(iterationsAndSalt[1].toLatin1()),
        iterationsAndSalt[0].toInt(), 32);
    const QByteArray clientKey = QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray serverKey = QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256);
    return QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256).toBase64() == keys[0].toLatin1() &&
           serverKey.toBase64() == keys[1].toLatin1();
}

// Passwords on a PostgreSQL company: the server's roles.
TEST_F(UsersFixture, ServerRolesGetTheirPasswordFromALogOnThatMayManageRoles)
{
    testdb::Scratch scratch(DbEngine::PostgreSQL);
    CZDataSource& admin = m_app->MainDataSource;
    CONNECT_OR_SKIP(scratch, admin);
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString clerk = "O'Neil \"" + tag + "\"";  // a role name that needs quoting
    const QString plain = "plain_" + tag;
    ASSERT_GE(admin.Execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(QuoteIdentifier(plain))), 0);
    const auto secretOf = [&](const QString& role) {
        CZRowset row(&admin);
        EXPECT_TRUE(
            row.Open("SELECT rolpassword, CASE WHEN rolcanlogin THEN 1 ELSE 0 END AS login"
                     " FROM pg_authid WHERE rolname = ?",
                     {role}));
        return row.IsEOF() ? QString("(none)") : row.GetFieldValue("rolpassword") + row.GetFieldValue("login");
    };

    // A role that may manage roles creates a missing one, then changes its password.
    for (const char* password : {"first", "sec'ond"}) {
        SCOPED_TRACE(password);
        const PasswordOutcome outcome = SetUserPassword(local(), admin, m_app->rights, "SA", clerk, password, password);
        EXPECT_TRUE(outcome.set) << outcome.textKey.toStdString();
        const QString secret = secretOf(clerk);
        ASSERT_TRUE(secret.endsWith('1')) << "a role that logs on";
        EXPECT_TRUE(scramSecretMatches(secret.chopped(1), password));
    }
    EXPECT_EQ(secretOf(plain), "1") << "no password yet";

    // A role without that right changes only its own password, and says who else must.
    CZDataSource asPlain;
    ConnectionSpec spec = scratch.spec();
    spec.user = plain;
    ASSERT_TRUE(asPlain.Connect(spec)) << asPlain.lastError().toStdString();
    const QString clerkBefore = secretOf(clerk);
    const PasswordOutcome refused = SetUserPassword(local(), asPlain, m_app->rights, "SA", clerk, "third", "third");
    EXPECT_FALSE(refused.set);
    EXPECT_EQ(refused.textKey, "USER_PASSWORD_SERVER_ADMIN");
    EXPECT_EQ(secretOf(clerk), clerkBefore);
    const PasswordOutcome own = SetUserPassword(local(), asPlain, m_app->rights, plain, plain, "mine", "mine");
    EXPECT_TRUE(own.set) << asPlain.lastError().toStdString();
    EXPECT_TRUE(scramSecretMatches(secretOf(plain).chopped(1), "mine"));
    asPlain.Disconnect();

    for (const QString& role : {clerk, plain})
        EXPECT_GE(admin.Execute(QStringLiteral("DROP ROLE %1").arg(QuoteIdentifier(role))), 0);
    // Nothing went into the local hashes.
    CZRowset hashes(&local());
    ASSERT_TRUE(hashes.Open("SELECT COUNT(*) AS n FROM KXUSER WHERE PasswordHash IS NOT NULL"));
    EXPECT_EQ(hashes.GetFieldValueInt("n"), 0);
}

// A company on a PostgreSQL server, made by a role of its own through the program's
// Create New Database, with its users entered in the Users form. The test's server
// account plays the server's administrator.
class ServerCompanyUsers : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        if (!testdb::postgresServer(m_server)) {
            if (testdb::Scratch::postgresRequired())
                FAIL() << "no PostgreSQL server";
            GTEST_SKIP() << "PostgreSQL not available";
        }
        m_server.schema.clear();
        ASSERT_TRUE(m_serverAdmin.Connect(m_server)) << m_serverAdmin.lastError().toStdString();
    }
    void TearDown() override
    {
        CLoginService(*m_app).LogOff();
        if (!m_database.isEmpty())
            CZCreateDB().Drop_PG(m_server, m_database);
        for (const QString& role : m_roles)
            EXPECT_GE(m_serverAdmin.Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(QuoteIdentifier(role))), 0);
        m_serverAdmin.Disconnect();
        UsersFixture::TearDown();
    }
    // A role the server's administrator makes (names made here: role statements take no
    // bound values).
    void makeRole(const QString& role, const char* options)
    {
        ASSERT_GE(m_serverAdmin.Execute(
                      QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(QuoteIdentifier(role), QLatin1String(options))),
                  0)
            << m_serverAdmin.lastError().toStdString();
        m_roles << role;
    }
    // The company made by the role, empty, registered as kCompany.
    void makeCompanyAs(const QString& role)
    {
        m_database = "pos_users_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
        NewCompany company;
        company.companyName = kCompany;
        company.engine = DbEngine::PostgreSQL;
        company.server = m_server;
        company.server.user = role;
        company.database = m_database;
        const std::optional<CompanyNotCreated> failed = CreateCompany(local(), company, {});
        ASSERT_FALSE(failed) << failed->textKey.toStdString() << failed->detail.toStdString();
    }
    // The server's administrator lets the role read the company's tables, which a log-on
    // needs.
    void grantReading(const QString& role)
    {
        CZDataSource company;
        ConnectionSpec spec = m_server;
        spec.database = m_database;
        ASSERT_TRUE(company.Connect(spec)) << company.lastError().toStdString();
        ASSERT_GE(company.Execute(
                      QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(QuoteIdentifier(role))),
                  0)
            << company.lastError().toStdString();
    }
    // A whole log-on, as the log-on dialog makes it: the session's rights are loaded.
    LoginResult logOn(const QString& role)
    {
        CLoginService service(*m_app);
        service.LogOff();
        LoginResult result = LoginResult::Refused;
        service.LoginAndConnect([&](CLoginService& dialog) {
            result = dialog.Connect({kCompany, role, "typed"}, {});
            return result == LoginResult::Connected;
        });
        return result;
    }
    QString secretOf(const QString& role)
    {
        CZRowset row(&m_serverAdmin);
        EXPECT_TRUE(row.Open("SELECT rolpassword FROM pg_authid WHERE rolname = ?", {role}));
        return row.GetFieldValue("rolpassword");
    }

    static inline const QString kCompany = QStringLiteral("Roles Mart");
    ConnectionSpec m_server;
    CZDataSource m_serverAdmin;
    QString m_database;
    QStringList m_roles;
};

// The role that made a server company is its administrator, so it sets the passwords of
// the company's users in the Users form, through its right to manage the server's roles.
// A user who is not the administrator sets only their own, even through a role the server
// would let change others'.
TEST_F(ServerCompanyUsers, TheCompanysAdministratorSetsItsUsersPasswordsInTheForm)
{
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString maker = "maker_" + tag;
    const QString clerk = "clerk_" + tag;
    makeRole(maker, "CREATEDB CREATEROLE");
    makeRole(clerk, "CREATEROLE");
    if (HasFatalFailure())
        return;
    makeCompanyAs(maker);
    grantReading(clerk);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(logOn(maker), LoginResult::Connected) << m_messages.join('\n').toStdString();
    ASSERT_TRUE(m_app->rights.IsSessionAdministrator(maker));

    const auto form = openUserForm();
    ASSERT_TRUE(form->grid()->EditCell(0, 0, maker));
    ASSERT_TRUE(form->grid()->EditCell(0, 1, clerk));
    ASSERT_TRUE(form->toolBar()->Press(kCmdRecSave));
    const auto rowOf = [&](const QString& code) {
        for (int row = 0; row < form->grid()->GetRecordCount(); ++row)
            if (form->grid()->GetData(0, row) == code)
                return row;
        return -1;
    };
    ASSERT_GE(rowOf(clerk), 0);
    QStringList asked;
    form->SetPasswordPrompt([&](const QString& user) {
        asked << user;
        return std::optional<NewPassword>(NewPassword{"till's key", "till's key"});
    });
    const auto setPasswordOf = [&](const QString& code) {
        m_messages.clear();
        form->grid()->Select(0, rowOf(code));
        EXPECT_TRUE(form->toolBar()->Press(kCmdRecKey));
    };

    setPasswordOf(clerk);
    EXPECT_EQ(asked, QStringList{clerk});
    EXPECT_EQ(m_messages, QStringList{m_app->GetText("USER_PASSWORD_SET").arg(clerk)});
    EXPECT_TRUE(scramSecretMatches(secretOf(clerk), "till's key"));

    // The clerk, logged on, is not the company's administrator: the maker's password is
    // not theirs to set, and nothing is asked.
    ASSERT_EQ(logOn(clerk), LoginResult::Connected) << m_messages.join('\n').toStdString();
    ASSERT_FALSE(m_app->rights.IsSessionAdministrator(clerk));
    const QString makerBefore = secretOf(maker);
    setPasswordOf(maker);
    EXPECT_EQ(asked, QStringList{clerk});
    EXPECT_EQ(m_messages, QStringList{m_app->GetText("USER_PASSWORD_NOT_ALLOWED").arg(maker)});
    EXPECT_EQ(secretOf(maker), makerBefore);
}

// The administration commands through the main window on each engine. The local user
// table stays empty, as on a workstation whose users are the server's roles.
class AdminCommandsOnEngine : public UsersFixture, public ::testing::WithParamInterface<DbEngine> {};

TEST_P(AdminCommandsOnEngine, NeedALogOnAndTheirRightEvenWithoutLocalUsers)
{
    CViewRegistry views;
    RegisterAllScreens(views);
    CMainFrame frame(views);
    const int commands[] = {kCmdUsers, kCmdUserGroups, kCmdUserRights, kCmdDatabaseUserManager};
    const auto opened = [&] { return frame.workspace()->subWindowList().size(); };

    // Nobody logged on: nothing opens.
    for (const int id : commands)
        frame.OnCommand(id);
    EXPECT_EQ(opened(), 0);

    // Logged on without those rights: refused, each with the message.
    testdb::Scratch scratch(GetParam());
    CONNECT_OR_SKIP(scratch, m_app->MainDataSource);
    m_app->UserCode = "clerk";
    m_messages.clear();
    for (const int id : commands)
        frame.OnCommand(id);
    EXPECT_EQ(opened(), 0);
    EXPECT_EQ(m_messages, QStringList(std::size(commands), m_app->GetText("CANNOT_OPEN")));

    // The administrator opens them.
    m_app->UserCode = "SA";
    frame.OnCommand(kCmdUsers);
    EXPECT_EQ(opened(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdminCommandsOnEngine, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
