#pragma once
// Reads back from the engine's catalog what a table really is, to compare with the
// schema description: each column's declared type, NOT NULL, default and row key, and
// each index with its columns.

#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db/zoledb.h"

struct ProbedColumn {
    QString type;  // as the catalog names it, lower case: "text", "citext", "numeric(18,4)" ...
    bool noCase = false;
    bool notNull = false;
    bool hasDefault = false;
    bool rowKey = false;  // numbered by the database and the primary key
};

struct ProbedIndex {
    QStringList columns;  // lower case, in key order
    bool unique = false;
    bool partial = false;  // holds only the rows of a condition
};

// Keyed by lower-case name; empty when the table is absent.
QMap<QString, ProbedColumn> ProbeColumns(CZDataSource& db, const QString& table);
QMap<QString, ProbedIndex> ProbeIndexes(CZDataSource& db, const QString& table);
