#pragma once
// What a company database already holds, read from the engine's own catalog: on
// PostgreSQL only the current schema (the first of the search path) counts.

#include <QSet>
#include <QString>

#include "platform/db/zoledb.h"

// Names of the tables, in lower case. False when the catalog cannot be read.
bool ReadTableNames(CZDataSource& db, QSet<QString>& names);
// Names of the table's columns, in lower case; empty when the table is absent.
bool ReadColumnNames(CZDataSource& db, const QString& table, QSet<QString>& names);
// Names of the table's indexes, in lower case; empty when the table is absent.
bool ReadIndexNames(CZDataSource& db, const QString& table, QSet<QString>& names);
