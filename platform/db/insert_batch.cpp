#include "platform/db/insert_batch.h"

#include <QStringList>
#include <algorithm>

namespace {

// Well under the bound values either engine takes in one statement.
constexpr int kMostValuesPerStatement = 8000;

}  // namespace

bool CInsertBatch::Add(const CMakeSQLScript& row, int yearType)
{
    SqlScript script = row.GetScriptSQL(m_table, kScriptInsert, {}, {}, yearType);
    if (!script.isValid()) {
        m_lastError = script.error;
        return false;
    }
    // The builder writes "INSERT INTO t (columns) VALUES (marks)".
    const qsizetype valuesAt = script.sql.lastIndexOf(QStringLiteral(" VALUES "));
    add(script.sql.left(valuesAt + 8), script.sql.mid(valuesAt + 8), std::move(script.values));
    return true;
}

void CInsertBatch::AddValues(const QString& columns, QVariantList values)
{
    const QString marks =
        QStringLiteral("(%1)").arg(QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    add(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_table, columns), marks, std::move(values));
}

void CInsertBatch::add(const QString& head, const QString& marks, QVariantList values)
{
    const qsizetype valuesPerRow = values.size();
    auto run = std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) {
        return r.head == head && r.values.size() + valuesPerRow <= kMostValuesPerStatement;
    });
    if (run == m_runs.end()) {
        m_runs.push_back({head, marks, {}, 0});
        run = m_runs.end() - 1;
    }
    run->values.append(std::move(values));
    ++run->rows;
    ++m_rows;
}

bool CInsertBatch::Flush(CZDataSource& source)
{
    std::vector<Run> runs;
    runs.swap(m_runs);
    m_rows = 0;
    for (const Run& run : runs) {
        const QStringList rows(run.rows, run.marks);
        if (source.Execute(run.head + rows.join(QLatin1Char(',')), run.values) != run.rows) {
            m_lastError = source.lastError().isEmpty() ? QStringLiteral("write refused") : source.lastError();
            return false;
        }
    }
    m_lastError.clear();
    return true;
}
