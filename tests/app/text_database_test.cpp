/*
 * Checks how tab-separated source files become the text database, and how the program's start
 * loads the texts and opens the local database. The fixture keeps both folders in a temporary one:
 * writeSource fills the source, build turns it into the database, and load reads one language
 * back. The later tests name no source folder and so use the default one. Messages are recorded,
 * so that a test can require that none was shown.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/local_config_db.h"
#include "app/text_database.h"
#include "framework/core/text_tables.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "support/console_capture.h"

namespace {

const char kHeader[] = "keycode\tmenuid\tthaires\tengres\n";

bool connectFile(CZDataSource& db, const QString& path)
{
    ConnectionSpec spec;
    spec.fileOrHost = path;
    return db.Connect(spec);
}

class TextDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder holds this, so TearDown has to remove it before the fixture is gone.
        SetMessageRecorder([this](const QString& text) {
            m_messages << text;
            return true;
        });
        ASSERT_TRUE(QDir().mkpath(sourceFolder()));
    }
    void TearDown() override { SetMessageRecorder({}); }

    QString dataFolder() const { return m_dir.filePath("data"); }
    QString sourceFolder() const { return m_dir.filePath("source"); }

    void writeSource(const QString& name, const QString& rows)
    {
        // Replaces a file of the same name and leaves the others, so sources add up until one is
        // overwritten.
        QFile file(QDir(sourceFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(kHeader) + rows.toUtf8());
    }
    QString textDatabasePath() const { return QDir(dataFolder()).filePath(kTextDatabaseFile); }
    QString build()
    {
        const TextDatabaseBuild result = BuildTextDatabase(dataFolder(), sourceFolder());
        EXPECT_EQ(result.path, textDatabasePath());
        return result.error;
    }
    TextTables load(int languageIndex)
    {
        CZDataSource db;
        EXPECT_TRUE(connectFile(db, textDatabasePath()));
        TextTables texts;
        texts.Load(db, languageIndex);
        return texts;
    }

    QTemporaryDir m_dir;
    QStringList m_messages;
};

TEST_F(TextDatabaseTest, RebuiltOnlyWhenTheSourceChanges)
{
    writeSource("a.tsv", "GREETING\t0\tสวัสดี\tHello\n10000\t10000\tไฟล์\t&File\n");
    ASSERT_EQ(build(), "");
    EXPECT_EQ(load(0).GetText("greeting"), QString::fromUtf8("สวัสดี"));
    EXPECT_EQ(load(1).GetText("greeting"), "Hello");
    EXPECT_EQ(load(1).GetTextById("10000"), "&File");

    {  // a text changed in the file itself survives a start with the same source
        CZDataSource db;
        ASSERT_TRUE(connectFile(db, textDatabasePath()));
        // The edit serves as a marker: a rebuild would bring back Hello, so finding Changed proves
        // that the build left the file alone.
        ASSERT_EQ(db.Execute("UPDATE myresource SET engres = 'Changed' WHERE keycode = 'GREETING'"), 1);
    }
    ASSERT_EQ(build(), "");
    EXPECT_EQ(load(1).GetText("GREETING"), "Changed");

    writeSource("b.tsv", "FAREWELL\t\tลาก่อน\tGoodbye\n");
    ASSERT_EQ(build(), "");
    const TextTables english = load(1);
    EXPECT_EQ(english.GetText("GREETING"), "Hello");
    EXPECT_EQ(english.GetText("FAREWELL"), "Goodbye");
    // GREETING, 10000 and FAREWELL: the rebuild takes in both source files and drops the edit. An
    // empty menuid is accepted.
    EXPECT_EQ(english.keyTextCount(), 3);
}

TEST_F(TextDatabaseTest, FaultySourceIsRefusedAndThePreviousTextsStay)
{
    writeSource("a.tsv", "GREETING\t0\tสวัสดี\tHello\n");
    ASSERT_EQ(build(), "");
    struct Case {
        const char* rows;
        const char* error;
    };
    const Case cases[] = {
        {"ONE\t0\tก\tA\none\t0\tข\tB\n", "b.tsv:3: the key one is given twice"},
        {"ONE\t10\tก\tA\nTWO\t10.00001\tข\tB\n", "b.tsv:3: the menuid 10.00001 is given twice"},
        {"ONE\tten\tก\tA\n", "b.tsv:2: menuid ten"},
        {"ONE\t0\tก\n", "b.tsv:2: 4 columns expected"},
        {"\t0\tก\tA\n", "b.tsv:2: a key needs"},
    };
    for (const Case& c : cases) {
        writeSource("b.tsv", QString::fromUtf8(c.rows));
        EXPECT_TRUE(build().startsWith(c.error)) << c.error;
        EXPECT_EQ(load(1).GetText("GREETING"), "Hello") << c.error;
        // In the first two cases the row of ONE is sound by itself, yet it must not appear: one
        // faulty row refuses the whole source.
        EXPECT_EQ(load(1).GetText("ONE"), "") << c.error;
    }
}

TEST_F(TextDatabaseTest, ShippedSourceHasBothLanguagesForEveryText)
{
    const TextDatabaseBuild result = BuildTextDatabase(dataFolder());
    ASSERT_EQ(result.error, "");
    CZDataSource db;
    ASSERT_TRUE(connectFile(db, result.path));
    CZRowset missing(&db);
    // COALESCE makes a missing text (NULL) count like an empty one.
    ASSERT_TRUE(
        missing.Open("SELECT keycode FROM myresource WHERE COALESCE(thaires, '') = ''"
                     " OR COALESCE(engres, '') = ''"));
    EXPECT_EQ(missing.GetRecordCount(), 0) << missing.GetFieldValue("keycode").toStdString();

    TextTables english;
    english.Load(db, 1);
    for (const char* id : {"10000", "20000", "30000", "40000", "50000", "60000", "70000", "61000", "900001"})
        EXPECT_FALSE(english.GetTextById(id).startsWith('*')) << id;
    for (const char* key : {"CANNOT_OPEN", "NOT_CONNET", "LOCAL_DB_CANNOT_OPEN"})
        EXPECT_FALSE(english.GetText(key).isEmpty()) << key;
}

// The first start on a workstation: the texts are built and the local database is made;
// nothing reaches the console when nothing fails.
TEST_F(TextDatabaseTest, LoadTextsOpensAndUpgradesTheLocalDatabase)
{
    const QString configFolder = m_dir.filePath("config");
    TextTables texts;
    CZDataSource local;
    ConsoleCapture::lines().clear();
    // The lambda confines the capture to LoadTexts, so it has ended before the checks print
    // anything. The lines outlive it, which is why they are cleared beforehand.
    const LoadTextsResult result = [&] {
        const ConsoleCapture console;
        return LoadTexts(texts, local, dataFolder(), configFolder, 1);
    }();
    EXPECT_TRUE(ConsoleCapture::lines().isEmpty()) << ConsoleCapture::lines().join('\n').toStdString();
    EXPECT_TRUE(result.textsLoaded);
    EXPECT_EQ(result.localDatabaseError, "");
    EXPECT_EQ(texts.GetTextById("61000"), "&About...");
    ASSERT_TRUE(local.IsConnect());
    EXPECT_TRUE(QFile::exists(UpgradeScriptPath(configFolder)));
    EXPECT_EQ(CheckLocalSchema(local, UpgradeScriptPath(configFolder)), SchemaCheckResult::UpToDate);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(TextDatabaseTest, UnusableLocalDatabaseStopsTheStartWithAMessage)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QFile broken(QDir(dataFolder()).filePath(kLocalDatabaseFile));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists but has no SQLite header, so it cannot be read as a database.
    broken.write(QByteArray(4096, 'x'));
    broken.close();

    TextTables texts;
    CZDataSource local;
    const LoadTextsResult result = LoadTexts(texts, local, dataFolder(), m_dir.filePath("config"), 1);
    // The texts load although the local database fails, and the error message is itself one of
    // them.
    EXPECT_TRUE(result.textsLoaded);
    EXPECT_TRUE(result.localDatabaseError.startsWith(texts.GetText("LOCAL_DB_CANNOT_OPEN")))
        << result.localDatabaseError.toStdString();
    EXPECT_TRUE(result.localDatabaseError.contains(kLocalDatabaseFile));
    EXPECT_FALSE(local.IsConnect());
}

}  // namespace
