// Files that hold company data, settings or password hashes are made readable and
// writable by their owner only.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>

#include "app/local_config_db.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"
#include "support/temp_workstation.h"

namespace {

// The file's rights for owner, group and others, as the system keeps them; -1 when absent.
int modeOf(const QString& path)
{
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

TEST(PrivateFiles, AreMadeForTheirOwnerOnly)
{
    testsupport::TempWorkstation dir;
    ASSERT_TRUE(dir.isValid());

    // A company file, written to, and its journal.
    const QString company = dir.filePath("company.db");
    CZDataSource file;
    ConnectionSpec spec;
    spec.fileOrHost = company;
    ASSERT_TRUE(file.Connect(spec));
    ASSERT_GE(file.Execute("CREATE TABLE t (x INTEGER)"), 0);
    ASSERT_EQ(file.Execute("INSERT INTO t VALUES (1)"), 1);

    // The local configuration database.
    CZDataSource local;
    QString why;
    ASSERT_TRUE(OpenLocalDatabase(local, dir.filePath("data"), &why)) << why.toStdString();

    // The settings store, created by its first value and still private after another.
    ASSERT_TRUE(SetRegValue(kRegCompanyKey, "LOGIN_DEFAULT", "Shop^ann"));
    ASSERT_TRUE(SetRegValue(kRegCompanyKey, "LOGIN_DEFAULT", "Shop^bob"));

    for (const QString& path :
         {company, company + "-wal", dir.filePath("data/") + kLocalDatabaseFile, dir.storeFile()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(modeOf(path), 0600);
    }
    file.Disconnect();
    local.Disconnect();
}

}  // namespace
