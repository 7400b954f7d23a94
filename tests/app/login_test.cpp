#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <QUuid>

#include "app/dlg_user_login.h"
#include "app/local_config_db.h"
#include "app/login.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/company_title.h"
#include "framework/core/font_records.h"
#include "framework/core/password_refusals.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"
#include "support/shipped_texts.h"
#include "support/testdb.h"

namespace {

const QString kCompany = QStringLiteral("Somchai's Mart");

// A workstation: its settings store, data and configuration folders in a temporary
// folder, its local configuration database, and a recorder of messages.
class LoginFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        // A refused log-on waits before it answers: here it only records how long.
        UiServices().pause = [this](int milliseconds) { m_pauses << milliseconds; };
        m_app = std::make_unique<CAppContext>();
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));  // English: the texts checked below
        // The local configuration database exactly as the program builds it.
        const QString configFolder = m_dir.filePath("config");
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(local_(), m_dir.filePath("data"), &why)) << why.toStdString();
        ASSERT_TRUE(InstallUpgradeScript(configFolder, &why)) << why.toStdString();
        ASSERT_EQ(CheckLocalSchema(local_(), UpgradeScriptPath(configFolder)), SchemaCheckResult::Upgraded);
    }

    void TearDown() override
    {
        m_app.reset();
        SetMessageRecorder({});
        ResetUiServices();
    }

    CZDataSource& local_() { return m_app->LocalDatabase; }

    // The clock a minute on: past the wait a refused password sets before the code's next try.
    void aMinuteLater()
    {
        m_clock = m_clock.addSecs(60);
        UiServices().now = [this] { return m_clock; };
    }

    // The program closed and started again on the same workstation.
    void restart()
    {
        m_app.reset();
        m_app = std::make_unique<CAppContext>();
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, 1));
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(local_(), m_dir.filePath("data"), &why)) << why.toStdString();
    }

    void addConnection(const QString& company, const QString& server, const QString& database, const QString& provider)
    {
        ASSERT_EQ(local_().Execute("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER)"
                                   " VALUES (?, ?, ?, ?)",
                                   {server, database, company, provider}),
                  1);
    }

    // A company file on this workstation, stored with padded columns as a fixed-width
    // column would hold them.
    void addFileCompany(const QString& company)
    {
        const QString path = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + ".db");
        CZDataSource file;
        ConnectionSpec spec;
        spec.fileOrHost = path;
        EXPECT_TRUE(file.Connect(spec));
        addConnection(company, path + "   ", "  ", "SQLite");
    }

    // A user with a password (no hash for an empty one), a name, a picture and the
    // option flags 1 and 3 set.
    void addUser(const QString& code, const QString& password)
    {
        ASSERT_EQ(local_().Execute("INSERT INTO KXUSER (Code, Name, PicFileName, PasswordHash, KXOption1, KXOption3)"
                                   " VALUES (?, ?, ?, ?, 1, 1)",
                                   {code, "Name of " + code, code + ".jpg",
                                    password.isEmpty() ? QString() : HashPassword(password)}),
                  1);
    }

    void addRight(const QString& code, int menuId)
    {
        ASSERT_EQ(
            local_().Execute("INSERT INTO UserAuthorization (CODE, MenuID, IsMake) VALUES (?, ?, 1)", {code, menuId}),
            1);
    }

    QString storedHash(const QString& code)
    {
        CZRowset row(&local_());
        row.Open("SELECT PasswordHash FROM KXUSER WHERE Code = ?", {code});
        return row.IsEOF() ? QString() : row.GetFieldValue("PasswordHash");
    }

    // Connect pressed once with the entries; the first-password prompt must not be asked.
    LoginResult press(const QString& company, const QString& user, const QString& password)
    {
        CLoginService service(*m_app);
        return service.Connect({company, user, password}, [] {
            ADD_FAILURE() << "asked for a first password";
            return std::optional<NewPassword>();
        });
    }

    testsupport::TempWorkstation m_dir;
    QStringList m_messages;
    QList<int> m_pauses;
    QDateTime m_clock = QDateTime::currentDateTime();
    std::unique_ptr<CAppContext> m_app;
};

TEST_F(LoginFixture, FileCompanyLetsInOnlyWithTheStoredPassword)
{
    addFileCompany(kCompany);
    addUser("ann", "right");
    addUser("O'Neil", "quote'd");
    addUser("carl", "");

    const struct {
        const char* user;
        const char* password;
        const char* recorded;  // the user code after the log-on; nullptr when refused
    } cases[] = {
        {"ann", "right", "ann"},
        {"ANN", "right", "ann"},  // known by the code the table keeps, as typed or not
        {"O'Neil", "quote'd", "O'Neil"},
        {"ann", "wrong", nullptr},
        {"ann", "Right", nullptr},
        {"ann", "", nullptr},
        {"nobody", "right", nullptr},  // no row: no password to check
        {"carl", "", nullptr},         // a row without a password
        {"x' OR '1'='1", "right", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " / " << c.password);
        aMinuteLater();
        CLoginService(*m_app).LogOff();
        m_messages.clear();
        const bool in = c.recorded != nullptr;
        EXPECT_EQ(press(kCompany, c.user, c.password), in ? LoginResult::Connected : LoginResult::Refused);
        EXPECT_EQ(m_app->MainDataSource.IsConnect(), in);
        EXPECT_EQ(m_app->UserCode, in ? QString(c.recorded) : QString());
        EXPECT_EQ(m_messages.size(), in ? 0 : 1);
    }
}

TEST_F(LoginFixture, EntriesAndCompaniesThatCannotConnectStayInTheDialog)
{
    addFileCompany(kCompany);
    addConnection("Old Shop", "C:\\data\\old.mdb", " ", "Microsoft.Jet.OLEDB.4.0");
    addConnection("Gone", m_dir.filePath("gone.db"), "", "SQLite");
    addUser("ann", "right");

    const struct {
        const char* company;
        const char* user;
        LoginResult result;
        const char* message;  // nullptr: the text of NOT_CONNET
    } cases[] = {
        {"", "ann", LoginResult::CompanyEmpty, "Please enter company name"},
        {"   ", "ann", LoginResult::CompanyEmpty, "Please enter company name"},
        {"Somchai's Mart", " ", LoginResult::UserEmpty, "Please enter user ID"},
        {"Somchai", "ann", LoginResult::UnknownCompany, "Can not connect to specify connection"},
        {"old shop", "ann", LoginResult::UnknownCompany, "Can not connect to specify connection"},
        {"Gone", "ann", LoginResult::Refused, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        m_messages.clear();
        EXPECT_EQ(press(c.company, c.user, "right"), c.result);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(c.message ? QString(c.message) : m_app->GetText("NOT_CONNET")));
        EXPECT_FALSE(m_app->MainDataSource.IsConnect());
    }
    // A missing company file is refused, not created empty.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("gone.db")));
}

TEST_F(LoginFixture, AdministratorChoosesTheFirstPasswordTwice)
{
    addFileCompany(kCompany);
    const struct {
        std::optional<NewPassword> typed;
        LoginResult result;
        int messages;
    } cases[] = {
        {std::nullopt, LoginResult::PasswordNotChosen, 0},  // cancelled
        {NewPassword{"", ""}, LoginResult::PasswordNotChosen, 1},
        {NewPassword{"first", "frist"}, LoginResult::PasswordNotChosen, 1},
        {NewPassword{"first", "first"}, LoginResult::Connected, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        m_messages.clear();
        int asked = 0;
        const LoginResult result = CLoginService(*m_app).Connect({kCompany, "sa", "whatever"}, [&] {
            ++asked;
            return c.typed;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(m_messages.size(), c.messages);
        EXPECT_EQ(m_app->MainDataSource.IsConnect(), c.result == LoginResult::Connected);
        EXPECT_EQ(storedHash("SA").isEmpty(), c.result != LoginResult::Connected);
    }

    // Only a salted hash is stored, and from now on SA is checked like anybody else.
    EXPECT_TRUE(IsPasswordHash(storedHash("SA")));
    EXPECT_TRUE(VerifyPassword("first", storedHash("SA")));
    CLoginService(*m_app).LogOff();
    EXPECT_EQ(press(kCompany, "SA", "first"), LoginResult::Connected);
    CLoginService(*m_app).LogOff();
    EXPECT_EQ(press(kCompany, "Sa", "whatever"), LoginResult::Refused);
}

TEST_F(LoginFixture, AdministratorRowWithoutPasswordGetsOne)
{
    addFileCompany(kCompany);
    addUser("SA", "");
    const LoginResult result = CLoginService(*m_app).Connect({kCompany, "SA", ""}, [] {
        return std::optional<NewPassword>(NewPassword{"chosen", "chosen"});
    });
    EXPECT_EQ(result, LoginResult::Connected);
    CZRowset rows(&local_());
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) AS n FROM KXUSER"));
    EXPECT_EQ(rows.GetFieldValueInt("n"), 1);
    EXPECT_TRUE(VerifyPassword("chosen", storedHash("SA")));
}

TEST_F(LoginFixture, OnlyAWorkstationThatNeverHadAnAdministratorChoosesSasPassword)
{
    addFileCompany(kCompany);
    const auto exec = [this](const char* sql) { ASSERT_GE(local_().Execute(sql), 0) << sql; };
    const struct {
        const char* what;
        const char* before;  // a statement run first, as an older program or a hand could
        const char* user;
        const char* password;
        LoginResult result;
        bool asked;           // the first-password step ran
        const char* message;  // the key the message starts with; nullptr for none
    } steps[] = {
        {"first start", nullptr, "sa", "", LoginResult::Connected, true, nullptr},
        {"SA with the chosen password", nullptr, "SA", "chosen", LoginResult::Connected, false, nullptr},
        {"long s looks like SA", nullptr, "\u017Fa", "chosen", LoginResult::Refused, false, "NOT_CONNET"},
        {"full-width SA", nullptr, "\uFF33\uFF21", "", LoginResult::Refused, false, "NOT_CONNET"},
        {"SA's row deleted", "DELETE FROM KXUSER WHERE Code = 'SA'", "sa", "", LoginResult::Refused, false,
         "LOGIN_ADMINISTRATOR_MISSING"},
        {"SA's row back without a password", "INSERT INTO KXUSER (Code) VALUES ('Sa')", "SA", "mine",
         LoginResult::Refused, false, "LOGIN_ADMINISTRATOR_MISSING"},
        {"SA's password cleared", "UPDATE KXUSER SET PasswordHash = '' WHERE Code = 'Sa'", "sa", "",
         LoginResult::Refused, false, "LOGIN_ADMINISTRATOR_MISSING"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        aMinuteLater();
        if (step.before)
            exec(step.before);
        CLoginService(*m_app).LogOff();
        m_messages.clear();
        int asked = 0;
        const QString user = QString::fromUtf8(step.user);
        const LoginResult result = CLoginService(*m_app).Connect({kCompany, user, step.password}, [&] {
            ++asked;
            return std::optional<NewPassword>(NewPassword{"chosen", "chosen"});
        });
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(asked, step.asked ? 1 : 0);
        ASSERT_EQ(m_messages.size(), step.message ? 1 : 0);
        if (step.message)
            EXPECT_TRUE(m_messages[0].startsWith(m_app->GetText(step.message))) << m_messages[0].toStdString();
    }
}

// LoginAndConnect with a dialog that connects with the entries given, or cancels.
class Session : public LoginFixture {
protected:
    bool logOn(const LoginRequest& request, const LoginHooks& hooks = {})
    {
        CLoginService service(*m_app, hooks);
        return service.LoginAndConnect([&](CLoginService& s) {
            ++m_dialogs;
            return s.Connect(request, {}) == LoginResult::Connected;
        });
    }
    bool cancel()
    {
        return CLoginService(*m_app).LoginAndConnect([&](CLoginService&) {
            ++m_dialogs;
            return false;
        });
    }
    int m_dialogs = 0;
};

TEST_F(Session, NobodyStaysLoggedOnAfterADisconnect)
{
    addFileCompany(kCompany);
    addUser("ann", "right");
    addRight("ann", kCmdFrontStoreSale);

    // Through the log-off, and through a connection dropped some other way.
    for (const bool throughLogOff : {true, false}) {
        SCOPED_TRACE(throughLogOff);
        ASSERT_TRUE(logOn({kCompany, "ann", "right"}));
        if (throughLogOff) {
            CLoginService(*m_app).LogOff();
            EXPECT_TRUE(m_app->UserCode.isEmpty());
        } else {
            m_app->MainDataSource.Disconnect();
        }
        EXPECT_FALSE(cancel());
        EXPECT_TRUE(m_app->UserCode.isEmpty());
        EXPECT_TRUE(m_app->UserName.isEmpty());
        EXPECT_TRUE(m_app->ServerDsn.isEmpty());
        EXPECT_FALSE(m_app->rights.Allows(m_app->UserCode, kCmdFrontStoreSale, RightColumn::IsMake));
    }
}

TEST_F(Session, TheUsersFontFileIsNamedByTheStoredCode)
{
    addFileCompany(kCompany);
    addUser("SA", "boss");
    ASSERT_TRUE(logOn({kCompany, "sa", "boss"}));
    EXPECT_EQ(m_app->UserCode, "SA");
    // SA's choice of fonts goes to SA's own file, never to the default every user without
    // a file of their own reads.
    const QString folder = m_app->GetDataFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(SaveFontRecords(folder, m_app->UserCode, FontRecordSet{}, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("SAFont.dat")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("saFont.dat")));
}

TEST_F(Session, WithoutTheLocalDatabaseNoDialogOpens)
{
    local_().Disconnect();
    EXPECT_FALSE(cancel());
    EXPECT_EQ(m_dialogs, 0);
}

// Before a log-on no company is named; a company made new has no company row: after a
// company that had one, none of the first company's data stays, every window's title says the data is missing, and System
// Configuration is offered to a user who may open it; a yes opens it.
TEST_F(Session, ANewCompanyShowsNoOtherCompanysDataAndOffersSystemConfiguration)
{
    testdb::Scratch shop(DbEngine::SQLite);
    testdb::Scratch fresh(DbEngine::SQLite);
    for (testdb::Scratch* scratch : {&shop, &fresh}) {
        CZDataSource company;
        MAKE_COMPANY_OR_SKIP(*scratch, company);
        if (scratch == &shop)
            ASSERT_TRUE(
                testdb::insertRows(company, "KXConfigurations",
                                   {{{"CompanyName", "ร้านสมใจ"}, {"Address", "1 ถนนสุขุมวิท"}, {"AmountPoint", 3}}}));
    }
    addConnection(kCompany, shop.spec().fileOrHost, "", "SQLite");
    addConnection("New shop", fresh.spec().fileOrHost, "", "SQLite");
    addUser("ann", "right");
    int setupsOpened = 0;
    LoginHooks hooks;
    hooks.openCompanySetup = [&] { ++setupsOpened; };

    // Before the log-on there is no company: nothing names one.
    EXPECT_EQ(CompanyProfileText(*m_app), "");
    ASSERT_TRUE(logOn({kCompany, "ann", "right"}, hooks));
    EXPECT_EQ(CompanyTitle(*m_app), "ร้านสมใจ");
    // A company file has no database name apart from its path: no separator is left over.
    m_app->companyConfig.Telephone.clear();
    ASSERT_FALSE(m_app->ServerDsn.isEmpty());
    EXPECT_EQ(CompanyProfileText(*m_app), m_app->ServerDsn + "\nร้านสมใจ\n1 ถนนสุขุมวิท");
    EXPECT_FALSE(CompanyProfileText(*m_app).contains(';'));
    EXPECT_EQ(setupsOpened, 0);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();

    m_messages.clear();
    CLoginService service(*m_app, hooks);
    QString profileWhileChanging = "(not asked)";
    ASSERT_TRUE(service.ChangeCompany([&](CLoginService& s) {
        // The old company is gone, the new one not yet connected: the desktop names neither.
        profileWhileChanging = CompanyProfileText(*m_app);
        return s.Connect({"New shop", "ann", "right"}, {}) == LoginResult::Connected;
    }));
    EXPECT_EQ(profileWhileChanging, "");
    const CCompanyConfig& config = m_app->companyConfig;
    EXPECT_FALSE(config.HasCompanyData());
    EXPECT_EQ(config.CompanyName, "");
    EXPECT_EQ(config.Address, "");
    EXPECT_EQ(config.AmountPoint, CCompanyConfig().AmountPoint);
    EXPECT_EQ(FormWindowTitle(*m_app, "Goods return"),
              "Goods return : Company data not entered (System Configuration) : ann");
    // Ann may not open System Configuration: she is not offered it.
    EXPECT_EQ(m_messages, QStringList{});
    EXPECT_EQ(setupsOpened, 0);

    // With the right she is, and a yes opens it.
    addRight("ann", kCmdSystemConfiguration);
    m_messages.clear();
    ASSERT_TRUE(service.ChangeCompany(
        [&](CLoginService& s) { return s.Connect({"New shop", "ann", "right"}, {}) == LoginResult::Connected; }));
    EXPECT_EQ(m_messages, QStringList{m_app->GetText("COMPANY_DATA_ASK_SETUP")});
    EXPECT_EQ(setupsOpened, 1);
}

TEST_F(LoginFixture, DialogOffersTheLastLogOnAndConnects)
{
    addFileCompany(kCompany);
    addUser("O'Neil", "pw");

    const struct {
        const char* stored;  // nullptr: never written
        const char* company;
        const char* user;
    } cases[] = {
        {nullptr, "", ""},
        {"", "", ""},
        {"Somchai's Mart^O'Neil", "Somchai's Mart", "O'Neil"},
        {"Somchai's Mart", "Somchai's Mart", ""},
        {"ร้านสมใจ^", "ร้านสมใจ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            ASSERT_TRUE(SetRegValue(kRegCompanyKey, "LOGIN_DEFAULT", QString::fromUtf8(c.stored)));
        CLoginService service(*m_app);
        CDlgUserLogin dialog(service);
        EXPECT_EQ(dialog.companyBox()->text(), QString::fromUtf8(c.company));
        EXPECT_EQ(dialog.userBox()->text(), QString::fromUtf8(c.user));
        EXPECT_TRUE(dialog.passwordBox()->text().isEmpty());
    }

    CLoginService service(*m_app);
    CDlgUserLogin dialog(service);
    dialog.companyBox()->setText("somchai's mart");
    dialog.userBox()->setText("O'Neil");
    dialog.passwordBox()->setText("wrong");
    dialog.OnConnect();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    aMinuteLater();
    dialog.passwordBox()->setText("pw");
    dialog.OnConnect();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetRegValue(kRegCompanyKey, "LOGIN_DEFAULT"), "somchai's mart^O'Neil");
}

// A refusal keeps, with the code's count, the time before which the code's next try is
// refused: such a try is refused without its password being checked and says how long is
// left, after a restart too; the wait grows with the refusals in a row until the code's
// own success. Nothing sleeps: the clock moves only when the test says.
TEST_F(LoginFixture, RefusalsInARowOfAUserCodeWaitLongerUntilThatUsersOwnSuccess)
{
    addFileCompany(kCompany);
    addUser("ann", "right");
    addUser("bob", "his");
    QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    UiServices().now = [&now] { return now; };
    const QString refused = m_app->GetText("NOT_CONNET") + "\n\n" + m_app->GetText("PASSWORD_REFUSAL_WAIT");
    const QString tooSoon = m_app->GetText("PASSWORD_TRY_TOO_SOON");
    const struct {
        int laterMs;  // how long after the press before it
        const char* user;
        const char* password;
        QString message;  // empty: connected
        bool restartFirst = false;
    } presses[] = {
        {0, "ann", "wrong", refused.arg(1)},
        {999, "ann", "right", tooSoon.arg(1)},         // the right password, too soon: not checked
        {1, "ANN", "wrong", refused.arg(2)},           // one count for the code, as the table compares codes
        {1000, "ann", "right", tooSoon.arg(1), true},  // the wait outlives the program
        {1000, "ann", "", refused.arg(4)},
        {0, "bob", "wrong", refused.arg(1)},  // every code counts its own
        {1000, "bob", "his", {}},             // another user's success leaves ann's count
        {3000, "ann", "wrong", refused.arg(8)},
        {8000, "ann", "right", {}},  // her own success starts it again
        {0, "ann", "wrong", refused.arg(1)},
        {0, "nobody", "x", refused.arg(1)},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message() << press.user << " / " << press.password);
        if (press.restartFirst)
            restart();
        now = now.addMSecs(press.laterMs);
        m_pauses.clear();
        m_messages.clear();
        CLoginService service(*m_app);
        service.LogOff();
        EXPECT_EQ(service.Connect({kCompany, press.user, press.password}, {}),
                  press.message.isEmpty() ? LoginResult::Connected : LoginResult::Refused);
        EXPECT_EQ(m_messages, press.message.isEmpty() ? QStringList{} : QStringList{press.message});
        EXPECT_EQ(m_pauses, QList<int>{});
    }
    const struct {
        int refusals;
        int delay;
    } steps[] = {{0, 0}, {1, 1000}, {3, 4000}, {6, 32000}, {40, 32000}};
    for (const auto& step : steps)
        EXPECT_EQ(RefusalDelayMs(step.refusals), step.delay) << step.refusals;
}

TEST_F(LoginFixture, AfterAWrongPasswordTheEmptiedPasswordFieldHasTheFocus)
{
    addFileCompany(kCompany);
    addUser("ann", "right");
    CLoginService service(*m_app);
    CDlgUserLogin dialog(service);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.companyBox()->setText(kCompany);
    dialog.userBox()->setText("ann");
    dialog.passwordBox()->setText("wrong");
    dialog.OnConnect();
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(dialog.passwordBox()->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), dialog.passwordBox());
    // An unknown company is corrected where it was typed.
    dialog.companyBox()->setText("Elsewhere");
    dialog.passwordBox()->setText("right");
    dialog.OnConnect();
    EXPECT_EQ(dialog.focusWidget(), dialog.companyBox());
}

TEST_F(LoginFixture, DialogLabelsSpeakTheUsersLanguage)
{
    const struct {
        int language;
        QStringList labels;
    } cases[] = {
        {1, {"Connection:", "User ID:", "Password:"}},
        {0, {QString::fromUtf8("การเชื่อมต่อ:"), QString::fromUtf8("รหัสผู้ใช้:"), QString::fromUtf8("รหัสผ่าน:")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(testsupport::LoadShippedTexts(m_app->texts, c.language));
        CLoginService service(*m_app);
        CDlgUserLogin dialog(service);
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_EQ(labels, c.labels);
    }
}

// The dialog opens over a main window still at its first small size (being maximized):
// it takes the middle of the screen, on an 800 x 600 screen as on a large one.
TEST_F(LoginFixture, DialogShowsInTheMiddleOfTheScreen)
{
    QWidget window;
    window.setGeometry(0, 0, 200, 150);
    window.show();
    for (const QRect screen : {QRect(0, 0, 800, 600), QRect(0, 0, 1366, 768)}) {
        UiServices().screenGeometry = [screen] { return screen; };
        CLoginService service(*m_app);
        CDlgUserLogin dialog(service, &window);
        dialog.show();
        EXPECT_LE((dialog.frameGeometry().center() - screen.center()).manhattanLength(), 2)
            << dialog.frameGeometry().center().x() << "," << dialog.frameGeometry().center().y();
    }
    ResetUiServices();
}

TEST(BuildLabel, ShowsTheBuildTime)
{
    EXPECT_TRUE(ProgramBuildTime().isValid());
    const QDateTime built(QDate(2024, 3, 5), QTime(7, 59));
    EXPECT_EQ(BuildLabelOf(built), "VRENK # 20240305-07");
    EXPECT_EQ(BuildNumberTextOf("ShopPos", built), "ShopPos [ Build No 20240305-07 ]");
    EXPECT_EQ(BuildLabelOf(QDateTime()), "VRENK # -001-1-1--1");
}

// A company on each engine. A company file is guarded by the local password hash; on a
// server the user is a database role and the server checks the password.
class LoginOnEngine : public Session, public ::testing::WithParamInterface<DbEngine> {
protected:
    // The company, registered as kCompany, with the user of the password: a row of this
    // workstation for a company file, and on a server also a role of that name, which
    // finds the company in the test's own schema.
    void addCompanyAndUser(const QString& password)
    {
        CZDataSource admin;
        MAKE_COMPANY_OR_SKIP(scratch, admin);
        ASSERT_TRUE(testdb::insertRows(admin, "KXConfigurations", {{{"CompanyName", "ร้านสมใจ"}}}));
        ASSERT_TRUE(testdb::insertRows(admin, "TRmConfig", {{{"PrintSlipMode", 1}}}));
        const ConnectionSpec company = scratch.spec();
        server = company.fileOrHost;
        if (GetParam() == DbEngine::PostgreSQL) {
            user += "_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
            server += QStringLiteral(":%1").arg(company.port);
            // Role statements take no bound values: the names are made here, the password
            // is a constant of the test.
            for (const QString& sql : {QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%3'"),
                                       QStringLiteral("ALTER ROLE \"%1\" SET search_path = %2"),
                                       QStringLiteral("GRANT USAGE ON SCHEMA %2 TO \"%1\""),
                                       QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %2 TO \"%1\"")})
                ASSERT_GE(admin.Execute(sql.arg(user, company.schema, password)), 0) << admin.lastError().toStdString();
            m_role = user;
        }
        admin.Disconnect();
        const QString provider = QString::fromStdString(testdb::engineName(GetParam()));
        addConnection(kCompany, server + "  ", company.database + " ", provider);
        addUser(user, password);
    }

    void TearDown() override
    {
        if (m_app)
            CLoginService(*m_app).LogOff();
        if (!m_role.isEmpty()) {
            CZDataSource admin;
            ASSERT_TRUE(admin.Connect(scratch.spec()));
            for (const QString& sql : {QStringLiteral("DROP OWNED BY \"%1\""), QStringLiteral("DROP ROLE \"%1\"")})
                EXPECT_GE(admin.Execute(sql.arg(m_role)), 0) << admin.lastError().toStdString();
        }
        Session::TearDown();
    }

    // On a server whose connections are trusted without a password the role is refused
    // while it may not log in: the server's refusal of a wrong password.
    void letRoleLogIn(bool may)
    {
        if (m_role.isEmpty())
            return;
        CZDataSource admin;
        ASSERT_TRUE(admin.Connect(scratch.spec()));
        ASSERT_GE(admin.Execute(QStringLiteral("ALTER ROLE \"%1\" %2").arg(m_role, may ? "LOGIN" : "NOLOGIN")), 0)
            << admin.lastError().toStdString();
    }

    testdb::Scratch scratch{GetParam()};
    QString user = "O'Neil";
    QString server;
    QString m_role;
};

TEST_P(LoginOnEngine, ConnectsTheUserAndLoadsTheSession)
{
    addCompanyAndUser("secret");
    if (HasFatalFailure() || IsSkipped())
        return;
    const ConnectionSpec company = scratch.spec();
    addRight(user, kCmdFrontStoreSale);
    m_app->ResetUserOptions();
    QStringList calls;
    const LoginHooks hooks{[&] { calls << "shortcuts"; }, [&] { calls << "close children"; },
                           [&] { calls << "desktop"; }};

    m_messages.clear();
    EXPECT_EQ(press("SOMCHAI'S MART", user + "_unknown", "secret"), LoginResult::Refused);
    EXPECT_EQ(m_messages.size(), 1);

    ASSERT_TRUE(logOn({"SOMCHAI'S MART", user, "secret"}, hooks));
    EXPECT_EQ(m_app->UserCode, user);
    EXPECT_EQ(m_app->ServerDsn, server);
    EXPECT_EQ(m_app->DatabaseName, company.database);
    EXPECT_EQ(calls, (QStringList{"shortcuts", "close children", "desktop"}));
    EXPECT_EQ(m_app->UserName, "Name of " + user);
    EXPECT_EQ(m_app->UserPicture, user + ".jpg");
    EXPECT_EQ(m_app->UserOptionFlags[0], 1);
    EXPECT_EQ(m_app->UserOptionFlags[1], 0);
    EXPECT_EQ(m_app->UserOptionFlags[2], 1);
    EXPECT_TRUE(m_app->rights.Allows(m_app->UserCode, kCmdFrontStoreSale, RightColumn::IsMake));
    EXPECT_FALSE(m_app->rights.Allows(m_app->UserCode, kCmdFrontStoreSale + 1, RightColumn::IsMake));
    EXPECT_EQ(m_app->DatabaseKind, DatabaseKindOther);
    EXPECT_EQ(m_app->companyConfig.CompanyName, QString::fromUtf8("ร้านสมใจ"));
    EXPECT_EQ(m_app->posConfig.PrintSlipMode, 1);
    EXPECT_TRUE(m_app->BuildLabel.startsWith("VRENK # "));
    EXPECT_EQ(m_app->companyConfig.BuildLabel, m_app->BuildLabel);
    EXPECT_EQ(GetRegValue(kRegCompanyKey, "LOGIN_DEFAULT"), "SOMCHAI'S MART^" + user);
    if (GetParam() == DbEngine::PostgreSQL) {
        CZRowset who(&m_app->MainDataSource);
        ASSERT_TRUE(who.Open("SELECT current_user AS who, current_database() AS db"));
        EXPECT_EQ(who.GetFieldValue("who"), user);
        EXPECT_EQ(who.GetFieldValue("db"), company.database);
    }

    // While connected nothing is asked and nothing changes.
    EXPECT_TRUE(logOn({kCompany, "nobody", ""}, hooks));
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(m_app->UserCode, user);
}

// Five wrong passwords typed in the log-on dialog, the program started again, and the right
// password at once: the try is refused before the password is checked, saying how long is
// left; once the wait is over the right password connects.
TEST_P(LoginOnEngine, AfterFiveWrongPasswordsAndARestartTheRightOneWaits)
{
    addCompanyAndUser("secret");
    if (HasFatalFailure() || IsSkipped())
        return;
    QDateTime now(QDate(2026, 12, 16), QTime(9, 0));
    UiServices().now = [&now] { return now; };
    // Types the entries into the dialog and presses Connect.
    const auto connect = [this](const QString& password) {
        CLoginService service(*m_app);
        CDlgUserLogin dialog(service);
        dialog.show();
        for (auto [box, text] : {std::pair{dialog.companyBox(), kCompany}, std::pair{dialog.userBox(), user},
                                 std::pair{dialog.passwordBox(), password}}) {
            box->clear();
            box->insert(text);
        }
        m_messages.clear();
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Return);
        return dialog.result() == QDialog::Accepted;
    };
    const QString refused = m_app->GetText("NOT_CONNET") + "\n\n" + m_app->GetText("PASSWORD_REFUSAL_WAIT");
    letRoleLogIn(false);
    for (int wrong = 1; wrong <= 5; ++wrong) {
        SCOPED_TRACE(wrong);
        if (wrong > 1)
            now = now.addMSecs(RefusalDelayMs(wrong - 1));  // past the wait the refusal before set
        EXPECT_FALSE(connect("wrong"));
        EXPECT_EQ(m_messages, QStringList{refused.arg(RefusalDelayMs(wrong) / 1000)});
    }
    restart();
    letRoleLogIn(true);
    now = now.addSecs(1);
    EXPECT_FALSE(connect("secret"));
    EXPECT_EQ(m_messages, QStringList{m_app->GetText("PASSWORD_TRY_TOO_SOON").arg(RefusalDelayMs(5) / 1000 - 1)});
    EXPECT_FALSE(m_app->MainDataSource.IsConnect());
    now = now.addMSecs(RefusalDelayMs(5) - 1000);
    EXPECT_TRUE(connect("secret")) << m_messages.join(" | ").toStdString();
    EXPECT_TRUE(m_app->MainDataSource.IsConnect());
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginOnEngine, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
