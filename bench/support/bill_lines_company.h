#pragma once
// The program's company as the report benchmarks open it: the large company of a year of
// bill lines (BillLinesCompanySize) made in a new SQLite file, or in a schema of its own on
// the PostgreSQL server the POS_TEST_PG_* variables name, as the main data source of the
// program's context with two amount decimals. The engines a report benchmark is run on.
// And the dialog runner the benchmarks give a report view: its dialog started with no
// range, the statement it builds kept.

#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "bench/support/large_company.h"
#include "framework/core/app_context.h"
#include "framework/forms/my_base_report_view.h"
#include "platform/report/report_statement.h"

class CBillLinesCompany {
public:
    // Makes the company of size on the server (a SQLite file when none) and prints how long
    // that took; extra (may be empty) adds figures of a benchmark's own in the same run.
    explicit CBillLinesCompany(const ConnectionSpec* server,
                               const std::function<bool(CZDataSource&, QString*)>& extra = {},
                               const LargeCompanySize& size = BillLinesCompanySize());

    bool IsMade() const { return m_made; }
    CAppContext& App() { return m_app; }
    CZDataSource& Source() { return m_app.MainDataSource; }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    CAppContext m_app;
    bool m_made = false;
};

// Runs measure on SQLite, then on PostgreSQL when the POS_TEST_PG_* variables name a
// server (server null for SQLite), each run under a line naming its engine. The program's
// exit status: 0 when every run answered 0; a run whose work failed answers non-zero and
// prints no ratio.
int MeasureOnEachEngine(const std::function<int(const ConnectionSpec* server)>& measure);
// The whole main of a report benchmark: output a line at a time, Qt offscreen, Google
// Benchmark's own flags read, then MeasureOnEachEngine.
int ReportBenchmarkMain(int argc, char** argv, const std::function<int(const ConnectionSpec* server)>& measure);
// Whether a run's work went as it should: no message shown while it ran (a report that
// fails says so in one) and every floor statement ran; else says what failed on stderr.
bool RunSucceeded(bool floorsRan);

// Starts the dialog with no range and keeps the statement it builds in statement.
CMyBaseReportView::DialogRunner StartKeepingStatement(CReportStatement& statement);
