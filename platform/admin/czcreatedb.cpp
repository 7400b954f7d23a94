#include "czcreatedb.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/admin/company_schema.h"

void CZCreateDB::SetExampleFile(const QString& exampleFile, ExampleLoader loader)
{
    m_exampleFile = exampleFile;
    m_loader = std::move(loader);
}

bool CZCreateDB::Run_SQLite(const QString& file)
{
    m_lastError.clear();
    if (file.isEmpty() || QFile::exists(file))
        return fail("the company file is not given or exists already: " + file);
    ConnectionSpec company;
    company.engine = DbEngine::SQLite;
    company.fileOrHost = file;
    if (fill(company))
        return true;
    for (const QString& suffix : {"", "-wal", "-shm"})
        QFile::remove(file + suffix);
    return false;
}

bool CZCreateDB::Run_PG(const ConnectionSpec& server, const QString& database)
{
    m_lastError.clear();
    static const QRegularExpression validName("^[A-Za-z_][A-Za-z0-9_]{0,62}$");
    if (!validName.match(database).hasMatch())
        return fail("not a usable database name: " + database);
    ConnectionSpec adminSpec = server;
    adminSpec.engine = DbEngine::PostgreSQL;
    adminSpec.schema.clear();
    if (adminSpec.database.isEmpty())
        adminSpec.database = "postgres";
    CZDataSource admin;
    if (!admin.Connect(adminSpec))
        return fail("cannot connect to the server: " + admin.lastError());
    // The "C" collation makes text order as on SQLite; template0 allows choosing it.
    if (admin.Execute("CREATE DATABASE " + database +
                      " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'") < 0)
        return fail("cannot create the database: " + admin.lastError());
    ConnectionSpec company = adminSpec;
    company.database = database.toLower();  // unquoted names are folded on creation
    if (fill(company))
        return true;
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
    m_lastError = why;
    return false;
}
