#pragma once
// The statements that build a described schema on one engine. Names are never quoted:
// PostgreSQL folds them to lower case and SQLite ignores case, so every spelling the
// programs use finds the same table and column.

#include <QString>
#include <QStringList>

#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"

// The column's type with its collation and key, e.g. "TEXT COLLATE NOCASE" or "citext".
QString SchemaColumnTypeSql(const SchemaColumn& column, DbEngine engine);
QString CreateTableSql(const SchemaTable& table, DbEngine engine);
// Adds a column to a table that has rows: a NOT NULL column without a default is added
// nullable, since the stored rows have no value for it.
QString AddColumnSql(const SchemaTable& table, const SchemaColumn& column, DbEngine engine);
// Makes the table anew and copies the kept columns of its rows, in their stored order:
// how SQLite gets a column it cannot add in place (a row-number key).
QStringList RebuildTableSql(const SchemaTable& table, const QStringList& keptColumns, DbEngine engine);
// Every key and index of the table, each created only when missing.
QStringList CreateIndexesSql(const SchemaTable& table);
// The server functions that statements share with SQLite, where the database layer
// registers them on every connection: month(), truncint() and servertime().
QStringList ServerFunctionsSql(DbEngine engine);
