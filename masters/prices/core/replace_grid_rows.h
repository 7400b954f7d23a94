#pragma once
// The save of a grid that keeps a set of rows: in one transaction the rows the grid
// replaces (a whole table, or one item's rows) go, the grid's complete lines go in, in
// grid order (RowOrder keeps it, and the till's first match relies on it), and the user
// log records the save. Columns the form does not show are carried over from the stored
// row of the same key. All of it is stored or, when a statement fails, none of it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/make_sql_script.h"

class CZDataSource;

struct CGridRowsSave {
    QString table;
    // The rows the grid replaces: a condition with '?' for each value; empty for every row.
    QString scope;
    QVariantList scopeValues;
    // The lines to store, each its fields collected, in grid order.
    QList<CMakeSQLScript> lines;
    // Columns a line takes from the stored row whose keyColumn holds the line's key (keys
    // in the order of lines, letter case aside).
    QString keyColumn;
    QStringList keys;
    QStringList carriedColumns;
    // The user-log row: the form's title, its command and the grid's line count.
    QString logWord;
    int menuId = 0;
    int detailCount = 0;
};

// False, with the database's error in error, when the save was rolled back.
bool ReplaceGridRows(CZDataSource& source, CGridRowsSave save, QString* error);
