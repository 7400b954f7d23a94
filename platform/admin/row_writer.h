#pragma once
// Writes many rows into one table of the company schema through one prepared INSERT, for
// bulk loads (the sample company, benchmark data) that would otherwise have the engine
// parse the same statement for every row. Use it inside a CZTransaction of the same data
// source: a failed insert is reported to the data source, which then refuses the commit.
// Given more than one row per statement, it collects that many rows and sends them as one
// multi-row INSERT, a round trip for the lot instead of one per row (what a server far
// from the client needs); the rows left over go when flush() is called or the writer goes.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/zoledb.h"

class RowWriter {
public:
    // The table and the columns must be in the company schema (letter case aside).
    RowWriter(CZDataSource& source, const QString& table, const QStringList& columns, int rowsPerStatement = 1);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // False when a name is unknown or the statement does not prepare; error() says why.
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // Inserts one row (or collects it, when rows go together): the values bound in column
    // order (an invalid QVariant is NULL).
    bool write(const QVariantList& values);
    // Inserts the rows collected so far.
    bool flush();

private:
    bool fail(const QString& why);
    // Prepares sql on query; false, reported to the data source, when it does not prepare.
    bool prepare(QSqlQuery& query, const QString& sql);
    QString insertSql(int rows) const;
    bool run(QSqlQuery& query, const QString& sql);

    CZDataSource& m_source;
    QSqlQuery m_query;  // prepared for a full statement of rows, once one is written
    QString m_sql;      // empty until then
    QString m_table;
    QStringList m_columns;
    QString m_error;
    QVariantList m_pending;  // the collected rows' values, row after row
    int m_columnCount = 0;
    int m_rowsPerStatement = 1;
    bool m_valid = false;
};
