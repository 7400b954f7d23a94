/*
 * Exercises the list of stored company connections from three sides: the functions that save, load
 * and delete its rows, the connection test, and the dialog that edits it. The tests share a
 * fixture that builds a local configuration database in a temporary directory and catches messages
 * in place of a user. Rows saved through the dialog are followed on to the log-on, which must find
 * them by name and offer them in its company box.
 */
#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <deque>

#include "app/data_source_list.h"
#include "app/dlg_create_data_source.h"
#include "app/dlg_user_login.h"
#include "app/local_config_db.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

// A workstation with its local configuration database as the program builds it, the
// texts read as their keys, and a recorder of messages that answers questions in turn.
class DataSourceFixture {
public:
    // Construction cannot report a failure itself, so it leaves the outcome in ready, and each
    // test asserts that before it goes on.
    DataSourceFixture()
    {
        // The recorder holds a pointer to this fixture, which is why the destructor has to take it
        // out again. A question with no answer queued counts as No, so a test must queue true for
        // whatever it wants confirmed.
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            if (answers.empty())
                return false;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
        testsupport::LoadKeysAsTexts(app.texts,
                                     {"DS_TEST_SUCCEEDED", "DS_TEST_FAILED", "DS_ENTER_NAME", "DS_ENTER_SERVER",
                                      "MESS_CREDITDATESOURCE_01", "MESS_CREDITDATESOURCE_02"});
        QString why;
        const QString config = dir.filePath("config");
        // The order matters: the database must be open and the script installed before the schema
        // check can use both. The first step that fails skips the others and leaves ready false.
        ready = OpenLocalDatabase(app.LocalDatabase, dir.filePath("data"), &why) &&
                InstallUpgradeScript(config, &why) &&
                CheckLocalSchema(app.LocalDatabase, UpgradeScriptPath(config)) != SchemaCheckResult::UpgradeFailed;
    }
    ~DataSourceFixture() { SetMessageRecorder({}); }

    // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
    // failed load the caller still gets whatever list there is.
    QList<StoredConnection> stored()
    {
        QList<StoredConnection> connections;
        EXPECT_TRUE(LoadStoredConnections(app.LocalDatabase, connections, nullptr));
        return connections;
    }

    // Members are destroyed in reverse order, so the directory, declared first, outlives the
    // context whose local database lies in it.
    testsupport::TempWorkstation dir;
    CAppContext app;
    QStringList shown;
    std::deque<bool> answers;
    bool ready = false;
};

TEST(StoredConnections, SaveUpdatesByNameAddsNewNamesAndDeletes)
{
    DataSourceFixture f;
    ASSERT_TRUE(f.ready);
    QString error;
    ASSERT_TRUE(SaveStoredConnection(f.app.LocalDatabase, {"/data/shop.db", "", "SQLite", "Somchai's Mart"}, &error))
        << error.toStdString();
    ASSERT_TRUE(SaveStoredConnection(f.app.LocalDatabase, {"db.example:5433", "shop", "PostgreSQL", "Branch"}, &error));
    // The same name in other letters replaces the row; an empty database is stored as NULL.
    ASSERT_TRUE(SaveStoredConnection(f.app.LocalDatabase, {"/data/new.db", "", "SQLite", "SOMCHAI'S MART"}, &error));

    QList<StoredConnection> connections = f.stored();
    ASSERT_EQ(connections.size(), 2);
    // The replaced row keeps its place at the front and takes the new spelling of the name along
    // with the new file.
    EXPECT_EQ(connections[0].serverDsn, "/data/new.db");
    EXPECT_EQ(connections[0].companyName, "SOMCHAI'S MART");
    EXPECT_EQ(connections[1].databaseName, "shop");
    CZRowset nulls(&f.app.LocalDatabase);
    ASSERT_TRUE(nulls.Open("SELECT COUNT(*) FROM DBCONNECTION WHERE DATABASE_NAME IS NULL"));
    // Only the replaced row has an empty database, Branch has shop, hence a count of 1.
    EXPECT_EQ(nulls.GetFieldValueInt(1), 1);

    ASSERT_TRUE(DeleteStoredConnection(f.app.LocalDatabase, "somchai's mart", &error));
    connections = f.stored();
    ASSERT_EQ(connections.size(), 1);
    EXPECT_EQ(connections[0].companyName, "Branch");
}

// Test Connect opens a connection of its own: whatever the target, the working
// connection stays where it was and goes on reading.
class TestConnectTest : public ::testing::TestWithParam<DbEngine> {};

TEST_P(TestConnectTest, LeavesTheWorkingConnectionUntouched)
{
    DataSourceFixture f;
    ASSERT_TRUE(f.ready);
    testdb::Scratch working(GetParam());
    MAKE_COMPANY_OR_SKIP(working, f.app.MainDataSource);
    // This row is read back after each connection test to show that the working connection still
    // reaches its own data.
    ASSERT_TRUE(testdb::insertRows(f.app.MainDataSource, "KXSale", {{{"Code", "S01"}}}));
    const ConnectionSpec before = f.app.MainDataSource.spec();

    // A real database file for the case that must connect. The inner block ends its connection
    // object before the file is tested.
    const QString goodFile = f.dir.filePath("good.db");
    {
        CZDataSource file;
        ConnectionSpec spec;
        spec.fileOrHost = goodFile;
        ASSERT_TRUE(file.Connect(spec));
        ASSERT_GE(file.Execute("CREATE TABLE x (a INTEGER)"), 0);
    }
    // The file exists but holds 4096 letters x, so it lacks the header of an SQLite database.
    // Leaving the block closes the file, which puts the bytes on disk before the test reads them.
    const QString textFile = f.dir.filePath("notes.db");
    {
        QFile notes(textFile);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray(4096, 'x'));
    }
    const QString missing = f.dir.filePath("missing.db");

    struct Case {
        StoredConnection target;
        QString user;
        QString password;
        bool connects;
    };
    std::vector<Case> cases = {
        {{goodFile, "", "SQLite", "Good"}, "", "", true},
        {{missing, "", "SQLite", "Missing"}, "", "", false},
        {{textFile, "", "SQLite", "Not a database"}, "", "", false},
    };
    ConnectionSpec server;
    if (testdb::postgresServer(server)) {
        // The server text is put together in the form a stored row uses: host db.example with port
        // 5433 becomes db.example:5433, and port 0 leaves the host alone.
        const QString host =
            server.port > 0 ? server.fileOrHost + ":" + QString::number(server.port) : server.fileOrHost;
        cases.push_back({{host, server.database, "PostgreSQL", "Server"}, server.user, server.password, true});
        // The user typed is the one that logs on (the test server trusts every role it has).
        cases.push_back(
            {{host, server.database, "PostgreSQL", "Unknown role"}, "no_such_role", server.password, false});
        cases.push_back(
            {{host, "no_such_database_here", "PostgreSQL", "Unknown database"}, server.user, server.password, false});
    } else {
        // Without a server the three PostgreSQL cases are left out, unless the run demands one;
        // then the test fails here.
        ASSERT_FALSE(testdb::Scratch::postgresRequired());
    }

    for (const Case& c : cases) {
        SCOPED_TRACE((c.target.companyName + " " + c.target.serverDsn).toStdString());
        QString error;
        EXPECT_EQ(TestStoredConnection(c.target, c.user, c.password, &error), c.connects);
        // The error text must be empty exactly when the connection succeeds, so a failure always
        // comes with a reason.
        EXPECT_EQ(error.isEmpty(), c.connects);
        ASSERT_TRUE(f.app.MainDataSource.IsConnect());
        EXPECT_EQ(f.app.MainDataSource.spec().fileOrHost, before.fileOrHost);
        EXPECT_EQ(f.app.MainDataSource.spec().schema, before.schema);
        EXPECT_EQ(f.app.MainDataSource.spec().user, before.user);
        CZRowset rows(&f.app.MainDataSource);
        ASSERT_TRUE(rows.Open("SELECT Code FROM KXSale"));
        EXPECT_EQ(rows.GetFieldValue(1), "S01");
    }
    // SQLite by default creates a missing file on opening, so this checks that testing a wrong
    // path leaves no empty database behind.
    EXPECT_FALSE(QFile::exists(missing));
}

INSTANTIATE_TEST_SUITE_P(Engines, TestConnectTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

TEST(CDlgCreateDataSource, SavesWhatTheLogOnFindsAndDeletesOnlyWhenConfirmed)
{
    DataSourceFixture f;
    ASSERT_TRUE(f.ready);
    ASSERT_TRUE(SaveStoredConnection(f.app.LocalDatabase, {"db.example", "shop", "PostgreSQL", "Branch"}, nullptr));
    CDlgCreateDataSource dialog(f.app.LocalDatabase);
    dialog.show();
    // These casts are unchecked, so each control number must belong to the widget type named here.
    auto* provider = static_cast<QComboBox*>(dialog.Control(kDataSourceProvider));
    auto* server = static_cast<QLineEdit*>(dialog.Control(kDataSourceServer));
    auto* database = static_cast<QLineEdit*>(dialog.Control(kDataSourceDatabase));
    auto* name = static_cast<QLineEdit*>(dialog.Control(kDataSourceName));
    auto* list = static_cast<QTreeWidget*>(dialog.Control(kDataSourceList));
    ASSERT_EQ(list->topLevelItemCount(), 1);

    // The row's fields come into the boxes, with the rule of its provider.
    dialog.OnSelectRow(0);
    EXPECT_EQ(provider->currentData().toString(), "PostgreSQL");
    EXPECT_EQ(database->text(), "shop");
    EXPECT_TRUE(database->isEnabled());
    EXPECT_FALSE(dialog.Control(kDataSourceBrowse)->isEnabled());

    // A company file: no database, and the file is what the log-on opens.
    provider->setCurrentIndex(provider->findData("SQLite"));
    EXPECT_FALSE(database->isEnabled());
    EXPECT_TRUE(dialog.Control(kDataSourceBrowse)->isEnabled());
    name->setText("");
    dialog.OnSave();
    // With value(0) a missing message reads as an empty text and fails the comparison instead of
    // running past the list.
    EXPECT_EQ(f.shown.value(0), "DS_ENTER_NAME");
    server->setText("/data/shop.db");
    name->setText("Somchai's Mart");
    dialog.OnSave();
    // The name is new, so saving adds a second row although the boxes were filled from Branch.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Somchai's Mart");
    // The log-on's own route is followed here: the row is found under another spelling of the name
    // and then turned into a spec.
    const std::optional<StoredConnection> found = FindStoredConnection(f.app.LocalDatabase, "somchai's mart");
    ASSERT_TRUE(found.has_value());
    const std::optional<ConnectionSpec> spec = MakeConnectionSpec(*found, "SA", "");
    ASSERT_TRUE(spec.has_value());
    EXPECT_EQ(spec->engine, DbEngine::SQLite);
    EXPECT_EQ(spec->fileOrHost, "/data/shop.db");
    CLoginService service(f.app);
    CDlgUserLogin logOn(service);
    ASSERT_NE(logOn.companyBox()->completer(), nullptr);
    const QAbstractItemModel* offered = logOn.companyBox()->completer()->model();
    ASSERT_EQ(offered->rowCount(), 2);
    EXPECT_EQ(offered->index(1, 0).data().toString(), "Somchai's Mart");

    // Test Connect says how it went.
    f.shown.clear();
    dialog.OnTestConnect();
    ASSERT_EQ(f.shown.size(), 1);
    EXPECT_TRUE(f.shown[0].startsWith("DS_TEST_FAILED"));

    // Delete asks first; No keeps the row.
    dialog.OnSelectRow(0);
    f.shown.clear();
    f.answers = {false};
    dialog.OnDelete();
    ASSERT_EQ(f.shown.size(), 1);
    EXPECT_EQ(f.shown[0], "MESS_CREDITDATESOURCE_01[Branch] MESS_CREDITDATESOURCE_02");
    EXPECT_EQ(f.stored().size(), 2);
    // The row is not selected again: the refused delete left Branch chosen, so the second attempt
    // removes it and Somchai's Mart stays.
    f.answers = {true};
    dialog.OnDelete();
    ASSERT_EQ(f.stored().size(), 1);
    EXPECT_EQ(f.stored()[0].companyName, "Somchai's Mart");
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

}  // namespace
