#pragma once
// What the SQL query view does with a typed query: it runs it on the company
// database's connection that only reads, and gives the result as texts for the grid, the
// clipboard and a spreadsheet file.

#include <QList>
#include <QString>
#include <QStringList>

class CAppContext;

struct SqlQueryResult {
    QStringList columns;
    QList<QStringList> rows;
    QString message;  // why nothing ran, for the user; empty when the query ran
    bool ran() const { return message.isEmpty(); }
};

// A statement typed into the view runs for at most this long.
constexpr int kSqlQueryTimeLimitMs = 60000;

// Runs one SELECT or WITH statement. Anything else is refused before it reaches the
// database ("MSG_CANT_USE_SQLCOMMAND"), and so is a statement that reads passwords
// (masters/core/password_statement.h); what the database refuses comes back with the
// database's own words.
SqlQueryResult RunSqlQuery(CAppContext& app, const QString& typed);

// The result as a spreadsheet pastes it: the column names, then the rows, cells
// separated by tabs, one line each.
QString SqlQueryClipboardText(const SqlQueryResult& result);
