/*
 * Exercises a settings store that takes registry-style key paths and value names and keeps them as
 * groups and entries of an INI file. Tests write through SetRegValue or SetRegValues, then read
 * back through GetRegValue or through a separate QSettings opened on the file with the full
 * slash-separated key. Refused writes must leave no file behind, so its absence is checked too.
 * The folder tests go one step further: looking a folder up also stores its default and creates
 * the directory.
 */
#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/tool/registry.h"

namespace {

// Points the store at a fresh file and the user's data directory into the same
// temporary folder, so folder defaults are created there.
class RegistryStore : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
    // without its temporary folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString storeFile() const { return m_dir.storeFile(); }
    // What another process sees: a new QSettings on the file.
    QVariant readFresh(const QString& key) const { return QSettings(storeFile(), QSettings::IniFormat).value(key); }

    testsupport::TempWorkstation m_dir;
};

TEST_F(RegistryStore, MissingValueReadsAsErr)
{
    // A missing value reads as the text #ERR, which can also be stored, so this result alone does
    // not separate the two cases. FindRegValue answers with an empty optional instead.
    EXPECT_EQ(GetRegValue(kRegCompanyKey, "LOGIN_DEFAULT"), "#ERR");
    EXPECT_FALSE(FindRegValue(kRegSettingsKey, "MachineNo").has_value());
}

TEST_F(RegistryStore, WrittenTextsReadBackUnchangedFromTheFile)
{
    // These texts collide with INI syntax: QSettings splits an unquoted comma into a list, reads a
    // leading @ as a serialized variant, treats a backslash as an escape and trims unquoted outer
    // spaces.
    const QString texts[] = {
        QString::fromUtf8("ร้านค้า^SA"), "a, b", "@Variant(0)", "C:\\data\\", "  padded  ", "#ERR", ""};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(SetRegValue(kRegCompanyKey, "LOGIN_DEFAULT", text));
        EXPECT_EQ(readFresh("SOFTWARE/Tarvelo Soft/LOGIN_DEFAULT").toString(), text);
        EXPECT_EQ(GetRegValue(kRegCompanyKey, "LOGIN_DEFAULT"), text);
    }
}

TEST_F(RegistryStore, KeyPathsAreGroupsAndNamesIgnoreCase)
{
    ASSERT_TRUE(SetRegValue(kRegSettingsKey, "MachineNo", "01"));
    // The other spelling must replace 01 in the existing entry; a second entry would leave 01
    // under the original spelling.
    ASSERT_TRUE(SetRegValue("software/tarvelo soft/du5vir/SETTINGS", "MACHINENO", "02"));
    EXPECT_EQ(GetRegValue(kRegSettingsKey, "machineno"), "02");
    EXPECT_EQ(readFresh("SOFTWARE/Tarvelo Soft/DU5Vir/Settings/MachineNo").toString(), "02");
    EXPECT_EQ(GetRegValue(kRegProductKey, "MachineNo"), "#ERR");  // groups do not mix
}

TEST_F(RegistryStore, UnknownKeyPathsAndNamesReachingIntoGroupsAreRefused)
{
    EXPECT_FALSE(SetRegValue("SOFTWARE\\Other", "X", "1"));
    EXPECT_FALSE(SetRegValue(kRegProductKey, "Settings\\MachineNo", "1"));
    EXPECT_FALSE(SetRegValue(kRegProductKey, "Settings/MachineNo", "1"));
    EXPECT_FALSE(SetRegValue(kRegProductKey, "", "1"));
    EXPECT_FALSE(CreateRegKey("SOFTWARE\\Other"));
    EXPECT_EQ(GetRegValue("SOFTWARE\\Other", "X"), "#ERR");
    EXPECT_FALSE(QFile::exists(storeFile()));
}

TEST_F(RegistryStore, ValuesWrittenTogetherAreStoredAllOrNone)
{
    // The second name holds a slash and is refused, so the valid WorkNo before it must not be
    // written either.
    EXPECT_FALSE(SetRegValues(kRegSettingsKey, {{"WorkNo", "SH1"}, {"Settings/WorkStatus", "0"}}));
    EXPECT_FALSE(QFile::exists(storeFile()));
    ASSERT_TRUE(SetRegValues(kRegSettingsKey, {{"WorkNo", "SH1"}, {"workstatus", "0"}}));
    EXPECT_EQ(readFresh("SOFTWARE/Tarvelo Soft/DU5Vir/Settings/WorkNo").toString(), "SH1");
    EXPECT_EQ(GetRegValue(kRegSettingsKey, "WorkStatus"), "0");
}

TEST_F(RegistryStore, AFileThatCannotBeWrittenIsReported)
{
    EXPECT_TRUE(CreateRegKey(kRegCompanyKey));
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetRegistryStoreFile(m_dir.filePath("blocker/settings.ini"));  // its folder is a file
    EXPECT_FALSE(CreateRegKey(kRegCompanyKey));
    EXPECT_FALSE(SetRegValue(kRegCompanyKey, "LOGIN_DEFAULT", "x"));
}

TEST_F(RegistryStore, FolderDefaultsAreStoredAndCreatedUnderTheDataDirectory)
{
    const QString dataRoot = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Stops the test before any folder is created outside the temporary directory.
    ASSERT_TRUE(dataRoot.startsWith(m_dir.path()));

    const QString data = RegistryFolder(kRegDataFolder);
    EXPECT_EQ(data, QDir(dataRoot).filePath("data"));
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_EQ(readFresh("SOFTWARE/Tarvelo Soft/DU5Vir/DU5VirData").toString(), data);

    EXPECT_EQ(RegistryFolder(kRegInstallFolder), dataRoot);
    // No RegistryFolder call came first for this folder: GetRegValue supplies the default and
    // creates the directory itself.
    EXPECT_EQ(GetRegValue(kRegProductKey, kRegReportFolder), QDir(dataRoot).filePath("reports"));
    EXPECT_TRUE(QDir(QDir(dataRoot).filePath("reports")).exists());
    EXPECT_TRUE(RegistryFolder("LOGIN_DEFAULT").isEmpty());
}

TEST_F(RegistryStore, StoredFolderWithBackslashesIsHonoured)
{
    QString stored = m_dir.filePath("shop/forms");
    stored.replace('/', '\\');
    ASSERT_TRUE(SetRegValue(kRegProductKey, kRegFormFolder, stored));

    const QString expected = m_dir.filePath("shop/forms");
    EXPECT_EQ(RegistryFolder(kRegFormFolder), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_EQ(GetRegValue(kRegProductKey, kRegFormFolder), expected);
}

}  // namespace
