/*
 * Runs a typed query on a pool thread and passes its rows to the window through a shared block
 * guarded by a mutex. Start() launches work(), which appends rows to the block; a timer in the
 * window's thread moves them into the result by takeArrived(), and end() collects the last ones
 * once the thread's future finishes. The block exists from Start() to end(), and its presence is
 * what marks a query as running.
 */
#include "app/sql_query.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

#include "framework/core/app_context.h"
#include "masters/core/password_columns.h"

namespace {

// How often the window takes the rows that came meanwhile, and asks the server again to
// stop a query the user cancelled that still runs.
constexpr int kTakeEveryMs = 100;

// Both the thread, for its limit, and the window, for heldBytes(), count with this, so the two
// agree. A row of "ab" and an empty cell counts 164 + 160 = 324 bytes.
qint64 heldBytesOf(const QStringList& row)
{
    qint64 bytes = 0;
    for (const QString& cell : row)
        bytes += kSqlQueryCellOverheadBytes + 2 * qint64(cell.size());
    return bytes;
}

}  // namespace

// The lock guards arrived, outcome, error and stop. The source is used without it: the window
// calls Cancel() and RepeatCancel() on it while the thread is inside Walk().
struct CSqlQueryRun::Shared {
    CZReadOnlySource source;
    QMutex lock;
    SqlQueryResult arrived;  // rows the thread has read and the window not yet taken
    // How the thread ended, written before its end is told.
    CZReadOnlySource::Outcome outcome = CZReadOnlySource::Outcome::Done;
    QString error;
    Stop stop;
};

CSqlQueryRun::CSqlQueryRun(CAppContext& app, int timeLimitMs, QObject* parent)
    : QObject(parent), m_app(app), m_timeLimitMs(timeLimitMs)
{
    m_take.setInterval(kTakeEveryMs);
    connect(&m_take, &QTimer::timeout, this, [this] {
        // m_shared is set whenever this fires, because Start() starts the timer after creating it
        // and end() stops the timer before giving it up.
        m_shared->source.RepeatCancel();
        takeArrived();
    });
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &CSqlQueryRun::end);
}

CSqlQueryRun::~CSqlQueryRun()
{
    if (!m_shared)
        return;
    m_shared->source.Cancel();
    // The thread holds what it shares and ends on its own; until it does, a cancel the
    // server dropped is asked again, by a timer the program owns.
    auto* repeat = new QTimer(QCoreApplication::instance());
    // A child of the timer, so deleting the timer at the end removes both.
    auto* ended = new QFutureWatcher<void>(repeat);
    connect(repeat, &QTimer::timeout, repeat, [shared = m_shared] { shared->source.RepeatCancel(); });
    connect(ended, &QFutureWatcher<void>::finished, repeat, &QObject::deleteLater);
    // Set after the connection above, so that a thread which has ended meanwhile is still noticed.
    ended->setFuture(m_watcher.future());
    repeat->start(kTakeEveryMs);
}

bool CSqlQueryRun::Start(const QString& typed)
{
    // This also refuses a start when the thread has ended but end() has not yet run, as its last
    // rows are still to be taken.
    if (m_shared)
        return false;
    m_result = {};
    m_heldBytes = 0;
    m_limited = false;
    m_outcome = CZReadOnlySource::Outcome::Done;
    m_clock.start();
    // The text goes as typed: its line breaks end any "--" comment in it.
    const QString sql = typed.trimmed();
    // Taken here, in the window's thread, so that the query's thread never touches m_app.
    const CZReadOnlySource::Target target = CZReadOnlySource::Target::Of(m_app.MainDataSource);
    m_shared = std::make_shared<Shared>();
    m_shared->source.Protect(SalePasswordColumns());
    // A QPromise can be moved but not copied; the shared pointer lets the task's lambda stay
    // copyable and keeps the promise alive until finish().
    auto done = std::make_shared<QPromise<void>>();
    m_watcher.setFuture(done->future());
    done->start();
    // The thread shares nothing with this object but what it holds itself, so that the
    // window may go while it still runs.
    QThreadPool::globalInstance()->start([shared = m_shared, done, sql, target, timeLimit = m_timeLimitMs] {
        work(*shared, sql, target, timeLimit);
        done->finish();
    });
    m_take.start();
    return true;
}

// Runs on the pool thread. It is static so that it cannot reach the window's members; the counters
// and the stop reason stay local and are published once, under the lock, at the end.
void CSqlQueryRun::work(Shared& shared, const QString& sql, const CZReadOnlySource::Target& target, int timeLimitMs)
{
    int rowCount = 0;
    qint64 held = 0;
    Stop stop;
    QStringList columns;
    const auto opened = [&](const CZRowset& rows) {
        // Fields count from 1 but the list from 0, hence field - 1 where a column is looked up
        // below.
        for (int field = 1; field <= shared.source.columnCount(); ++field)
            columns << rows.GetFieldName(field);
        const QMutexLocker locker(&shared.lock);
        shared.arrived.columns = columns;
    };
    const auto visit = [&](const CZRowset& rows) {
        QStringList row;
        for (int field = 1; field <= shared.source.columnCount(); ++field) {
            row << rows.GetFieldValue(field);
            // A value of exactly 65,536 characters still passes. With a longer one the whole row
            // is dropped, since it has not been appended yet.
            if (row.last().size() > kSqlQueryCellChars) {
                stop.longColumn = columns.value(field - 1);
                return false;
            }
        }
        held += heldBytesOf(row);
        // Checked before the row is handed over, so the row that crosses the bound is not shown.
        // Rows of 100 cells with 20 characters count 20,000 bytes each, so 6,710 fit in the
        // 134,217,728 bytes and the next one stops the query, well before the row limit.
        if (held > kSqlQueryHeldBytes) {
            stop.heldLimit = true;
            return false;
        }
        {
            // Held for the append alone, so the window waits briefly at most.
            const QMutexLocker locker(&shared.lock);
            shared.arrived.rows << row;
        }
        // The 10,000th row has already been appended when it stops the walk.
        stop.rowLimit = ++rowCount >= kSqlQueryRowLimit;
        return !stop.rowLimit;
    };
    CZReadOnlySource::Outcome outcome = CZReadOnlySource::Outcome::Done;
    try {
        outcome = shared.source.Walk(target, sql, timeLimitMs, visit, opened);
    } catch (const std::bad_alloc&) {
        // More than the machine can take, before the bounds above could look at it: the
        // rows so far stay, the query stops, the program goes on.
        stop.outOfMemory = true;
    }
    const QString error = shared.source.lastError().trimmed();
    shared.source.Disconnect();
    const QMutexLocker locker(&shared.lock);
    shared.outcome = outcome;
    shared.error = error;
    shared.stop = stop;
}

void CSqlQueryRun::Cancel()
{
    // Only asks. The run counts as running until the thread has ended and end() has been called.
    if (m_shared)
        m_shared->source.Cancel();
}

void CSqlQueryRun::takeArrived()
{
    SqlQueryResult arrived;
    {
        const QMutexLocker locker(&m_shared->lock);
        // Swapping leaves the thread an empty list to go on with, and the counting below happens
        // outside the lock. The columns are copied, not taken, because every later call compares
        // them again.
        std::swap(arrived.rows, m_shared->arrived.rows);
        arrived.columns = m_shared->arrived.columns;
    }
    if (arrived.columns.isEmpty())
        return;
    const int firstNew = int(m_result.rows.size());
    // Tells the view about the columns even when no row has come, so an empty result still gets
    // its headings.
    const bool newColumns = m_result.columns != arrived.columns;
    m_result.columns = arrived.columns;
    for (const QStringList& row : std::as_const(arrived.rows))
        m_heldBytes += heldBytesOf(row);
    m_result.rows << arrived.rows;
    if (newColumns || !arrived.rows.isEmpty())
        emit rowsArrived(firstNew);
}

void CSqlQueryRun::end()
{
    m_take.stop();
    // The last rows must be taken while m_shared is still set. Moving it away next makes
    // isRunning() false, so a slot of finished() may start another query.
    takeArrived();
    const std::shared_ptr<Shared> shared = std::move(m_shared);
    CZReadOnlySource::Outcome outcome;
    QString error;
    Stop stop;
    {
        const QMutexLocker locker(&shared->lock);
        outcome = shared->outcome;
        error = shared->error;
        stop = shared->stop;
    }
    m_outcome = outcome;
    m_limited = stop.rowLimit;
    QString message;
    bool keepRows = false;
    switch (outcome) {
    case CZReadOnlySource::Outcome::NotOneRead:
        message = m_app.GetText(QStringLiteral("MSG_CANT_USE_SQLCOMMAND"));
        break;
    case CZReadOnlySource::Outcome::Forbidden:
        message = m_app.GetText(QStringLiteral("MSG_SQL_QUERY_FORBIDDEN")).arg(error);
        break;
    case CZReadOnlySource::Outcome::Protected:
        message = m_app.GetText(QStringLiteral("MSG_SQL_READS_PASSWORDS")).arg(error);
        break;
    case CZReadOnlySource::Outcome::Outside:
        message = m_app.GetText(QStringLiteral("MSG_SQL_QUERY_OUTSIDE")).arg(error);
        break;
    case CZReadOnlySource::Outcome::NotConnected:
        message = m_app.GetText(QStringLiteral("NOT_CONNET"));
        break;
    case CZReadOnlySource::Outcome::Failed:
        message = m_app.GetText(QStringLiteral("MSG_SQL_QUERY_FAILED")).arg(error);
        break;
    case CZReadOnlySource::Outcome::TimedOut:
        // Rounded up: a limit of 1,500 ms is told as 2 seconds.
        message = m_app.GetText(QStringLiteral("MSG_SQL_QUERY_TIME_LIMIT"))
                      .arg((m_timeLimitMs + 999) / 1000);  // whole seconds, never 0
        keepRows = true;
        break;
    case CZReadOnlySource::Outcome::TooLarge:
        // A column named was measured on the server: its value is longer than any cell holds.
        message = error.isEmpty() ? m_app.GetText(QStringLiteral("MSG_SQL_QUERY_BUILDS_TOO_MUCH"))
                                        .arg(kTypedValueBytes >> 20)
                                        .arg(kTypedStatementWorkBytes >> 20)
                                  : m_app.GetText(QStringLiteral("MSG_SQL_QUERY_VALUE_TOO_LONG"))
                                        .arg(error)
                                        .arg(kSqlQueryCellChars);
        keepRows = true;
        break;
    case CZReadOnlySource::Outcome::Done:
    case CZReadOnlySource::Outcome::Cancelled:
        break;
    }
    // The thread's own reasons for stopping replace whatever message the outcome gave, and the
    // rows before the stop are kept. An overlong value is named by its column; the other two share
    // one message.
    if (!stop.longColumn.isEmpty() || stop.heldLimit || stop.outOfMemory) {
        keepRows = true;
        message = stop.longColumn.isEmpty()
                      ? m_app.GetText(QStringLiteral("MSG_SQL_QUERY_TOO_LARGE")).arg(kSqlQueryHeldBytes >> 20)
                      : m_app.GetText(QStringLiteral("MSG_SQL_QUERY_VALUE_TOO_LONG"))
                            .arg(stop.longColumn)
                            .arg(kSqlQueryCellChars);
    }
    // A refused or failed query leaves no rows behind. Done and Cancelled have no message and so
    // keep theirs.
    if (!message.isEmpty() && !keepRows) {
        m_result = {};
        m_heldBytes = 0;
    }
    emit finished(message);
}

QString CSqlQueryRun::progressText() const
{
    // The order of the checks matters: a running query comes first, and the row limit before Done,
    // since a limited run may also have ended as Done. Before the first Start() the clock is not
    // valid, so the line stays empty, as it does after a refusal or failure.
    const QString rows = QString::number(m_result.rows.size());
    if (m_shared)
        return m_app.GetText(QStringLiteral("SQLQUERY_RUNNING")).arg(rows).arg(m_clock.elapsed() / 1000);
    if (m_outcome == CZReadOnlySource::Outcome::Cancelled)
        return m_app.GetText(QStringLiteral("SQLQUERY_CANCELLED")).arg(rows);
    if (m_limited)
        return m_app.GetText(QStringLiteral("SQLQUERY_ROW_LIMIT")).arg(kSqlQueryRowLimit);
    if (m_outcome == CZReadOnlySource::Outcome::Done && m_clock.isValid())
        return m_app.GetText(QStringLiteral("SQLQUERY_ROWS")).arg(rows);
    return {};
}

QString SqlQueryClipboardText(const SqlQueryResult& result)
{
    // Each line ends with a line break, the last one too: columns A and B with one row 1 and 2
    // give two lines, each with one tab.
    QString text = result.columns.join(u'\t') + u'\n';
    for (const QStringList& row : result.rows)
        text += row.join(u'\t') + u'\n';
    return text;
}
