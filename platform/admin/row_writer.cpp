#include "row_writer.h"

#include <QSqlError>

#include "platform/db/bound_values.h"
#include "platform/db/schema_description.h"

RowWriter::RowWriter(CZDataSource& source, const QString& table, const QStringList& columns)
    : m_source(source), m_query(source.database()), m_columnCount(int(columns.size()))
{
    const SchemaTable* described = CompanySchema().table(table);
    if (!described) {
        fail("no table " + table + " in the company schema");
        return;
    }
    QStringList names;
    for (const QString& column : columns) {
        const SchemaColumn* found = described->column(column);
        if (!found) {
            fail("no column " + column + " in " + described->name);
            return;
        }
        names << found->name;
    }
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(described->name, names.join(QStringLiteral(", ")),
                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!m_query.prepare(m_sql)) {
        fail(m_query.lastError().text());
        m_source.reportError(m_sql, m_error);
        return;
    }
    m_valid = true;
}

bool RowWriter::write(const QVariantList& values)
{
    if (!m_valid)
        return false;
    if (values.size() != m_columnCount)
        return fail(QStringLiteral("%1 values for %2 columns in %3").arg(values.size()).arg(m_columnCount).arg(m_sql));
    for (int i = 0; i < m_columnCount; ++i)
        m_query.bindValue(i, zoledb::storageValue(values[i], m_source.engine()));
    if (m_query.exec())
        return true;
    fail(m_query.lastError().text());
    m_source.reportError(m_sql, m_error);
    return false;
}

bool RowWriter::fail(const QString& why)
{
    m_error = why;
    return false;
}
