#pragma once
// A row sink that writes each row as one line of text: "level summary weight | cells",
// the cells joined by '|' from column 0 to the last one filled.

#include <QMap>
#include <QStringList>
#include <ostream>
#include <utility>

#include "platform/db/zoledb.h"
#include "platform/report/report_statement.h"
#include "reports/core/grouped_walk.h"

class CRecordingRowSink : public CReportRowSink {
public:
    void InsertRowData(int column, QStringView text) override { m_cells[column] = text.toString(); }
    void InsertOwnerRowData(const CZRowset&, int level) override { ownerLevels << level; }
    void AddRow(const QString& links, int level, int summary, int weight) override
    {
        QStringList cells;
        const int last = m_cells.isEmpty() ? -1 : m_cells.lastKey();
        for (int column = 0; column <= last; ++column)
            cells << m_cells.value(column);
        rows << QString("%1 %2 %3 |%4").arg(level).arg(summary).arg(weight).arg(cells.join('|'));
        this->links << links;
        m_cells.clear();
    }
    // The cells of a row being built, set aside while another row is added.
    QMap<int, QString> TakeCells() { return std::exchange(m_cells, {}); }
    void RestoreCells(const QMap<int, QString>& cells) { m_cells = cells; }

    bool IsRunning() const override { return stopAfterSteps < 0 || steps < stopAfterSteps; }
    void StepIt() override { ++steps; }

    QStringList rows;
    QStringList links;
    QList<int> ownerLevels;
    int steps = 0;
    int stopAfterSteps = -1;  // the user cancels after so many detail rows

private:
    QMap<int, QString> m_cells;
};

// Rows show as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The rows the grouped walk makes of the statement's rows, the names read as the report
// frame reads them (their tables first); *error holds the database's words when the
// statement could not be opened.
inline QStringList WalkedRows(CZDataSource& db, const CReportStatement& statement, const GroupedReport& rows,
                              ReportKeyText text, QString* error)
{
    CNameLookups names(db);
    PreloadReportNames(rows, names);
    CZRowset rowset(&db);
    if (!rowset.OpenForward(statement.sql, statement.values)) {
        *error = statement.sql + QStringLiteral(": ") + db.lastError();
        return {};
    }
    CRecordingRowSink sink;
    CGroupedWalk(rows, sink, names, std::move(text)).Run(rowset);
    return sink.rows;
}
