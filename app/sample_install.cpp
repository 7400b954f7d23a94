/*
 * Sets up the sample company in steps that each leave alone what is already there: the till
 * settings, the company's database file, its row in DBCONNECTION and the default log-on. The till
 * settings are offered first, before the registration is looked up, so a workstation with an empty
 * till gets them even when the company is already registered.
 */
#include "sample_install.h"

#include <QDir>
#include <QFile>

#include "app/sample/sample_company.h"
#include "platform/admin/czcreatedb.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"

namespace {

// A query that fails answers false as well, and the installation then goes on.
bool isRegistered(CZDataSource& localDatabase)
{
    CZRowset rows(&localDatabase);
    return rows.Open(QStringLiteral("SELECT COMPANY_NAME FROM DBCONNECTION WHERE COMPANY_NAME = ?"),
                     {QString::fromLatin1(kSampleCompanyName)}) &&
           rows.GetRecordCount() > 0;
}

void offerAsDefaultLogOn()
{
    const QString key = QString::fromLatin1(kRegCompanyKey);
    // Any other answer means a default log-on is stored, and it stays.
    if (GetRegValue(key, QStringLiteral("LOGIN_DEFAULT")) == QLatin1String("#ERR"))
        SetRegValue(key, QStringLiteral("LOGIN_DEFAULT"),
                    QString::fromLatin1(kSampleCompanyName) + QStringLiteral("^SA"));
}

// Machine T1 of the sample company, so that the front-store sale opens on a new
// workstation. A till that has any machine of its own keeps it.
void offerSampleTill()
{
    const QString settings = QString::fromLatin1(kRegSettingsKey);
    // One filled value among these four keeps all eight unwritten: a till with only Warehouse set
    // gets no machine number either.
    for (const char* name : {"MachineNo", "MachineCode", "Department", "Warehouse"})
        if (!XGetRegistryKey(QString::fromLatin1(name), settings).isEmpty())
            return;
    for (const SampleTillValue& value : kSampleTillValues)
        XSetRegistryKey(QString::fromLatin1(value.name), settings, QString::fromUtf8(value.value));
}

}  // namespace

bool InstallSampleCompany(CZDataSource& localDatabase, const QString& dataFolder, QString* error)
{
    offerSampleTill();
    if (isRegistered(localDatabase))
        return true;
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(kSampleCompanyFile));
    // An existing file is registered as it stands, without being filled again.
    if (!QFile::exists(file)) {
        CZCreateDB creator;
        creator.SetExampleFile(kSampleCompanyFolder, [](CZDataSource& company, const QString& folder, QString* why) {
            return LoadSampleCompany(company, folder, why);
        });
        if (!creator.Run_SQLite(file)) {
            if (error)
                *error = creator.lastError();
            return false;
        }
    }
    const int added = localDatabase.Execute(
        QStringLiteral("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, PROVIDER) "
                       "VALUES (?, ?, ?, ?)"),
        QVariantList{file, QString(), QString::fromLatin1(kSampleCompanyName), QStringLiteral("SQLite")});
    if (added != 1) {
        if (error)
            *error = localDatabase.lastError();
        return false;
    }
    // Reached only when the connection was added just now, so later starts do not offer it again.
    offerAsDefaultLogOn();
    return true;
}
