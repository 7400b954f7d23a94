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
    const QString head = script.sql.left(valuesAt + 8);
    const qsizetype valuesPerRow = script.values.size();
    auto run = std::find_if(m_runs.begin(), m_runs.end(), [&](const Run& r) {
        return r.head == head && r.values.size() + valuesPerRow <= kMostValuesPerStatement;
    });
    if (run == m_runs.end()) {
        m_runs.push_back({head, script.sql.mid(valuesAt + 8), {}, 0});
        run = m_runs.end() - 1;
    }
    run->values.append(std::move(script.values));
    ++run->rows;
    return true;
}

bool CInsertBatch::Flush(CZDataSource& source)
{
    std::vector<Run> runs;
    runs.swap(m_runs);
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
