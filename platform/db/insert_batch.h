#pragma once
// Rows of one table collected while a piece of work computes them and written together:
// the rows with the same columns go in as one multi-row INSERT, in the order they were
// added (rows of another column list in a statement of their own). A document's lines then
// cost a round trip or two instead of one per line; what is stored is the same as row by
// row.

#include <QString>
#include <QVariantList>
#include <vector>

#include "platform/db/make_sql_script.h"

class CInsertBatch {
public:
    explicit CInsertBatch(QString table) : m_table(std::move(table)) {}

    // Takes the row's fields as they are now (the script can be reused). False, with the
    // reason in lastError(), when the row cannot be written (a column outside the schema,
    // a value that does not read as its kind): nothing is added.
    bool Add(const CMakeSQLScript& row, int yearType);
    // Takes a row of the columns named (as the table spells them, comma separated), its
    // values bound in their order.
    void AddValues(const QString& columns, QVariantList values);
    // Writes the collected rows on the source (inside its open transaction, if any) and
    // forgets them. True when every row went in.
    bool Flush(CZDataSource& source);
    bool IsEmpty() const { return m_runs.empty(); }
    // The rows collected since the last Flush.
    int Rows() const { return m_rows; }
    const QString& lastError() const { return m_lastError; }

private:
    struct Run;
    void add(const QString& head, const QString& marks, QVariantList values);
    static QString statementHead(const CZDataSource& source, const Run& run);
    // How many of the run's rows one statement writes on the source.
    static int rowsPerStatement(const CZDataSource& source, const Run& run);

    struct Run {
        QString head;   // "INSERT INTO t (a,b) VALUES "
        QString marks;  // "(?,?)"
        QVariantList values;
        int rows = 0;
    };

    QString m_table;
    std::vector<Run> m_runs;
    QString m_lastError;
    int m_rows = 0;
};
