#pragma once
// What the SQL query view does with a typed query: it runs it on a thread of its own, on
// a connection to the company database that only reads, and hands the rows over as they
// come, as texts for the grid, the clipboard and a spreadsheet file. The window stays
// answering meanwhile and can cancel the query.

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "platform/db/read_only_source.h"

class CAppContext;

struct SqlQueryResult {
    QStringList columns;
    QList<QStringList> rows;
};

// A statement typed into the view runs for at most this long (unless the view is given
// another limit), and shows at most this many rows.
constexpr int kSqlQueryTimeLimitMs = 60000;
constexpr int kSqlQueryRowLimit = 10000;
// What the window holds of a result at most: each cell counts its characters (two bytes
// each) and what the program keeps beside it for the grid (kSqlQueryCellOverheadBytes), so
// that many small cells count as well as a few long ones. Past it the query stops with a
// message, the rows before it shown. A value longer than a cell holds stops it too; the
// engine has bounded what reaches the program before (platform/db/read_only_source.h).
constexpr qsizetype kSqlQueryCellChars = 65'536;
constexpr qint64 kSqlQueryHeldBytes = qint64(128) << 20;
constexpr qint64 kSqlQueryCellOverheadBytes = 160;

// One query run at a time. Only one SELECT or WITH statement runs, reading only the
// company's tables and no password (masters/core/password_columns.h) and calling no function
// that could change, lock, signal or read what it does not name, as the engine judges it
// (platform/db/statement_judge.h); anything else is refused with the reason.
class CSqlQueryRun : public QObject {
    Q_OBJECT
public:
    explicit CSqlQueryRun(CAppContext& app, int timeLimitMs = kSqlQueryTimeLimitMs, QObject* parent = nullptr);
    // Cancels a query still running and returns at once: its thread ends on its own,
    // letting go of its connection, however long the engine takes to stop.
    ~CSqlQueryRun() override;

    // Starts the query; false when one still runs.
    bool Start(const QString& typed);
    void Cancel();
    bool isRunning() const { return m_shared != nullptr; }
    const SqlQueryResult& result() const { return m_result; }
    // What the result holds, as counted against kSqlQueryHeldBytes.
    qint64 heldBytes() const { return m_heldBytes; }
    // The progress line: rows and seconds while running, then how it ended.
    QString progressText() const;

signals:
    void rowsArrived(int firstNew);  // the columns are known, and rows from firstNew on came
    // The run ended; message says why nothing or not everything ran, for a message box
    // (empty when the query ran to its end, to its row limit or was cancelled). The rows
    // before its time limit or the window's bound on what it holds stay shown.
    void finished(const QString& message);

private:
    // Why the window stopped taking rows, if it did.
    struct Stop {
        bool rowLimit = false;
        bool heldLimit = false;  // the rows came to more than the window holds
        QString longColumn;      // a value of this column is longer than a cell holds
        bool outOfMemory = false;
    };
    // What the query's thread and the window share; the thread keeps it as long as it
    // runs, the window no longer than it lives.
    struct Shared;
    static void work(Shared& shared, const QString& sql, const CZReadOnlySource::Target& target, int timeLimitMs);
    void takeArrived();
    void end();

    CAppContext& m_app;
    const int m_timeLimitMs;  // how long a statement may run
    SqlQueryResult m_result;
    qint64 m_heldBytes = 0;
    std::shared_ptr<Shared> m_shared;  // while a query runs
    QFutureWatcher<void> m_watcher;    // the query's thread's end
    QTimer m_take;  // takes the arrived rows while the query runs, and repeats a cancel
    QElapsedTimer m_clock;
    CZReadOnlySource::Outcome m_outcome = CZReadOnlySource::Outcome::Done;
    bool m_limited = false;
};

// The result as a spreadsheet pastes it: the column names, then the rows, cells
// separated by tabs, one line each.
QString SqlQueryClipboardText(const SqlQueryResult& result);
