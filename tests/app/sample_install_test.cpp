/*
 * Runs the sample company's installation on a temporary workstation and checks what it leaves in
 * the local database and in the settings. Each test prepares the workstation in the same order:
 * open the local database, write the upgrade script, let the schema check apply it, then install.
 * The first test follows the stored connection into the company itself, the second reads back the
 * till settings.
 */
#include <gtest/gtest.h>

#include "support/temp_workstation.h"

#include "app/local_config_db.h"
#include "app/sample_install.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"

TEST(SampleInstall, CreatesRegistersAndOffersTheSampleCompanyOnce)
{
    // Declared before the data sources, so it is destroyed after them.
    testsupport::TempWorkstation workstation;
    ASSERT_TRUE(workstation.isValid());
    CZDataSource local;
    const QString configFolder = workstation.filePath("config");
    const QString dataFolder = workstation.filePath("data");
    QString why;
    ASSERT_TRUE(OpenLocalDatabase(local, dataFolder, &why)) << why.toStdString();
    ASSERT_TRUE(InstallUpgradeScript(configFolder, &why)) << why.toStdString();
    // The script has to be written first, since this check is given its path; a new local database
    // must report an upgrade.
    ASSERT_EQ(CheckLocalSchema(local, UpgradeScriptPath(configFolder)), SchemaCheckResult::Upgraded);

    ASSERT_TRUE(InstallSampleCompany(local, dataFolder, &why)) << why.toStdString();
    // Repeated on the same database and folder: it must succeed again, and the count below must
    // still be one.
    ASSERT_TRUE(InstallSampleCompany(local, dataFolder, &why)) << why.toStdString();

    CZRowset stored(&local);
    ASSERT_TRUE(stored.Open("SELECT * FROM DBCONNECTION"));
    ASSERT_EQ(stored.GetRecordCount(), 1) << "a second start registers nothing more";
    EXPECT_EQ(stored.GetFieldValue("COMPANY_NAME"), QString::fromLatin1(kSampleCompanyName));
    EXPECT_EQ(stored.GetFieldValue("PROVIDER"), "SQLite");
    EXPECT_EQ(GetRegValue(kRegCompanyKey, "LOGIN_DEFAULT"), "SAMPLE^SA");

    CZDataSource company;
    ConnectionSpec spec;
    // Connecting with the registered value proves that the stored row leads to a company that
    // opens.
    spec.fileOrHost = stored.GetFieldValue("SERVER_DSN");
    ASSERT_TRUE(company.Connect(spec));
    CZRowset items(&company);
    ASSERT_TRUE(items.Open("SELECT COUNT(*) AS n FROM KXItem"));
    EXPECT_GT(items.GetFieldValueInt("n"), 0);
}

// A new workstation becomes the sample's till T1, scanning barcodes, with the full screen
// and neither drawer nor display; a workstation that
// names a machine of its own keeps every till value as it was.
TEST(SampleInstall, MakesAnEmptyWorkstationTheSampleTill)
{
    // Each pass makes its own workstation, because the second expects blanks where the first
    // expects values such as POS-01.
    for (const bool ownMachine : {false, true}) {
        testsupport::TempWorkstation workstation;
        ASSERT_TRUE(workstation.isValid());
        // Set before the install, which must find T9 already there.
        if (ownMachine)
            ASSERT_TRUE(XSetRegistryKey("MachineNo", kRegSettingsKey, "T9"));
        CZDataSource local;
        const QString dataFolder = workstation.filePath("data");
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(local, dataFolder, &why)) << why.toStdString();
        ASSERT_TRUE(InstallUpgradeScript(workstation.filePath("config"), &why)) << why.toStdString();
        ASSERT_EQ(CheckLocalSchema(local, UpgradeScriptPath(workstation.filePath("config"))),
                  SchemaCheckResult::Upgraded);
        ASSERT_TRUE(InstallSampleCompany(local, dataFolder, &why)) << why.toStdString();

        const auto till = [](const char* name) { return XGetRegistryKey(name, kRegSettingsKey); };
        EXPECT_EQ(till("MachineNo"), ownMachine ? "T9" : "T1");
        // With T9 named, settings that were unset stay blank instead of taking the sample's
        // values.
        EXPECT_EQ(till("MachineCode"), ownMachine ? "" : "POS-01");
        EXPECT_EQ(till("Department"), ownMachine ? "" : "D01");
        EXPECT_EQ(till("Warehouse"), ownMachine ? "" : "WH1");
        EXPECT_EQ(till("FindItemMode"), ownMachine ? "" : "1");
        // Written as the till then behaves: the full screen, no drawer, no display.
        for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
            EXPECT_EQ(till(flag), ownMachine ? "" : "FALSE") << flag;
    }
}
