#pragma once
// Table and column names that come from configuration rows rather than from the
// program's own text are checked against the company schema before they reach a
// statement.

#include <QString>

// A table of the company schema (letter case aside).
bool IsSchemaTable(const QString& table);
// A column of the table (letter case aside).
bool IsSchemaColumn(const QString& table, const QString& column);
// A column reference "Table.Column", or a bare "Column" of one of the tables in scope.
bool IsSchemaColumnRef(const QString& reference, const QStringList& tablesInScope);
