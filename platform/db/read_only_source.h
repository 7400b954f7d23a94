#pragma once
// A second connection to the database another data source is connected to, for
// statements that a user typed or a file holds as text: it runs one SELECT or WITH
// statement at a time and cannot change a row. SQLite refuses every write on it
// (query_only); PostgreSQL runs each statement in a read-only transaction that is rolled
// back, so that not even a sequence moves. Before a statement runs the engine itself is
// asked what it reads and calls (platform/db/statement_judge.h): only the company's own
// tables, no protected column, no function that could lock, signal, write or read what
// the statement does not name. A statement that runs longer than its time limit is
// stopped, so that nobody holds the database for long, and whatever locks a statement
// leaves are let go after it. Nothing typed runs on an ODBC connection, which cannot be
// asked.
//
// What one statement may build is bounded on the engine's side, before the program holds
// any of it: a statement that would pass a bound stops as TooLarge, at once, not when its
// time runs out. SQLite: no text and no row the engine builds (a sort's too) is longer than
// kTypedValueBytes (SQLITE_LIMIT_LENGTH; printf too, platform/db/sqlite_bounded_printf.h),
// and the statement's temporary data (sorts, the engine's temporary tables) stays in
// memory, not in files, where the engine's memory may grow by at most
// kTypedStatementWorkBytes while it runs. PostgreSQL: a walk's rows come through a wrapper
// that measures each value by its bytes on the server and sends none of a row longer than
// kTypedValueBytes; the session sorts and hashes in kTypedWorkMemKb and, where the role
// may set it (a superuser, or a role granted SET on it), writes at most
// kTypedStatementWorkBytes of temporary files; where it may not, the server's own setting
// holds.

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/db/statement_judge.h"
#include "platform/db/zoledb.h"

// The statement when sql is one statement that reads: after blanks and comments it
// begins with SELECT or WITH, and after a ";" outside quotes and comments only blanks and
// comments follow (the statement then ends before that ";"); empty otherwise.
// Comments end where PostgreSQL ends them (a "--" comment at a line feed or a carriage
// return), so that no statement hides behind what only this check takes for a comment.
QString SingleReadStatement(const QString& sql);
bool IsSingleReadStatement(const QString& sql);

constexpr int kTypedValueBytes = 1 << 20;
constexpr qint64 kTypedStatementWorkBytes = qint64(128) << 20;
constexpr int kTypedWorkMemKb = 4 * 1024;

class CZReadOnlySource {
public:
    enum class Outcome {
        Done,          // the rows are in the rowset
        NotOneRead,    // not one SELECT or WITH statement, or it writes (lastError() may say what); it did not run
        Forbidden,     // it calls a function that is not allowed (lastError() names it); it did not run
        Protected,     // it reads a protected column or a whole row of its table (lastError() names it)
        Outside,       // it reads what is not one of the company's tables (lastError() names it)
        NotConnected,  // the followed data source is not connected, or this one could not follow it
        Failed,        // the database refused the statement (lastError() says why)
        Cancelled,     // Cancel() stopped it
        TimedOut,      // it ran for its whole time limit and was stopped
        TooLarge,      // it would build more than a typed statement may (lastError() names the column when known)
    };

    // Where statements go and how their values read, taken from the followed data source
    // on its own thread so that a walk can run on another.
    struct Target {
        bool connected = false;
        ConnectionSpec spec;
        int decimals = 0;
        int yearType = 0;
        bool turnOffZero = false;
        QString nullText;
        static Target Of(const CZDataSource& company);
    };
    // Sees one row of a walk; false ends the walk there.
    using RowVisitor = std::function<bool(const CZRowset& row)>;

    CZReadOnlySource() = default;
    ~CZReadOnlySource() { Disconnect(); }
    // Columns no statement may read from now on.
    void Protect(const QList<ProtectedColumn>& columns) { m_protected = columns; }
    CZReadOnlySource(const CZReadOnlySource&) = delete;
    CZReadOnlySource& operator=(const CZReadOnlySource&) = delete;

    // Runs the statement on a connection to where `company` is connected: opened at first
    // use and opened again when company has since connected elsewhere. The rowset is
    // buffered whole and reads its values by company's settings (decimals, year type).
    Outcome Open(const CZDataSource& company, const QString& sql, int timeLimitMs, CZRowset& rows);
    // Runs the statement as Open does, but hands its rows to `visit` one at a time as they
    // come, holding none: an endless result can be shown in part and stopped. Runs on the
    // thread that uses this source (its connection belongs to that thread).
    // `opened` sees the rowset once, before the first row, when its columns are known.
    Outcome Walk(const Target& target, const QString& sql, int timeLimitMs, const RowVisitor& visit,
                 const std::function<void(const CZRowset& rows)>& opened = {});
    // From any thread: stops the statement running now (Outcome::Cancelled), or the next
    // one when none runs.
    void Cancel();
    // From any thread: asks the server again while a Cancel is not yet spent. A request
    // that reaches the server just before the statement does is dropped there, and the
    // statement would run to its time limit; a caller that waits repeats it now and then.
    void RepeatCancel();
    QString lastError() const { return m_lastError; }
    // During a walk: the statement's own columns, the rowset's first ones (a rowset may
    // hold more after them).
    int columnCount() const { return m_columns; }
    bool IsConnect() const { return m_source.IsConnect(); }
    void Disconnect();

private:
    // Judges sql; Done with the statement to run.
    Outcome check(const Target& target, const QString& sql, int timeLimitMs, QString& statement);
    Outcome judged(const StatementVerdict& verdict);
    bool follow(const Target& target);
    bool begin(int timeLimitMs);
    Outcome end(bool ran);
    // Asks the server to stop the statement it runs on this connection.
    void interrupt();

    CZDataSource m_source;
    QString m_lastError;
    std::atomic<bool> m_cancelled = false;
    QMutex m_cancelLock;              // guards m_serverCancel against Disconnect
    void* m_serverCancel = nullptr;   // PostgreSQL: libpq's cancel request of the connection
    QDeadlineTimer m_deadline;        // the running statement's time limit
    QList<ProtectedColumn> m_protected;
    std::unique_ptr<SqliteStatementGuard> m_sqliteGuard;  // SQLite: while a statement runs
    qint64 m_heapCeiling = 0;           // SQLite: the engine's memory the statement may reach
    std::atomic<bool> m_tooLarge = false;  // the statement passed a bound
    int m_columns = 0;                     // the walked statement's own columns
    static int stopOnSqlite(void* self);
    // PostgreSQL: the names of the statement's result columns (false, with the server's
    // words, when it does not prepare), and the statement as a walk runs it, measured on
    // the server.
    bool describe(const QString& statement, QStringList& columns);
    static QString measuredOnServer(const QString& statement, const QStringList& columns);
};
