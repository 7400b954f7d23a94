// The tool commands of the main window: the font commands with the user's font file,
// creating a company file or database and logging on to it, and changing the company.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUuid>
#include <algorithm>

#include "app/command_dispatch.h"
#include "app/command_table.h"
#include "app/company_creation.h"
#include "app/dlg_create_company.h"
#include "app/font_commands.h"
#include "app/local_config_db.h"
#include "app/local_database_fixture.h"
#include "app/login.h"
#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/tool/password_hash.h"
#include "support/company_fixture.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"
#include "support/testdb.h"

namespace {

const QString kNewCompany = QStringLiteral("Somchai's Mart");

// A workstation with its local configuration database, the English texts and a recorder
// of messages.
class ToolWorkstation : public ::testing::Test {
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
        ASSERT_TRUE(QDir().mkpath(m_app->GetDataFolder()));
        ASSERT_TRUE(BuildLocalDatabase(local(), m_app->GetDataFolder(), m_dir.filePath("config")));
    }
    void TearDown() override
    {
        m_app.reset();
        SetMessageRecorder({});
    }

    CZDataSource& local() { return m_app->LocalDatabase; }
    QString text(const char* key) const { return m_app->GetText(QLatin1String(key)); }
    int storedConnections()
    {
        CZRowset rows(&local());
        return rows.Open("SELECT * FROM DBCONNECTION") ? rows.GetRecordCount() : -1;
    }
    void addUser(const QString& code, const QString& password)
    {
        ASSERT_EQ(local().Execute("INSERT INTO KXUSER (Code, Name, PasswordHash) VALUES (?, ?, ?)",
                                  {code, code, HashPassword(password)}),
                  1);
    }

    testsupport::TempWorkstation m_dir;
    QStringList m_messages;
    std::unique_ptr<CAppContext> m_app;
};

// ---- fonts ----

class FontCommandTest : public ToolWorkstation {
protected:
    // Every font at height -13 except the report names at -50, in the shared file.
    void writeSharedFonts()
    {
        FontRecordSet records;
        for (FontRecord& record : records) {
            record.height = -13;
            record.weight = 400;
            record.faceName = "Garuda";
        }
        records[ReportTitleFont].height = -50;
        QString why;
        // The shared file that users without a file of their own read: SA's file is
        // SA's alone, so the shared one is made as a copy of it.
        const QDir folder(m_app->GetDataFolder());
        ASSERT_TRUE(SaveFontRecords(folder.path(), "SA", records, &why)) << why.toStdString();
        QFile::remove(folder.filePath("saFont.dat"));
        ASSERT_TRUE(QFile::copy(folder.filePath("SAFont.dat"), folder.filePath("saFont.dat")));
        ASSERT_TRUE(QFile::remove(folder.filePath("SAFont.dat")));
        ASSERT_EQ(LoadFontRecords(folder.path(), "O'Neil", m_app->posConfig.Fonts), FontFileResult::Loaded);
    }
    int storedHeight(const QString& user, FontSlot slot)
    {
        const std::optional<FontRecordSet> records = ReadFontRecords(m_app->GetDataFolder(), user);
        return records ? (*records)[slot].height : 9999;
    }
};

TEST_F(FontCommandTest, KeepsTheChosenHeightForTheUserAndTheNextLogOnReadsIt)
{
    writeSharedFonts();
    m_app->UserCode = "O'Neil";
    const QString shared = QDir(m_app->GetDataFolder()).filePath("saFont.dat");
    QFile sharedFile(shared);
    ASSERT_TRUE(sharedFile.open(QIODevice::ReadOnly));
    const QByteArray sharedBefore = sharedFile.readAll();
    sharedFile.close();

    struct Case {
        int command;
        int pickPixelSize;  // 0: OK without a change
        int shownPixelSize;
    };
    const Case cases[] = {
        {kCmdReportTextFont, 0, 6},   // -13 shows 6 and stays -13
        {kCmdReportNameFont, 0, 25},  // -50 shows 25 and stays -50
        {kCmdScreenFont, 0, 13},      // the screen font shows as kept
        {kCmdReportDetailLineFont, 30, 6},
    };
    int pickedPixelSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const FontSlot slot = *FontSlotOfCommand(c.command);
        int runs = 0;
        const bool kept = ChooseUserFont(*m_app, slot, [&](QDialog& dialog) {
            ++runs;
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            EXPECT_NE(fonts, nullptr);
            if (!fonts)
                return int(QDialog::Rejected);
            // The dialog speaks in points: its size is the shown pixel size to within one.
            EXPECT_NEAR(QFontInfo(fonts->currentFont()).pixelSize(), c.shownPixelSize, 1);
            if (c.pickPixelSize) {
                QFont picked = fonts->currentFont();
                picked.setPixelSize(c.pickPixelSize);
                picked.setUnderline(true);
                fonts->setCurrentFont(picked);
                pickedPixelSize = QFontInfo(fonts->currentFont()).pixelSize();
            }
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(kept);
        EXPECT_EQ(runs, 1);
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();

    // What the next log-on reads: the user's own file; the shared one is untouched.
    EXPECT_EQ(storedHeight("O'Neil", ReportTextFont), -13);
    EXPECT_EQ(storedHeight("O'Neil", ReportTitleFont), -50);
    EXPECT_EQ(storedHeight("O'Neil", ScreenFont), -13);
    EXPECT_EQ(storedHeight("O'Neil", ReportDetailFont), -2 * pickedPixelSize);
    FontSet nextLogOn;
    ASSERT_EQ(LoadFontRecords(m_app->GetDataFolder(), "O'Neil", nextLogOn), FontFileResult::Loaded);
    EXPECT_EQ(nextLogOn[ReportDetailFont].pixelSize(), 2 * pickedPixelSize);
    EXPECT_TRUE(nextLogOn[ReportDetailFont].underline());
    EXPECT_FALSE(nextLogOn[ReportTextFont].underline());
    EXPECT_EQ(m_app->posConfig.Fonts[ReportDetailFont].pixelSize(), 2 * pickedPixelSize);  // in use at once
    ASSERT_TRUE(sharedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(sharedFile.readAll(), sharedBefore);
}

TEST_F(FontCommandTest, CancelChangesNothingAndAnUnwritableChoiceIsSaid)
{
    writeSharedFonts();
    const QFont before = m_app->posConfig.Fonts[ReportTextFont];
    m_app->UserCode = "ann";
    EXPECT_FALSE(ChooseUserFont(*m_app, ReportTextFont, [](QDialog&) { return int(QDialog::Rejected); }));
    EXPECT_EQ(m_app->posConfig.Fonts[ReportTextFont], before);
    EXPECT_FALSE(QFile::exists(QDir(m_app->GetDataFolder()).filePath("annFont.dat")));

    // A user code that cannot name a file: the choice is used, and the user is told.
    m_app->UserCode = "a/b";
    EXPECT_TRUE(ChooseUserFont(*m_app, ReportTextFont, [](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont picked = fonts.currentFont();
        picked.setPixelSize(40);
        fonts.setCurrentFont(picked);
        return int(QDialog::Accepted);
    }));
    EXPECT_NE(m_app->posConfig.Fonts[ReportTextFont].pixelSize(), before.pixelSize());
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(text("MSG_USER_FONTS_NOT_SAVED")));
}

// ---- creating a company ----

class CreateCompanyOnEngine : public ToolWorkstation, public ::testing::WithParamInterface<DbEngine> {
protected:
    void SetUp() override
    {
        ToolWorkstation::SetUp();
        if (GetParam() == DbEngine::PostgreSQL && !testdb::postgresServer(m_server)) {
            if (testdb::Scratch::postgresRequired())
                FAIL() << "no PostgreSQL server";
            GTEST_SKIP() << "PostgreSQL not available";
        }
    }
    void TearDown() override
    {
        m_app->MainDataSource.Disconnect();
        for (const QString& database : m_databases) {
            CZCreateDB dropper;
            dropper.Drop_PG(m_server, database);
        }
        dropRoles();
        ToolWorkstation::TearDown();
    }

    // The dialog with its fields filled; OK pressed. Answers whether it closed accepted.
    bool createThroughDialog(const QString& name, const QString& fileOrDatabase, bool example)
    {
        CDlgCreateCompany dialog(local(), GetParam(), m_example);
        dialog.findChild<QLineEdit*>("companyName")->setText(name);
        dialog.findChild<QCheckBox*>("exampleData")->setChecked(example);
        if (GetParam() == DbEngine::SQLite) {
            dialog.findChild<QLineEdit*>("file")->setText(fileOrDatabase);
        } else {
            dialog.findChild<QLineEdit*>("host")->setText(m_server.fileOrHost);
            dialog.findChild<QSpinBox*>("port")->setValue(m_server.port);
            dialog.findChild<QLineEdit*>("user")->setText(m_maker.isEmpty() ? m_server.user : m_maker);
            dialog.findChild<QLineEdit*>("password")->setText(m_maker.isEmpty() ? m_server.password : kRolePassword);
            dialog.findChild<QLineEdit*>("database")->setText(fileOrDatabase);
            m_databases << fileOrDatabase;
        }
        dialog.findChild<QPushButton*>("ok")->click();
        return dialog.result() == QDialog::Accepted;
    }
    QString newTarget()
    {
        const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
        return GetParam() == DbEngine::SQLite ? m_dir.filePath("company " + unique + ".db") : "pos_new_" + unique;
    }
    bool exists(const QString& target)
    {
        if (GetParam() == DbEngine::SQLite)
            return QFile::exists(target);
        CZDataSource admin;
        ConnectionSpec spec = m_server;
        spec.schema.clear();
        if (!admin.Connect(spec))
            return true;
        CZRowset rows(&admin);
        rows.Open("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {target.toLower()});
        return rows.GetFieldValueInt(1) != 0;
    }
    LoginResult logOn(const QString& company)
    {
        const bool file = GetParam() == DbEngine::SQLite;
        const QString user = file ? QStringLiteral("ann") : m_server.user;
        const QString password = file ? QStringLiteral("secret") : m_server.password;
        return CLoginService(*m_app).Connect({company, user, password}, {});
    }

    // Roles of the server made for the test (names made here, the password the test's: role
    // statements take no bound values), dropped with the databases.
    void makeRole(const QString& role, const char* options)
    {
        CZDataSource admin;
        ConnectionSpec spec = m_server;
        spec.schema.clear();
        ASSERT_TRUE(admin.Connect(spec)) << admin.lastError().toStdString();
        ASSERT_GE(admin.Execute(QStringLiteral("CREATE ROLE \"%1\" LOGIN %2 PASSWORD '%3'")
                                    .arg(role, QString::fromLatin1(options), kRolePassword)),
                  0)
            << admin.lastError().toStdString();
        m_roles << role;
    }
    void dropRoles()
    {
        if (m_roles.isEmpty())
            return;
        CZDataSource admin;
        ConnectionSpec spec = m_server;
        spec.schema.clear();
        ASSERT_TRUE(admin.Connect(spec));
        for (const QString& role : m_roles)
            EXPECT_GE(admin.Execute(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(role)), 0)
                << admin.lastError().toStdString();
    }

    static inline const QString kRolePassword = QStringLiteral("made");
    ConnectionSpec m_server;
    QString m_maker;  // the role the dialog makes server companies with; empty: the server's own
    QStringList m_roles;
    QStringList m_databases;
    int m_examplesLoaded = 0;
    QStringList m_progressShown;
    ExampleSource m_example{
        "example folder",
        [this](CZDataSource& company, const QString& folder, QString* why, const ExampleProgress& progress) {
            ++m_examplesLoaded;
            if (progress)
                progress(1, 2);
            // The dialog's bar says how far the example rows are.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* bar = window->findChild<QProgressBar*>("exampleProgress"))
                    if (bar->isVisibleTo(window))
                        m_progressShown << QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum());
            EXPECT_EQ(folder, "example folder");
            return testdb::insertRows(company, "KXItem", {{{"Code", "S1"}, {"Name1", "ข้าว"}}}, why);
        }};
};

TEST_P(CreateCompanyOnEngine, MakesRegistersAndLogsOnWithAndWithoutExampleData)
{
    addUser("ann", "secret");
    for (const bool example : {false, true}) {
        SCOPED_TRACE(example);
        const QString company = kNewCompany + (example ? " with example" : "");
        m_messages.clear();
        ASSERT_TRUE(createThroughDialog(company, newTarget(), example)) << m_messages.join('\n').toStdString();
        EXPECT_EQ(m_messages, QStringList{text("MSG_NEW_COMPANY_CREATED")});

        ASSERT_EQ(logOn(company.toUpper()), LoginResult::Connected) << m_messages.join('\n').toStdString();
        CZRowset items(&m_app->MainDataSource);
        ASSERT_TRUE(items.Open("SELECT COUNT(*) FROM KXItem WHERE Code = ?", {"S1"}));
        EXPECT_EQ(items.GetFieldValueInt(1), example ? 1 : 0);
        m_app->MainDataSource.Disconnect();
    }
    EXPECT_EQ(m_examplesLoaded, 1);
    EXPECT_EQ(m_progressShown, QStringList{"1/2"});
    EXPECT_EQ(storedConnections(), 2);
}

TEST_P(CreateCompanyOnEngine, ABadEntryIsSaidAndLeavesNothingHalfMade)
{
    const bool file = GetParam() == DbEngine::SQLite;
    QFile plain(m_dir.filePath("plain file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("kept");
    plain.close();
    ASSERT_TRUE(createThroughDialog("Taken", newTarget(), false));
    const struct {
        const char* name;
        QString target;
        const char* key;
    } cases[] = {
        {"", newTarget(), "MSG_NEW_COMPANY_NAME_EMPTY"},
        {"TAKEN", newTarget(), "MSG_NEW_COMPANY_NAME_TAKEN"},
        {"Other", file ? m_dir.filePath("plain file/new.db") : QString("o'neil_shop"),
         file ? "MSG_NEW_COMPANY_FOLDER_NOT_WRITABLE" : "MSG_NEW_DATABASE_NAME_INVALID"},
        {"Other", file ? m_dir.filePath("plain file") : QString("shop; DROP DATABASE postgres"),
         file ? "MSG_NEW_COMPANY_FILE_EXISTS" : "MSG_NEW_DATABASE_NAME_INVALID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        m_messages.clear();
        EXPECT_FALSE(createThroughDialog(c.name, c.target, false));
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(text(c.key))) << m_messages[0].toStdString();
        if (QString(c.key) != "MSG_NEW_COMPANY_FILE_EXISTS")
            EXPECT_FALSE(exists(c.target));
    }
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), "kept");
    EXPECT_EQ(storedConnections(), 1);

    // The example rows fail: the company made so far goes again.
    m_example.loader = [](CZDataSource&, const QString&, QString* why, const ExampleProgress&) {
        *why = "example damaged";
        return false;
    };
    const QString failedTarget = newTarget();
    m_messages.clear();
    EXPECT_FALSE(createThroughDialog("Other", failedTarget, true));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(text("MSG_NEW_COMPANY_NOT_CREATED")));
    EXPECT_TRUE(m_messages[0].contains("example damaged"));
    EXPECT_FALSE(exists(failedTarget));
    EXPECT_EQ(storedConnections(), 1);
}

TEST_P(CreateCompanyOnEngine, ACompanyThatCannotBeRegisteredIsRemovedAgain)
{
    ASSERT_GE(local().Execute("DROP TABLE DBCONNECTION"), 0);
    const QString target = newTarget();
    m_messages.clear();
    EXPECT_FALSE(createThroughDialog(kNewCompany, target, false));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(text("MSG_NEW_COMPANY_NOT_REGISTERED")));
    EXPECT_FALSE(exists(target));
}

// A company file named after the company typed is offered in the data folder, until the
// user types a file of their own; OK makes the offered file.
TEST_P(CreateCompanyOnEngine, TheCompanyFileFollowsTheNameUntilOneIsTyped)
{
    if (GetParam() != DbEngine::SQLite)
        GTEST_SKIP() << "a server database has no file";
    const QString offered = QDir(m_app->GetDataFolder()).filePath("Shop Nine.db");
    {
        CDlgCreateCompany dialog(local(), GetParam(), m_example);
        QTest::keyClicks(dialog.findChild<QLineEdit*>("companyName"), "Shop Nine");
        EXPECT_EQ(QDir::fromNativeSeparators(dialog.findChild<QLineEdit*>("file")->text()), offered);
        dialog.findChild<QPushButton*>("ok")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << m_messages.join(" | ").toStdString();
    }
    EXPECT_TRUE(QFile::exists(offered));

    CDlgCreateCompany dialog(local(), GetParam(), m_example);
    auto* file = dialog.findChild<QLineEdit*>("file");
    const QString own = m_dir.filePath("own.db");
    QTest::keyClicks(file, own);
    QTest::keyClicks(dialog.findChild<QLineEdit*>("companyName"), "Shop Ten");
    EXPECT_EQ(file->text(), own);
}

// Tab walks the dialog's fields in the order they stand on the screen: row by row from the
// top, left to right within a row (the buttons below them aside, whose order the style sets).
TEST_P(CreateCompanyOnEngine, TabWalksTheFieldsInTheirScreenOrder)
{
    CDlgCreateCompany dialog(local(), GetParam(), m_example);
    dialog.show();
    QApplication::processEvents();
    const auto field = [&dialog](QWidget* widget) {
        return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
               !widget->focusProxy() && widget->window() == &dialog &&
               !qobject_cast<QDialogButtonBox*>(widget->parentWidget());
    };
    QList<QWidget*> tabbed;
    for (QWidget* next = dialog.nextInFocusChain(); next != &dialog; next = next->nextInFocusChain())
        if (field(next) && !tabbed.contains(next))
            tabbed << next;
    const auto centre = [&dialog](const QWidget* widget) { return widget->mapTo(&dialog, widget->rect().center()); };
    QList<QWidget*> onScreen = tabbed;
    std::stable_sort(onScreen.begin(), onScreen.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = centre(a);
        const QPoint pb = centre(b);
        const int sameRow = std::min(a->height(), b->height()) / 2;
        return std::abs(pa.y() - pb.y()) > sameRow ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList tabNames;
    QStringList screenNames;
    for (const QWidget* widget : tabbed)
        tabNames << widget->objectName();
    for (const QWidget* widget : onScreen)
        screenNames << widget->objectName();
    EXPECT_EQ(tabNames, screenNames);
    EXPECT_EQ(tabNames.first(), "companyName");
    EXPECT_EQ(tabNames.last(), "exampleData");
    EXPECT_GE(tabNames.size(), GetParam() == DbEngine::SQLite ? 4 : 7);
}

// Whoever makes a company on a server can set it up: the role that made it (no superuser)
// is the company's administrator, asked at its first log-on to set the company up, let
// into System Configuration and every other command, with every option. Another role of
// the server that may read the company is not, and is not offered the configuration it
// may not open. Both on a company made empty and one made with example rows.
TEST_P(CreateCompanyOnEngine, TheRoleThatMadeAServerCompanyIsItsAdministrator)
{
    if (GetParam() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "a company file's administrator is the workstation's SA";
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString clerk = "clerk_" + unique;
    m_maker = "maker_" + unique;
    makeRole(m_maker, "CREATEDB");
    makeRole(clerk, "");
    if (HasFatalFailure())
        return;
    for (const bool example : {false, true}) {
        SCOPED_TRACE(example);
        const QString company = kNewCompany + (example ? " with example" : "");
        const QString database = newTarget();
        m_messages.clear();
        ASSERT_TRUE(createThroughDialog(company, database, example)) << m_messages.join('\n').toStdString();
        {
            CZDataSource made;
            ConnectionSpec spec = m_server;
            spec.schema.clear();
            spec.user = m_maker;
            spec.password = kRolePassword;
            spec.database = database.toLower();
            ASSERT_TRUE(made.Connect(spec)) << made.lastError().toStdString();
            ASSERT_GE(made.Execute(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(clerk)),
                      0)
                << made.lastError().toStdString();
        }
        for (const QString& role : {clerk, m_maker}) {
            SCOPED_TRACE(role.toStdString());
            const bool maker = role == m_maker;
            int setupsOffered = 0;
            LoginHooks hooks;
            hooks.openCompanySetup = [&] { ++setupsOffered; };
            m_app->UserOptionFlags.fill(0);
            m_messages.clear();
            CLoginService service(*m_app, hooks);
            ASSERT_TRUE(service.LoginAndConnect([&](CLoginService& s) {
                return s.Connect({company, role, kRolePassword}, {}) == LoginResult::Connected;
            })) << m_messages.join('\n').toStdString();
            EXPECT_EQ(m_messages, maker ? QStringList{text("COMPANY_DATA_ASK_SETUP")} : QStringList{});
            EXPECT_EQ(setupsOffered, maker ? 1 : 0);
            EXPECT_EQ(m_app->UserOptionFlags[0], maker ? 1 : 0);

            // System Configuration through the command table, as its menu entry runs it.
            QStringList reached;
            CommandHooks commands;
            commands.logOn = [] { return true; };
            commands.right = [&](int id) { return m_app->CheckMenuRight(id, RightColumn::IsMake); };
            commands.openView = [&](const ViewClassInfo& info) { reached << info.className; };
            commands.message = [](const QString&) {};
            for (const int id : {kCmdSystemConfiguration, kCmdUserRights}) {
                const CommandRow* row = FindCommand(id);
                ASSERT_TRUE(row);
                DispatchCommand(*row, commands);
            }
            const QStringList opened = maker ? QStringList{"CTransFrmConfig", "CTransFrmSecurity"} : QStringList{};
            EXPECT_EQ(reached, opened);
            service.LogOff();
            EXPECT_FALSE(m_app->rights.Allows(role, kCmdSystemConfiguration, RightColumn::IsMake));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CreateCompanyOnEngine, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// ---- changing the company ----

TEST_F(ToolWorkstation, ChangingCompanyWithACancelLeavesNothingOfTheUserAndNoCommandReachesTheCompany)
{
    NewCompany company;
    company.companyName = kNewCompany;
    company.file = m_dir.filePath("company.db");
    ASSERT_FALSE(CreateCompany(local(), company, {}));
    addUser("ann", "secret");
    for (const int command : {kCmdItemBarcodes, kCmdReportTextFont, kCmdCreateAccessDatabase, kCmdUserRights})
        ASSERT_EQ(
            local().Execute("INSERT INTO UserAuthorization (CODE, MenuID, IsMake) VALUES (?, ?, 1)", {"ann", command}),
            1);
    QStringList calls;
    const LoginHooks hooks{[&] { calls << "shortcuts"; }, [&] { calls << "close children"; },
                           [&] { calls << "desktop"; }};
    CLoginService service(*m_app, hooks);
    ASSERT_TRUE(service.LoginAndConnect([&](CLoginService& s) {
        return s.Connect({kNewCompany, "ann", "secret"}, {}) == LoginResult::Connected;
    }));
    ASSERT_TRUE(m_app->rights.Allows("ann", kCmdItemBarcodes, RightColumn::IsMake));

    calls.clear();
    int dialogs = 0;
    const auto cancel = [&](CLoginService&) {
        ++dialogs;
        return false;
    };
    EXPECT_FALSE(service.ChangeCompany(cancel));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(calls, (QStringList{"close children", "shortcuts", "desktop"}));
    EXPECT_FALSE(m_app->MainDataSource.IsConnect());
    EXPECT_TRUE(m_app->UserCode.isEmpty());
    EXPECT_TRUE(m_app->UserName.isEmpty());
    EXPECT_TRUE(m_app->ServerDsn.isEmpty());

    // Every command now: a log-on is asked again (and cancelled), rights are refused.
    QStringList reached;
    CommandHooks commands;
    commands.logOn = [&] { return service.LoginAndConnect(cancel); };
    commands.right = [&](int id) { return m_app->CheckMenuRight(id, RightColumn::IsMake); };
    commands.hasConnections = [] { return true; };
    commands.promotionsInUse = [] { return true; };
    commands.openView = [&](const ViewClassInfo& info) { reached << info.className; };
    commands.runDialog = [&](const ViewClassInfo& info) { reached << info.className; };
    commands.runAction = [&](int id) { reached << QString::number(id); };
    commands.message = [](const QString&) {};
    for (const CommandRow& row : CommandTable())
        DispatchCommand(row, commands);
    // Only the commands that touch no company data run (the working date is the program's
    // own); the till's sale checks its log-on itself, as its first step.
    QStringList expected;
    for (const int id : {kCmdChangeCompany, kCmdPrintSetup, kCmdExit, kCmdCloseAllWindows, kCmdAbout,
                         kCmdFrontStoreSale, kCmdReloadDesktop, kCmdReloadShortcuts, kCmdWorkingDate,
                         kCmdFilePrintPreview})
        expected << QString::number(id);
    reached.sort();
    expected.sort();
    EXPECT_EQ(reached, expected);
    EXPECT_FALSE(m_app->MainDataSource.IsConnect());
}

// ---- the main window's wiring ----

TEST_F(ToolWorkstation, MainWindowRunsTheToolDialogsAndSaysWhyPlatformToolsAreMissing)
{
    m_app->UserCode = "SA";  // every right
    const CViewRegistry noViews;
    CMainFrame frame(noViews);
    QStringList dialogs;
    frame.SetDialogRunner([&](QDialog& dialog) {
        dialogs << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    });
    for (const int id : {kCmdReportNameFont, kCmdCreateAccessDatabase, kCmdCreatePostgresDatabase})
        frame.OnCommand(id);
    EXPECT_EQ(dialogs, (QStringList{"QFontDialog", "CDlgCreateCompany", "CDlgCreateCompany"}));

    frame.TranslateMenus(m_app->texts);
    QSet<QString> reasons;
    for (QAction* action : frame.menuBar()->findChildren<QAction*>()) {
        const CommandRow* row = FindCommand(action->property("commandId").toInt());
        if (!row || row->target != CommandTarget::PlatformOnly)
            continue;
        EXPECT_FALSE(action->isEnabled());
        EXPECT_FALSE(action->toolTip().isEmpty()) << row->id;
        EXPECT_NE(action->toolTip(), PlatformToolReasonKey(*row)) << row->id;  // a text, not its key
        reasons << action->toolTip();
    }
    EXPECT_EQ(reasons.size(), 5);
}

}  // namespace
