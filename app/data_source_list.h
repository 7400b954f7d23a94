#pragma once
// The company connections of the local configuration database as the data-source dialog
// keeps them: listed, saved by their company name, deleted, and tested. A test opens a
// connection of its own with what the user typed and closes it again: the program's
// working connection is never touched.

#include <QList>
#include <QString>

#include "app/connection_spec.h"

class CZDataSource;

// Every stored connection in table order; false with the reason when the table cannot
// be read.
bool LoadStoredConnections(CZDataSource& localDatabase, QList<StoredConnection>& connections, QString* error);

// Updates the connection of that company name (letter case aside) or adds it, in one
// transaction. An empty server or database goes in as NULL. False with the reason when
// it was not written.
bool SaveStoredConnection(CZDataSource& localDatabase, const StoredConnection& connection, QString* error);
bool DeleteStoredConnection(CZDataSource& localDatabase, const QString& companyName, QString* error);

// Whether the provider's server field names a file on this computer (SQLite).
bool IsFileProvider(const QString& provider);

// Connects to the entries with the user and password typed (a company file: opened read
// only, never created) and reads from it once; false with the database's reason when
// that fails. The connection is closed before it returns.
bool TestStoredConnection(const StoredConnection& connection, const QString& user, const QString& password,
                          QString* error);
