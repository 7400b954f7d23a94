#pragma once
// Named list configurations of the company: KXSysTRFormat holds a list's tables, standing
// filter, order and title, KXSysTRFind its columns line by line. The browse list
// (CExZList::Browse2) shows the query they describe.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/list_columns.h"

class CZRowset;

struct ListConfig {
    QString key;  // as stored
    QString title;
    QString mainTable;  // the table whose rows the list chooses
    QString joinTable;  // what the query reads: the main table or a join
    QString filterBy;   // a standing condition written by the administrator; may be empty
    QString sortBy;
    QList<ListColumn> columns;  // field: "Column", "Table.Column" or either with " AS Name"
};

// Reads the configuration of the key, matched without regard to letter case, through the
// rowset (which the list then reopens on its own query). False, with the reason, when the
// key has no row or no column lines.
bool LoadListConfig(CZRowset& rows, const QString& key, ListConfig& config, QString* why = nullptr);

// The list's statement: the configured columns first (so the list shows result columns
// 0..n-1), then every column of the main table, from the configured tables, under the
// standing filter and each further condition (parenthesised, joined by AND), in the
// configured order. The table, join, column and order names must be names of the company
// schema: false, with the reason, when one is not.
bool BuildListQuery(const ListConfig& config, const QStringList& conditions, QString& sql, QString* why = nullptr);
