#pragma once
// Brings a company database to the program's schema: an empty database gets every table,
// key and server function; a database of an older schema version gets the tables, columns
// and indexes it lacks, keeping its rows. All of it in one transaction.

#include <QString>

#include "platform/db/zoledb.h"

// The schema version stored in the database; 0 when none is stored.
int StoredSchemaVersion(CZDataSource& db);

// Creates or upgrades the schema. Refuses a database made by a newer program.
bool ApplyCompanySchema(CZDataSource& db, QString* error = nullptr);

// Upgrades a company that an older program made; a current one is left untouched, so
// opening a company costs one read of its version.
bool UpgradeCompanyIfOlder(CZDataSource& db, QString* error = nullptr);
