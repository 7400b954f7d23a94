/*
 * Checks how a workstation's local SQLite file is brought to the current schema level. The fixture
 * opens a new file without tables in a temporary folder and records the messages shown; a test
 * then builds an older state by hand, passes a script to CheckLocalSchema, and reads back the
 * result, the columns, the rows and the level in dbUpdate. The parser, the error numbers and the
 * adding of columns, on which an upgrade rests, are also tested on their own. A successful upgrade
 * is expected to be silent and to record the new level, a failed one to show one message and leave
 * the level as it was.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/local_config_db.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

namespace {

class LocalConfigDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(m_db, dataFolder(), &why)) << why.toStdString();
    }
    // The recorder holds a pointer to this fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { SetMessageRecorder({}); }

    QString dataFolder() const { return m_dir.filePath("data"); }
    QString configFolder() const { return m_dir.filePath("config"); }

    QString shippedScript()
    {
        QString why;
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_TRUE(InstallUpgradeScript(configFolder(), &why)) << why.toStdString();
        return UpgradeScriptPath(configFolder());
    }
    // Each call overwrites the same test.sql, so a path from an earlier call then leads to the
    // newer text. The file is closed, and its text written out, when the function returns.
    QString scriptOf(const QString& text)
    {
        const QString path = m_dir.filePath("test.sql");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on
    // with its next line.
    void exec(const QString& sql) { ASSERT_GE(m_db.Execute(sql), 0) << sql.toStdString(); }

    // Column name -> declared type.
    QMap<QString, QString> columns(const QString& table)
    {
        QMap<QString, QString> result;
        CZRowset rows(&m_db);
        EXPECT_TRUE(rows.Open("SELECT name, type FROM pragma_table_info(?)", QVariantList{table}));
        for (int row = 0; row < rows.GetRecordCount() && rows.MoveTo(row); ++row)
            result.insert(rows.value(0).toString().toUpper(), rows.value(1).toString());
        return result;
    }
    // The recorded levels, one per row of dbUpdate.
    QList<int> levels()
    {
        QList<int> result;
        CZRowset rows(&m_db);
        // A missing dbUpdate table reads the same as an empty one: no levels.
        if (rows.Open("SELECT LastUpdate FROM dbUpdate"))
            for (int row = 0; row < rows.GetRecordCount() && rows.MoveTo(row); ++row)
                result << rows.value(0).toInt();
        return result;
    }

    // Declared before m_db and so destroyed after it: the database object is gone before the
    // folder with its file is removed.
    QTemporaryDir m_dir;
    CZDataSource m_db;
    QStringList m_messages;
};

TEST_F(LocalConfigDbTest, ParserEndsStatementsAtTheirSemicolonLine)
{
    // Long enough to show that a long script line is not cut.
    const QString longText(300, QLatin1Char('x'));
    const QList<ScriptStatement> statements = ParseUpgradeScript(
        "// a comment line\n"
        "\n"
        "CREATE TABLE KXUserGroup (   // the groups\n"
        "\tCode TEXT,\n"
        "    Name TEXT\n"
        "); // a comment after the end\n"
        "CREATE UNIQUE INDEX ux ON KXUserGroup (Code);\n"
        "UPDATE KXUserGroup SET Name = '" +
        longText +
        "';\r\n"
        "create table tipshelp(HelpKey TEXT);\n"
        "DELETE FROM TipsHelp\n");  // no ";": never run

    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0].lineNumber, 6);
    EXPECT_EQ(statements[0].table, "KXUSERGROUP");
    // Each script line adds one space and its text without the comment, the indentation or the
    // line end, which explains the leading space.
    EXPECT_EQ(statements[0].sql, " CREATE TABLE KXUserGroup ( Code TEXT, Name TEXT );");
    EXPECT_EQ(statements[1].lineNumber, 7);
    EXPECT_EQ(statements[1].table, "KXUSERGROUP");  // the table stays until the next CREATE TABLE
    EXPECT_EQ(statements[1].sql, " CREATE UNIQUE INDEX ux ON KXUserGroup (Code);");
    EXPECT_EQ(statements[2].lineNumber, 8);
    EXPECT_EQ(statements[2].sql, " UPDATE KXUserGroup SET Name = '" + longText + "';");
    // Lower-case keywords and a bracket right after the name are understood as well, and the table
    // name is given in upper case.
    EXPECT_EQ(statements[3].table, "TIPSHELP");
}

TEST_F(LocalConfigDbTest, ExistsFailuresOfTheEngineAreRecognised)
{
    exec("CREATE TABLE TipsHelp (HelpKey TEXT)");
    exec("CREATE INDEX ix_tips ON TipsHelp (HelpKey)");
    // Only the "already exists" failures have a number of their own; a syntax error and a missing
    // table both give 0.
    const std::pair<const char*, int> cases[] = {
        {"CREATE TABLE TipsHelp (HelpKey TEXT)", kErrorTableExists},
        {"CREATE INDEX ix_tips ON TipsHelp (HelpKey)", kErrorIndexExists},
        {"CREATE TABLE (", 0},
        {"INSERT INTO NoSuchTable VALUES (1)", 0},
    };
    for (const auto& [sql, number] : cases) {
        EXPECT_LT(m_db.Execute(sql), 0) << sql;
        EXPECT_EQ(LocalErrorNumber(m_db.lastError()), number) << sql << ": " << m_db.lastError().toStdString();
    }
}

TEST_F(LocalConfigDbTest, FreshDatabaseGetsEveryTableAndTheLevel)
{
    EXPECT_EQ(CheckLocalSchema(m_db, shippedScript()), SchemaCheckResult::Upgraded);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    for (const char* table : {"dbUpdate", "DBCONNECTION", "KXUSER", "KXUserGroup", "UserAuthorization",
                              "GroupAuthorization", "UserShortcut", "UserDesktop", "TipsHelp", "ReportUserLayout"})
        EXPECT_FALSE(columns(table).isEmpty()) << table;
    EXPECT_TRUE(columns("KXUSER").contains("PASSWORDHASH"));
    EXPECT_TRUE(columns("KXUSERGROUP").contains("KXOPTION20"));
    EXPECT_EQ(levels(), QList<int>{kLocalSchemaLevel});

    // Keys are unique without regard to case.
    exec("INSERT INTO KXUSER (Code) VALUES ('sa')");
    EXPECT_LT(m_db.Execute("INSERT INTO KXUSER (Code) VALUES ('SA')"), 0);

    // The first run recorded the level, so a second one finds nothing to do.
    EXPECT_EQ(CheckLocalSchema(m_db, shippedScript()), SchemaCheckResult::UpToDate);
}

TEST_F(LocalConfigDbTest, OlderDatabaseGetsTheColumnsItLacks)
{
    exec("CREATE TABLE dbUpdate (LastUpdate INTEGER)");
    exec("INSERT INTO dbUpdate (LastUpdate) VALUES (15)");
    // The table exists but has only two columns, so the upgrade must add the others to it and keep
    // the row stored below.
    exec("CREATE TABLE KXUSER (Code TEXT, Name TEXT)");
    exec("INSERT INTO KXUSER (Code, Name) VALUES ('SA', 'O''Brien')");

    EXPECT_EQ(CheckLocalSchema(m_db, shippedScript()), SchemaCheckResult::Upgraded);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    const auto kxuser = columns("KXUSER");
    for (const char* column : {"UGROUP", "KXOPTION1", "KXOPTION20", "PASSWORDHASH"})
        EXPECT_TRUE(kxuser.contains(column)) << column;
    CZRowset rows(&m_db);
    ASSERT_TRUE(rows.Open("SELECT Name, KXOption20 FROM KXUSER WHERE Code = 'SA'"));
    ASSERT_EQ(rows.GetRecordCount(), 1);
    EXPECT_EQ(rows.GetFieldValue("Name"), "O'Brien");
    EXPECT_EQ(rows.GetFieldValueInt("KXOption20"), 0);
    EXPECT_EQ(levels(), QList<int>{kLocalSchemaLevel});
}

TEST_F(LocalConfigDbTest, RepeatedRightsOfAnOlderFileAreFoldedUnderTheirKey)
{
    exec("CREATE TABLE dbUpdate (LastUpdate INTEGER)");
    exec("INSERT INTO dbUpdate (LastUpdate) VALUES (17)");
    // Neither table has a key yet. SQLite refuses a unique index over repeated rows and treats
    // NULLs as different from each other, so the repeats must be folded and NULL groups made empty
    // before a key can hold.
    exec("CREATE TABLE UserAuthorization (CODE TEXT, UGroup TEXT, MenuID INTEGER, IsMake INTEGER)");
    exec("CREATE TABLE GroupAuthorization (CODE TEXT, MenuID INTEGER, IsMake INTEGER)");
    for (const char* row : {"('ann', '', 100, 1)", "('ann', '', 100, 1)", "('ann', NULL, 100, 1)",
                            "('ann', 'G', 100, 1)", "('bob', '', 100, 1)"})
        exec(QStringLiteral("INSERT INTO UserAuthorization VALUES %1").arg(row));
    for (const char* row : {"('G', 100, 1)", "('G', 100, 1)", "('G', 200, 1)"})
        exec(QStringLiteral("INSERT INTO GroupAuthorization VALUES %1").arg(row));

    EXPECT_EQ(CheckLocalSchema(m_db, shippedScript()), SchemaCheckResult::Upgraded);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    const auto keys = [this](const QString& sql) {
        QStringList result;
        CZRowset rows(&m_db);
        EXPECT_TRUE(rows.Open(sql));
        for (; !rows.IsEOF(); rows.FetchRow())
            result << rows.GetFieldValue(1);
        return result;
    };
    // Five rows become three: ann's two empty groups and her NULL group fold into one. In SQL a
    // NULL makes the whole joined text NULL, so "ann||100" also shows that no NULL group is left.
    // "G" sorts before "|", hence the order.
    EXPECT_EQ(keys("SELECT CODE || '|' || UGroup || '|' || MenuID FROM UserAuthorization ORDER BY 1"),
              (QStringList{"ann|G|100", "ann||100", "bob||100"}));
    EXPECT_EQ(keys("SELECT CODE || '|' || MenuID FROM GroupAuthorization ORDER BY 1"), (QStringList{"G|100", "G|200"}));
    // The key is unique from now on.
    EXPECT_LT(m_db.Execute("INSERT INTO UserAuthorization (CODE, UGroup, MenuID, IsMake) VALUES ('ann', '', 100, 1)"),
              0);
    EXPECT_LT(m_db.Execute("INSERT INTO GroupAuthorization (CODE, MenuID, IsMake) VALUES ('G', 200, 1)"), 0);
    EXPECT_EQ(levels(), QList<int>{kLocalSchemaLevel});
}

TEST_F(LocalConfigDbTest, AnOlderFileWhoseAdministratorHadAPasswordRecordsIt)
{
    // A workstation whose SA had a password before the record existed never offers the
    // first-password step again; one whose SA never had one still does.
    for (const bool hadPassword : {true, false}) {
        SCOPED_TRACE(hadPassword);
        // Each round needs a file without tables, or the CREATE TABLE statements below would fail.
        // The connection is closed first because some platforms do not delete an open file.
        m_db.Disconnect();
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(m_db, dataFolder(), &why)) << why.toStdString();
        exec("CREATE TABLE dbUpdate (LastUpdate INTEGER)");
        exec("INSERT INTO dbUpdate (LastUpdate) VALUES (18)");
        exec("CREATE TABLE KXUSER (Code TEXT NOT NULL COLLATE NOCASE, PasswordHash TEXT)");
        // The quotes are part of the inserted value, because NULL has to stand without them.
        exec(QStringLiteral("INSERT INTO KXUSER (Code, PasswordHash) VALUES ('sa', %1)")
                 .arg(hadPassword ? "'pbkdf2-sha256$1$c2FsdA==$aGFzaA=='" : "NULL"));
        EXPECT_EQ(CheckLocalSchema(m_db, shippedScript()), SchemaCheckResult::Upgraded);
        CZRowset rows(&m_db);
        ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM AdministratorSet"));
        // The table is there in both rounds; only a stored password puts a row in it.
        // GetFieldValueInt counts columns from 1, unlike value(), which counts from 0.
        EXPECT_EQ(rows.GetFieldValueInt(1), hadPassword ? 1 : 0);
    }
}

TEST_F(LocalConfigDbTest, AnOlderScriptKeptByTheWorkstationStillGetsTheNewTables)
{
    // This script neither creates ReportUserLayout nor writes a level, so both must come from
    // CheckLocalSchema itself.
    const QString older = scriptOf("CREATE TABLE dbUpdate (LastUpdate INTEGER);\n"
                                   "CREATE TABLE TipsHelp (HelpKey TEXT);\n");
    EXPECT_EQ(CheckLocalSchema(m_db, older), SchemaCheckResult::Upgraded);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
    EXPECT_FALSE(columns("ReportUserLayout").isEmpty());
    EXPECT_EQ(levels(), QList<int>{kLocalSchemaLevel});
}

TEST_F(LocalConfigDbTest, CurrentDatabaseDoesNotRunTheScript)
{
    exec("CREATE TABLE dbUpdate (LastUpdate INTEGER)");
    ASSERT_EQ(m_db.Execute("INSERT INTO dbUpdate (LastUpdate) VALUES (?)", QVariantList{kLocalSchemaLevel}), 1);
    // Had the script run, its absence would have been reported.
    EXPECT_EQ(CheckLocalSchema(m_db, m_dir.filePath("missing.sql")), SchemaCheckResult::UpToDate);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(LocalConfigDbTest, FailedUpgradeKeepsTheLevel)
{
    struct Case {
        const char* name;
        const char* script;  // nullptr: no script file
        const char* message;
    };
    const Case cases[] = {
        {"failing statement",
         "CREATE TABLE dbUpdate (LastUpdate INTEGER);\n"
         "CREATE TABLE TipsHelp (HelpKey TEXT);\n"
         "INSERT INTO NoSuchTable VALUES (1);\n",
         "Line=3 \nCode=0\n"},
        {"missing script", nullptr, "Error to read script file  "},
        {"column that cannot be added", "CREATE TABLE dbUpdate (LastUpdate INTEGER, Extra INTEGER NOT NULL);\n",
         "ALTER TABLE DBUPDATE ADD Extra"},
    };
    exec("CREATE TABLE dbUpdate (LastUpdate INTEGER)");
    exec("INSERT INTO dbUpdate (LastUpdate) VALUES (15)");
    // The cases share one database, so each must leave level 15 behind for the next.
    for (const Case& c : cases) {
        m_messages.clear();
        const QString path = c.script ? scriptOf(c.script) : m_dir.filePath("missing.sql");
        EXPECT_EQ(CheckLocalSchema(m_db, path), SchemaCheckResult::UpgradeFailed) << c.name;
        ASSERT_EQ(m_messages.size(), 1) << c.name;
        EXPECT_TRUE(m_messages[0].startsWith(c.message)) << c.name << ": " << m_messages[0].toStdString();
        EXPECT_EQ(levels(), QList<int>{15}) << c.name;
    }
}

TEST_F(LocalConfigDbTest, AddMissingColumnsKeepsTwoArgumentTypesWhole)
{
    exec("CREATE TABLE KXUserGroup (Code TEXT)");
    // Splitting at every comma would break this definition: there is one inside NUMERIC(18,2), one
    // inside the quoted default and one trailing before the bracket. The column code is already
    // there as Code and must not be added again.
    EXPECT_TRUE(AddMissingColumns(m_db, "KXUserGroup",
                                  "CREATE TABLE KXUserGroup (code TEXT, Price NUMERIC(18,2) DEFAULT 0,"
                                  " Note TEXT DEFAULT 'a,b',\tName TEXT,);"));
    const auto columnTypes = columns("KXUserGroup");
    // QMap returns its keys sorted, not in the order of the columns.
    EXPECT_EQ(columnTypes.keys(), (QStringList{"CODE", "NAME", "NOTE", "PRICE"}));
    EXPECT_EQ(columnTypes.value("PRICE"), "NUMERIC(18,2)");
    EXPECT_TRUE(m_messages.isEmpty());

    // Only the local tables may be altered.
    EXPECT_FALSE(AddMissingColumns(m_db, "sqlite_master", "CREATE TABLE sqlite_master (x TEXT);"));
    // The list was empty just before, so this one message belongs to the refused table.
    EXPECT_EQ(m_messages.size(), 1);
}

TEST(LocalConfigDbOpen, AFileThatIsNoDatabaseIsRefused)
{
    QTemporaryDir dir;
    // It must have the very name OpenLocalDatabase looks for, or a new database would be opened
    // beside it.
    QFile file(QDir(dir.path()).filePath(kLocalDatabaseFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SQLite reads a file's header only at the first access, so merely opening the connection
    // would not reveal that this is no database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    CZDataSource db;
    QString why;
    EXPECT_FALSE(OpenLocalDatabase(db, dir.path(), &why));
    EXPECT_FALSE(why.isEmpty());
}

}  // namespace
