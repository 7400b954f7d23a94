#pragma once
// Writes many rows into one table of the company schema through one prepared INSERT, for
// bulk loads (the sample company, benchmark data) that would otherwise have the engine
// parse the same statement for every row. Use it inside a CZTransaction of the same data
// source: a failed insert is reported to the data source, which then refuses the commit.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/zoledb.h"

class RowWriter {
public:
    // The table and the columns must be in the company schema (letter case aside).
    RowWriter(CZDataSource& source, const QString& table, const QStringList& columns);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // False when a name is unknown or the statement does not prepare; error() says why.
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    // Inserts one row: the values bound in column order (an invalid QVariant is NULL).
    bool write(const QVariantList& values);

private:
    bool fail(const QString& why);

    CZDataSource& m_source;
    QSqlQuery m_query;
    QString m_sql;
    QString m_error;
    int m_columnCount = 0;
    bool m_valid = false;
};
