/*
 * Reads, saves and deletes rows of the DBCONNECTION table, and tries out a connection that need
 * not be stored there. The functions that take an error pointer return false on failure and leave
 * the reason through failWith. Saving and deleting find their row by the company name, compared in
 * upper case by the database itself. The test works on a data source of its own, built from the
 * same MakeConnectionSpec settings.
 */
#include "app/data_source_list.h"

#include <QFileInfo>

#include "platform/db/zoledb.h"

namespace {

// A null QVariant is bound as SQL NULL, where an empty string would be bound as text.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// The result is false in every case, so a caller can report and leave in one statement; error may
// be null.
bool failWith(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// SQLite would create a missing file, and write its journal mode into an existing one.
const QString kReadOnlyFile = QStringLiteral("QSQLITE_OPEN_READONLY");

}  // namespace

bool LoadStoredConnections(CZDataSource& localDatabase, QList<StoredConnection>& connections, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list rather than the old rows.
    connections.clear();
    CZRowset rows(&localDatabase);
    if (!rows.Open(QStringLiteral("SELECT SERVER_DSN, DATABASE_NAME, PROVIDER, COMPANY_NAME FROM DBCONNECTION")))
        return failWith(error, localDatabase.lastError());
    for (; !rows.IsEOF(); rows.FetchRow())
        connections.append(
            {rows.GetFieldValue(QStringLiteral("SERVER_DSN")), rows.GetFieldValue(QStringLiteral("DATABASE_NAME")),
             rows.GetFieldValue(QStringLiteral("PROVIDER")), rows.GetFieldValue(QStringLiteral("COMPANY_NAME"))});
    return true;
}

bool SaveStoredConnection(CZDataSource& localDatabase, const StoredConnection& connection, QString* error)
{
    // The order fits the placeholders of both statements below; the UPDATE takes the company name
    // once more for its WHERE.
    const QVariantList values{textOrNull(connection.serverDsn), textOrNull(connection.databaseName),
                              connection.companyName, connection.provider};
    CZTransaction transaction(localDatabase);
    if (!transaction.StartTransaction())
        return failWith(error, localDatabase.lastError());
    const int updated = transaction.Execute(
        QStringLiteral("UPDATE DBCONNECTION SET SERVER_DSN = ?, DATABASE_NAME = ?, COMPANY_NAME = ?, PROVIDER = ?"
                       " WHERE UPPER(COMPANY_NAME) = UPPER(?)"),
        values + QVariantList{connection.companyName});
    // Only an exact zero, when no row had this name, leads to the INSERT.
    if (updated == 0)
        transaction.Execute(QStringLiteral("INSERT INTO DBCONNECTION (SERVER_DSN, DATABASE_NAME, COMPANY_NAME, "
                                           "PROVIDER) VALUES (?, ?, ?, ?)"),
                            values);
    if (!transaction.Commit())
        return failWith(error, transaction.lastError());
    return true;
}

bool DeleteStoredConnection(CZDataSource& localDatabase, const QString& companyName, QString* error)
{
    // A name that no row has deletes nothing and still counts as success; only a negative result
    // is a failure.
    if (localDatabase.Execute(QStringLiteral("DELETE FROM DBCONNECTION WHERE UPPER(COMPANY_NAME) = UPPER(?)"),
                              {companyName}) < 0)
        return failWith(error, localDatabase.lastError());
    return true;
}

bool IsFileProvider(const QString& provider)
{
    const CZProviderInfo* info = CZProvider().find(provider);
    // A provider that is not found counts as no file provider.
    return info && info->engine == DbEngine::SQLite;
}

bool TestStoredConnection(const StoredConnection& connection, const QString& user, const QString& password,
                          QString* error)
{
    std::optional<ConnectionSpec> spec = MakeConnectionSpec(connection, user, password);
    // Nothing has reached a database yet, so there is no reason to pass on and error becomes an
    // empty text.
    if (!spec)
        return failWith(error, QString());
    const bool file = spec->engine == DbEngine::SQLite;
    if (file) {
        // For a missing file or a folder, the reason handed back is the path itself.
        if (!QFileInfo(spec->fileOrHost).isFile())
            return failWith(error, spec->fileOrHost);
        // MakeConnectionSpec sets no options for SQLite, so this replaces nothing.
        spec->options = kReadOnlyFile;
    }
    CZDataSource probe;
    // A file that is no database opens all the same; its first read tells.
    const bool read = probe.Connect(*spec) && probe.Execute(file ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                                                                 : QStringLiteral("SELECT 1")) >= 0;
    if (!read)
        failWith(error, probe.lastError());
    probe.Disconnect();
    return read;
}
