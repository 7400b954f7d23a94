#pragma once
// A second connection to the database another data source is connected to, for
// statements that a user typed or a file holds as text: it runs one SELECT or WITH
// statement at a time and cannot change a row. SQLite refuses every write on it
// (query_only); PostgreSQL runs each statement in a read-only transaction that is rolled
// back, so that not even a sequence moves. A statement that runs longer than its time
// limit is stopped, so that nobody holds the database for long. A statement that calls a
// function that locks, signals another session or writes outside the transaction is
// refused before it is sent, and whatever locks a statement leaves are let go after it.

#include <QDeadlineTimer>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>

#include "platform/db/zoledb.h"

// True for one statement that reads: after blanks and comments it begins with SELECT or
// WITH, and after a ";" outside quotes and comments only blanks and comments follow.
// Comments end where PostgreSQL ends them (a "--" comment at a line feed or a carriage
// return), so that no statement hides behind what only this check takes for a comment.
bool IsSingleReadStatement(const QString& sql);

// The first function the statement calls that takes a lock past the statement, stops or
// signals another session, or writes around the transaction (advisory locks,
// pg_terminate_backend, pg_cancel_backend, large objects, dblink, set_config); empty
// when it calls none. Names are read as the database reads them: outside quotes and
// comments, quoted or not, with or without their schema.
QString ForbiddenCallIn(const QString& sql);

class CZReadOnlySource {
public:
    enum class Outcome {
        Done,          // the rows are in the rowset
        NotOneRead,    // not one SELECT or WITH statement; nothing was sent
        Forbidden,     // it calls a function named by ForbiddenCallIn (lastError() names it); nothing was sent
        NotConnected,  // the followed data source is not connected, or this one could not follow it
        Failed,        // the database refused the statement (lastError() says why)
        Cancelled,     // Cancel() stopped it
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
    QString lastError() const { return m_lastError; }
    bool IsConnect() const { return m_source.IsConnect(); }
    void Disconnect();

private:
    Outcome check(const Target& target, const QString& sql);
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
    static int stopOnSqlite(void* self);
};
