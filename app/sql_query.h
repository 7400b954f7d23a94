#pragma once
// What the SQL query view does with a typed query: it runs it on a thread of its own, on
// a connection to the company database that only reads, and hands the rows over as they
// come, as texts for the grid, the clipboard and a spreadsheet file. The window stays
// answering meanwhile and can cancel the query.

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/read_only_source.h"

class CAppContext;
class QThread;

struct SqlQueryResult {
    QStringList columns;
    QList<QStringList> rows;
};

// A statement typed into the view runs for at most this long (unless the view is given
// another limit), and shows at most this many rows.
constexpr int kSqlQueryTimeLimitMs = 60000;
constexpr int kSqlQueryRowLimit = 10000;
// What the window holds at most, in characters: a longer value, or more in all, stops the
// query with a message before the program's memory runs out, the rows before it shown.
constexpr qsizetype kSqlQueryCellChars = 65'536;
constexpr qsizetype kSqlQueryHeldChars = 50'000'000;

// One query run at a time. Only one SELECT or WITH statement runs, reading only the
// company's tables and no password (masters/core/password_columns.h) and calling no function
// that could change, lock, signal or read what it does not name, as the engine judges it
// (platform/db/statement_judge.h); anything else is refused with the reason.
class CSqlQueryRun : public QObject {
    Q_OBJECT
public:
    explicit CSqlQueryRun(CAppContext& app, int timeLimitMs = kSqlQueryTimeLimitMs, QObject* parent = nullptr);
    ~CSqlQueryRun() override;  // cancels a query still running and waits for its end

    // Starts the query; false when one still runs.
    bool Start(const QString& typed);
    void Cancel();
    bool isRunning() const { return m_thread != nullptr; }
    const SqlQueryResult& result() const { return m_result; }
    // The progress line: rows and seconds while running, then how it ended.
    QString progressText() const;

signals:
    void rowsArrived(int firstNew);  // the columns are known, and rows from firstNew on came
    // The run ended; message says why nothing or not everything ran, for a message box
    // (empty when the query ran to its end, to its row limit or was cancelled). The rows
    // before its time limit or the window's bound on what it holds stay shown.
    void finished(const QString& message);

private:
    // What the query's thread has read and the window not yet taken.
    struct Arrived {
        QMutex lock;
        SqlQueryResult rows;
    };
    // Why the window stopped taking rows, if it did.
    struct Stop {
        bool rowLimit = false;
        bool heldLimit = false;  // the rows came to more characters than the window holds
        QString longColumn;      // a value of this column is longer than a cell holds
        bool outOfMemory = false;
    };
    void takeArrived();
    void end(CZReadOnlySource::Outcome outcome, const QString& error, const Stop& stop);

    CAppContext& m_app;
    const int m_timeLimitMs;  // how long a statement may run
    SqlQueryResult m_result;
    QThread* m_thread = nullptr;
    std::shared_ptr<CZReadOnlySource> m_source;
    std::shared_ptr<Arrived> m_arrived;
    QTimer m_take;  // takes the arrived rows while the query runs, and repeats a cancel
    QElapsedTimer m_clock;
    CZReadOnlySource::Outcome m_outcome = CZReadOnlySource::Outcome::Done;
    bool m_limited = false;
};

// The result as a spreadsheet pastes it: the column names, then the rows, cells
// separated by tabs, one line each.
QString SqlQueryClipboardText(const SqlQueryResult& result);
