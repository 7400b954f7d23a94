#include "platform/db/insert_batch.h"

#include <QStringList>
#include <algorithm>
#include <memory>

namespace {

// Well under the bound values either engine takes in one statement.
constexpr int kMostValuesPerStatement = 8000;
// SQLite's parser looks each value's name (the driver names positional values) up among
// those before it, so a statement costs the square of its values to prepare: a few
// thousand cost more than writing the rows. On SQLite a run goes in as statements of at
// most so many values, all but the last alike, so that they are prepared once and kept.
constexpr qsizetype kMostSQLiteValuesPerStatement = 256;

}  // namespace

// SQLite makes a statement that writes several rows and may stop half way keep a journal
// of the pages it changes, so that it can undo its own rows alone; past a few pages that
// journal is a temporary file, made and removed again on every run (two of them for a
// sale of twenty lines). Inside a transaction the writer gives the whole of it up when a
// batch fails, so the statement need not undo itself: OR FAIL leaves its rows to the
// transaction's rollback, and SQLite keeps no such journal.
QString CInsertBatch::statementHead(const CZDataSource& source, const Run& run)
{
    if (run.rows < 2 || source.engine() != DbEngine::SQLite || !source.inTransaction())
        return run.head;
    return QStringLiteral("INSERT OR FAIL") + run.head.mid(6);
}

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

int CInsertBatch::rowsPerStatement(const CZDataSource& source, const Run& run)
{
    if (source.engine() != DbEngine::SQLite)
        return run.rows;
    const qsizetype valuesPerRow = std::max<qsizetype>(run.values.size() / run.rows, 1);
    return int(std::max<qsizetype>(kMostSQLiteValuesPerStatement / valuesPerRow, 1));
}

bool CInsertBatch::Flush(CZDataSource& source)
{
    std::vector<Run> runs;
    runs.swap(m_runs);
    m_rows = 0;
    // Rows that go in as several statements go in together or not at all.
    qsizetype statements = 0;
    for (const Run& run : runs)
        statements += (run.rows + rowsPerStatement(source, run) - 1) / rowsPerStatement(source, run);
    std::unique_ptr<CZTransaction> own;
    if (statements > 1 && !source.inTransaction()) {
        own = std::make_unique<CZTransaction>(source);
        if (!own->StartTransaction()) {
            m_lastError = source.lastError();
            return false;
        }
    }
    for (const Run& run : runs) {
        const int perStatement = rowsPerStatement(source, run);
        const qsizetype valuesPerRow = run.values.size() / run.rows;
        for (int from = 0; from < run.rows; from += perStatement) {
            const Run part{run.head, run.marks, run.values.mid(from * valuesPerRow, perStatement * valuesPerRow),
                           std::min(perStatement, run.rows - from)};
            const QStringList rows(part.rows, part.marks);
            if (source.Execute(statementHead(source, part) + rows.join(QLatin1Char(',')), part.values) != part.rows) {
                m_lastError = source.lastError().isEmpty() ? QStringLiteral("write refused") : source.lastError();
                return false;
            }
        }
    }
    if (own && !own->Commit()) {
        m_lastError = source.lastError();
        return false;
    }
    m_lastError.clear();
    return true;
}
