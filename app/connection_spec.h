#pragma once
// A stored company connection (one row of the local DBCONNECTION table) and the
// connection spec the database layer connects with.

#include <QString>
#include <optional>

#include "platform/db/zoledb.h"

struct StoredConnection {
    QString serverDsn;     // SQLite: the file path; PostgreSQL: "host[:port]"; ODBC: the DSN
    QString databaseName;  // PostgreSQL: the database
    QString provider;      // one of the layer's provider names: "SQLite", "PostgreSQL", "ODBC"
    QString companyName;   // what the user types at log-on
};

// The connection settings that connect the user to the stored connection. Nothing when the provider
// is not one this build offers or the server's port is not a port number.
std::optional<ConnectionSpec> MakeConnectionSpec(const StoredConnection& connection, const QString& user,
                                                 const QString& password);

// The first stored connection, in table order, whose company name equals the typed one
// without regard to letter case; its server, database and provider texts come without
// trailing blanks (the columns may be padded). Nothing when none matches or the table cannot be read.
std::optional<StoredConnection> FindStoredConnection(CZDataSource& localDatabase, const QString& companyName);
