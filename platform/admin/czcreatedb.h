#pragma once
// Creates a new company: a new SQLite file, or a new database on a PostgreSQL server the
// user names, with the whole schema and, when asked, the sample company's rows. A company
// that cannot be made whole is removed again, so the same name can be tried once more.

#include <QString>
#include <functional>

#include "platform/db/zoledb.h"

// A name a new PostgreSQL database may take: a letter or '_', then letters, digits or
// '_', at most 63 in all. Nothing else may reach the statements that create or drop it.
bool IsUsableDatabaseName(const QString& database);

class CZCreateDB {
public:
    // Fills the new company from the example file; answers false, with a reason, on failure.
    using ExampleLoader = std::function<bool(CZDataSource& company, const QString& exampleFile, QString* error)>;

    // Sample rows to load after the schema; an empty file name creates an empty company.
    void SetExampleFile(const QString& exampleFile, ExampleLoader loader);

    // The file must not exist yet.
    bool Run_SQLite(const QString& file);
    // server names the host, port, user and password and a database to connect to first
    // (postgres when empty); database is the new database's name: a letter or '_', then
    // letters, digits or '_'. PostgreSQL keeps the name in lower case.
    bool Run_PG(const ConnectionSpec& server, const QString& database);

    // Remove a company made here again, when what should follow its creation failed.
    static void RemoveSQLite(const QString& file);
    bool Drop_PG(const ConnectionSpec& server, const QString& database);

    QString lastError() const { return m_lastError; }

private:
    bool fill(const ConnectionSpec& company);
    bool fail(const QString& why);
    bool connectServer(const ConnectionSpec& server, CZDataSource& admin);

    QString m_exampleFile;
    ExampleLoader m_loader;
    QString m_lastError;
};
