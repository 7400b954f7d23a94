/*
 * Lists the database engines whose Qt SQL driver is available at run time, looks one up by name,
 * and checks that a settings file can be read as INI.
 */
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>

#include "platform/db/zoledb.h"

CZProvider::CZProvider()
{
    const struct {
        const char* driver;
        CZProviderInfo info;
    } known[] = {
        {"QSQLITE",
         {QStringLiteral("SQLite"), QStringLiteral("SQLite database file on this computer"), DbEngine::SQLite}},
        {"QPSQL", {QStringLiteral("PostgreSQL"), QStringLiteral("PostgreSQL database server"), DbEngine::PostgreSQL}},
        {"QODBC", {QStringLiteral("ODBC"), QStringLiteral("ODBC data source"), DbEngine::ODBC}},
    };
    for (const auto& provider : known)
        if (QSqlDatabase::isDriverAvailable(QLatin1String(provider.driver)))
            m_list.push_back(provider.info);
}

// The pointer leads into m_list and is not the caller's to delete; null means no listed provider
// has that name.
const CZProviderInfo* CZProvider::find(const QString& name) const
{
    for (const CZProviderInfo& info : m_list)
        if (info.name.compare(name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

bool CZOledbConfig::LoadConfig()
{
    // An empty name or a missing file counts as success: there is nothing to read.
    if (m_name.isEmpty() || !QFileInfo(m_name).isFile())
        return true;
    QSettings settings(m_name, QSettings::IniFormat);
    settings.allKeys();  // reading is lazy: touch the file so its status is known
    return settings.status() == QSettings::NoError;
}

void CZOledbConfig::Release() { m_name.clear(); }
