/*
 * Makes a company in two steps: first an empty place for it, a new file or a new server database,
 * then fill() connects to it, applies the schema and runs the example loader. When fill() fails,
 * the place is removed again and the reason stays in lastError().
 */
#include "czcreatedb.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/admin/company_schema.h"

bool IsUsableDatabaseName(const QString& database)
{
    static const QRegularExpression validName("^[A-Za-z_][A-Za-z0-9_]{0,62}$");
    return validName.match(database).hasMatch();
}

void CZCreateDB::SetExampleFile(const QString& exampleFile, ExampleLoader loader)
{
    m_exampleFile = exampleFile;
    m_loader = std::move(loader);
}

bool CZCreateDB::Run_SQLite(const QString& file)
{
    m_lastError.clear();
    // Refusing an existing file also guards the clean-up below: RemoveSQLite can then delete
    // nothing but what this call made.
    if (file.isEmpty() || QFile::exists(file))
        return fail("the company file is not given or exists already: " + file);
    ConnectionSpec company;
    company.engine = DbEngine::SQLite;
    company.fileOrHost = file;
    if (fill(company))
        return true;
    RemoveSQLite(file);
    return false;
}

void CZCreateDB::RemoveSQLite(const QString& file)
{
    // SQLite may leave its write-ahead log and shared-memory file beside the database; removing
    // one that is not there does no harm.
    for (const QString& suffix : {"", "-wal", "-shm"})
        QFile::remove(file + suffix);
}

bool CZCreateDB::connectServer(const ConnectionSpec& server, CZDataSource& admin)
{
    ConnectionSpec adminSpec = server;
    adminSpec.engine = DbEngine::PostgreSQL;
    adminSpec.schema.clear();
    if (adminSpec.database.isEmpty())
        adminSpec.database = "postgres";
    return admin.Connect(adminSpec) || fail("cannot connect to the server: " + admin.lastError());
}

bool CZCreateDB::Drop_PG(const ConnectionSpec& server, const QString& database)
{
    // The name is joined into the statement as text, since a database name cannot be a bound
    // value, so it is checked here as well.
    if (!IsUsableDatabaseName(database))
        return fail("not a usable database name: " + database);
    CZDataSource admin;
    if (!connectServer(server, admin))
        return false;
    return admin.Execute("DROP DATABASE IF EXISTS " + database) >= 0 ||
           fail("cannot drop the database: " + admin.lastError());
}

bool CZCreateDB::Run_PG(const ConnectionSpec& server, const QString& database)
{
    m_lastError.clear();
    if (!IsUsableDatabaseName(database))
        return fail("not a usable database name: " + database);
    CZDataSource admin;
    if (!connectServer(server, admin))
        return false;
    // The "C" collation makes text order as on SQLite; template0 allows choosing it.
    if (admin.Execute("CREATE DATABASE " + database +
                      " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'") < 0)
        return fail("cannot create the database: " + admin.lastError());
    ConnectionSpec company = server;
    company.engine = DbEngine::PostgreSQL;
    company.schema.clear();
    // A connection takes the name letter for letter: "Shop1" is created as shop1 and must be
    // opened as shop1.
    company.database = database.toLower();  // unquoted names are folded on creation
    if (fill(company))
        return true;
    // The connection of fill() has gone out of scope by now, as PostgreSQL does not drop a
    // database with sessions on it. The result is not looked at, so lastError() keeps the reason
    // fill() gave.
    admin.Execute("DROP DATABASE IF EXISTS " + database);
    return false;
}

bool CZCreateDB::fill(const ConnectionSpec& company)
{
    CZDataSource db;
    if (!db.Connect(company))
        return fail("cannot open the new company: " + db.lastError());
    QString error;
    if (!ApplyCompanySchema(db, &error))
        return fail("cannot create the company schema: " + error);
    if (m_loader && !m_exampleFile.isEmpty() && !m_loader(db, m_exampleFile, &error))
        return fail("cannot load the sample company: " + error);
    return true;
}

bool CZCreateDB::fail(const QString& why)
{
    // Returns false so that callers can write "return fail(...)" or "... || fail(...)".
    m_lastError = why;
    return false;
}
