#include "row_writer.h"

#include <QSqlError>
#include <algorithm>

#include "platform/db/bound_values.h"
#include "platform/db/schema_description.h"

namespace {

// Well under the bound values either engine takes in one statement.
constexpr int kMostValuesPerStatement = 8000;

}  // namespace

RowWriter::RowWriter(CZDataSource& source, const QString& table, const QStringList& columns, int rowsPerStatement)
    : m_source(source), m_query(source.database()), m_columnCount(int(columns.size()))
{
    const SchemaTable* described = CompanySchema().table(table);
    if (!described) {
        fail("no table " + table + " in the company schema");
        return;
    }
    for (const QString& column : columns) {
        const SchemaColumn* found = described->column(column);
        if (!found) {
            fail("no column " + column + " in " + described->name);
            return;
        }
        m_columns << found->name;
    }
    m_table = described->name;
    m_rowsPerStatement =
        std::clamp(rowsPerStatement, 1, std::max(1, kMostValuesPerStatement / std::max(1, m_columnCount)));
    // A statement of one row tells whether the table takes these columns. The statement of
    // a full lot of rows is prepared when a full lot is there: SQLite (through Qt, which
    // names every placeholder) parses it in a time growing with the square of its values,
    // and a load of fewer rows never runs it.
    QSqlQuery oneRow(m_source.database());
    m_valid = prepare(m_rowsPerStatement == 1 ? m_query : oneRow, insertSql(1));
    if (m_rowsPerStatement == 1)
        m_sql = insertSql(1);
}

bool RowWriter::prepare(QSqlQuery& query, const QString& sql)
{
    if (query.prepare(sql))
        return true;
    fail(query.lastError().text());
    m_source.reportError(sql, m_error);
    return false;
}

RowWriter::~RowWriter() { flush(); }

QString RowWriter::insertSql(int rows) const
{
    const QString marks =
        QStringLiteral("(%1)").arg(QStringList(m_columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QStringLiteral(", ")), QStringList(rows, marks).join(QStringLiteral(", ")));
}

bool RowWriter::write(const QVariantList& values)
{
    if (!m_valid)
        return false;
    if (values.size() != m_columnCount)
        return fail(
            QStringLiteral("%1 values for %2 columns in %3").arg(values.size()).arg(m_columnCount).arg(m_table));
    for (const QVariant& value : values)
        m_pending << zoledb::storageValue(value, m_source.engine());
    if (m_pending.size() < qsizetype(m_rowsPerStatement) * m_columnCount)
        return true;
    if (m_sql.isEmpty()) {
        const QString sql = insertSql(m_rowsPerStatement);
        if (!prepare(m_query, sql)) {
            m_pending.clear();
            return false;
        }
        m_sql = sql;
    }
    return run(m_query, m_sql);
}

bool RowWriter::flush()
{
    if (!m_valid || m_pending.isEmpty())
        return m_valid;
    const QString sql = insertSql(int(m_pending.size() / m_columnCount));
    QSqlQuery rest(m_source.database());
    if (!prepare(rest, sql)) {
        m_pending.clear();
        return false;
    }
    return run(rest, sql);
}

bool RowWriter::run(QSqlQuery& query, const QString& sql)
{
    for (int i = 0; i < m_pending.size(); ++i)
        query.bindValue(i, m_pending.at(i));
    m_pending.clear();
    if (query.exec())
        return true;
    fail(query.lastError().text());
    m_source.reportError(sql, m_error);
    return false;
}

bool RowWriter::fail(const QString& why)
{
    m_error = why;
    return false;
}
