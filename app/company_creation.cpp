/*
 * Makes a company in three steps: check the entries, create the database, save it as a stored
 * connection. The first step that fails ends the work with a text key and a detail. The order
 * matters, because the checks come before anything is made and the removal at the end runs only
 * after a creation that reported success.
 */
#include "company_creation.h"

#include <QDir>
#include <QFileInfo>

#include "app/connection_spec.h"
#include "app/data_source_list.h"
#include "app/sample/sample_company.h"
#include "platform/core/xhelpers.h"

namespace {

CompanyNotCreated notCreated(const char* key, const QString& detail = {}) { return {QString::fromLatin1(key), detail}; }

// Returns the first problem found, or nothing when the entries will do. The name checks hold for
// both engines; SQLite then returns from its own branch, so the server checks at the end concern
// PostgreSQL alone.
std::optional<CompanyNotCreated> entryProblem(CZDataSource& localDatabase, const NewCompany& company)
{
    if (XIsStringEmpty(company.companyName))
        return notCreated("MSG_NEW_COMPANY_NAME_EMPTY");
    // SaveStoredConnection updates a row that already has this name, so without this check the new
    // company would take over another one's connection.
    if (FindStoredConnection(localDatabase, company.companyName))
        return notCreated("MSG_NEW_COMPANY_NAME_TAKEN", company.companyName);
    if (company.engine == DbEngine::SQLite) {
        if (XIsStringEmpty(company.file))
            return notCreated("MSG_NEW_COMPANY_FILE_EMPTY");
        const QFileInfo file(company.file);
        if (file.exists())
            return notCreated("MSG_NEW_COMPANY_FILE_EXISTS", company.file);
        // For a bare file name, absolutePath() is the current directory, so that is the folder
        // tested.
        const QFileInfo folder(file.absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            return notCreated("MSG_NEW_COMPANY_FOLDER_NOT_WRITABLE", folder.filePath());
        return std::nullopt;
    }
    if (company.engine != DbEngine::PostgreSQL)
        return notCreated("MSG_PLATFORM_TOOL");
    if (XIsStringEmpty(company.server.fileOrHost))
        return notCreated("MSG_NEW_COMPANY_SERVER_EMPTY");
    if (!IsUsableDatabaseName(company.database))
        return notCreated("MSG_NEW_DATABASE_NAME_INVALID", company.database);
    return std::nullopt;
}

// Writes the form that splitHostAndPort in connection_spec.cpp reads back. A v6 address holds
// colons itself, so it needs brackets to keep the port apart: "::1" with port 5432 gives
// "[::1]:5432", while "db" with port 0 stays "db".
QString serverText(const ConnectionSpec& server)
{
    const QString host = server.fileOrHost.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(server.fileOrHost)
                                                                      : server.fileOrHost;
    return server.port > 0 ? QStringLiteral("%1:%2").arg(host).arg(server.port) : host;
}

StoredConnection storedConnectionOf(const NewCompany& company)
{
    StoredConnection connection;
    connection.companyName = company.companyName;
    if (company.engine == DbEngine::SQLite) {
        // Stored as an absolute path, so that a later log-on does not depend on the working
        // directory.
        connection.serverDsn = QFileInfo(company.file).absoluteFilePath();
        connection.provider = QStringLiteral("SQLite");
    } else {
        connection.serverDsn = serverText(company.server);
        connection.databaseName = company.database.toLower();  // as the server keeps it
        connection.provider = QStringLiteral("PostgreSQL");
    }
    return connection;
}

}  // namespace

ExampleSource ShippedExample() { return {kSampleCompanyFolder, LoadSampleCompany}; }

std::optional<CompanyNotCreated> CreateCompany(CZDataSource& localDatabase, const NewCompany& company,
                                               const ExampleSource& example, const ExampleProgress& progress)
{
    if (std::optional<CompanyNotCreated> problem = entryProblem(localDatabase, company))
        return problem;
    CZCreateDB creator;
    // The callback holds references to example and progress, which is enough because creator does
    // not outlive this call.
    if (company.exampleData && example.loader)
        creator.SetExampleFile(example.folder, [&](CZDataSource& made, const QString& folder, QString* why) {
            return example.loader(made, folder, why, progress);
        });
    const bool file = company.engine == DbEngine::SQLite;
    const bool made = file ? creator.Run_SQLite(company.file) : creator.Run_PG(company.server, company.database);
    if (!made)
        return notCreated("MSG_NEW_COMPANY_NOT_CREATED", creator.lastError());
    QString error;
    if (SaveStoredConnection(localDatabase, storedConnectionOf(company), &error))
        return std::nullopt;
    // The database exists by now but has no stored connection to log on with, so it is removed in
    // the way that fits its engine.
    if (file)
        CZCreateDB::RemoveSQLite(company.file);
    else
        creator.Drop_PG(company.server, company.database);
    return notCreated("MSG_NEW_COMPANY_NOT_REGISTERED", error);
}
