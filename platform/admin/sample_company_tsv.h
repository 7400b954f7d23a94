#pragma once
// One table of the sample company as it is shipped: a UTF-8 text file named after the
// table ("KXItem.tsv"), its first line the column names, then one row per line. Cells are
// separated by tabs; a cell writes a tab, a line break, a carriage return and a backslash
// as \t, \n, \r and \\. An empty cell is NULL.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/schema_description.h"

struct SampleTable {
    QString name;  // the file name without ".tsv"
    QStringList columns;
    QList<QStringList> rows;  // cells unescaped, one per column
};

// False, with the file and line in error, when the file cannot be read or a row has
// another number of cells than the header.
bool ReadSampleTable(const QString& path, SampleTable& table, QString* error);

// The cell as the value to bind for a column of the kind: NULL for an empty cell;
// integers, numbers, dates ('YYYY-MM-DD') and timestamps parsed; texts as they are.
// An invalid QVariant with ok false when the cell does not read as its kind.
QVariant SampleCellValue(const QString& cell, SchemaColumnKind kind, bool* ok);
