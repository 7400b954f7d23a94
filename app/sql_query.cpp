#include "app/sql_query.h"

#include <QThread>

#include "framework/core/app_context.h"
#include "masters/core/password_columns.h"

namespace {

// How often the window takes the rows that came meanwhile, and asks the server again to
// stop a query the user cancelled that still runs.
constexpr int kTakeEveryMs = 100;

}  // namespace

CSqlQueryRun::CSqlQueryRun(CAppContext& app, int timeLimitMs, QObject* parent)
    : QObject(parent), m_app(app), m_timeLimitMs(timeLimitMs)
{
    m_take.setInterval(kTakeEveryMs);
    connect(&m_take, &QTimer::timeout, this, [this] {
        m_source->RepeatCancel();
        takeArrived();
    });
}

CSqlQueryRun::~CSqlQueryRun()
{
    if (!m_thread)
        return;
    m_source->Cancel();
    while (!m_thread->wait(kTakeEveryMs))
        m_source->RepeatCancel();
    delete m_thread;
}

bool CSqlQueryRun::Start(const QString& typed)
{
    if (m_thread)
        return false;
    m_result = {};
    m_limited = false;
    m_outcome = CZReadOnlySource::Outcome::Done;
    m_clock.start();
    // The text goes as typed: its line breaks end any "--" comment in it.
    const QString sql = typed.trimmed();
    const CZReadOnlySource::Target target = CZReadOnlySource::Target::Of(m_app.MainDataSource);
    m_source = std::make_shared<CZReadOnlySource>();
    m_source->Protect(SalePasswordColumns());
    m_arrived = std::make_shared<Arrived>();
    m_thread = QThread::create([this, source = m_source, arrived = m_arrived, sql, target, timeLimit = m_timeLimitMs] {
        int rowCount = 0;
        qsizetype held = 0;
        Stop stop;
        QStringList columns;
        const auto opened = [&](const CZRowset& rows) {
            for (int field = 1; field <= rows.GetColumnCount(); ++field)
                columns << rows.GetFieldName(field);
            const QMutexLocker locker(&arrived->lock);
            arrived->rows.columns = columns;
        };
        const auto visit = [&](const CZRowset& rows) {
            QStringList row;
            qsizetype rowChars = 0;
            for (int field = 1; field <= rows.GetColumnCount(); ++field) {
                row << rows.GetFieldValue(field);
                if (row.last().size() > kSqlQueryCellChars) {
                    stop.longColumn = columns.value(field - 1);
                    return false;
                }
                rowChars += row.last().size();
            }
            held += rowChars;
            if (held > kSqlQueryHeldChars) {
                stop.heldLimit = true;
                return false;
            }
            {
                const QMutexLocker locker(&arrived->lock);
                arrived->rows.rows << row;
            }
            stop.rowLimit = ++rowCount >= kSqlQueryRowLimit;
            return !stop.rowLimit;
        };
        CZReadOnlySource::Outcome outcome = CZReadOnlySource::Outcome::Done;
        try {
            outcome = source->Walk(target, sql, timeLimit, visit, opened);
        } catch (const std::bad_alloc&) {
            // A value larger than the machine can take, before the bounds above could look
            // at it: the rows so far stay, the query stops, the program goes on.
            stop.outOfMemory = true;
        }
        const QString error = source->lastError().trimmed();
        source->Disconnect();
        QMetaObject::invokeMethod(this, [this, outcome, error, stop] { end(outcome, error, stop); });
    });
    m_thread->start();
    m_take.start();
    return true;
}

void CSqlQueryRun::Cancel()
{
    if (m_source)
        m_source->Cancel();
}

void CSqlQueryRun::takeArrived()
{
    SqlQueryResult arrived;
    {
        const QMutexLocker locker(&m_arrived->lock);
        std::swap(arrived.rows, m_arrived->rows.rows);
        arrived.columns = m_arrived->rows.columns;
    }
    if (arrived.columns.isEmpty())
        return;
    const int firstNew = int(m_result.rows.size());
    const bool newColumns = m_result.columns != arrived.columns;
    m_result.columns = arrived.columns;
    m_result.rows << arrived.rows;
    if (newColumns || !arrived.rows.isEmpty())
        emit rowsArrived(firstNew);
}

void CSqlQueryRun::end(CZReadOnlySource::Outcome outcome, const QString& error, const Stop& stop)
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_source.reset();
    m_take.stop();
    takeArrived();
    m_arrived.reset();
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
        message = m_app.GetText(QStringLiteral("MSG_SQL_QUERY_TIME_LIMIT"))
                      .arg((m_timeLimitMs + 999) / 1000);  // whole seconds, never 0
        keepRows = true;
        break;
    case CZReadOnlySource::Outcome::Done:
    case CZReadOnlySource::Outcome::Cancelled:
        break;
    }
    if (!stop.longColumn.isEmpty() || stop.heldLimit || stop.outOfMemory) {
        keepRows = true;
        message = stop.longColumn.isEmpty()
                      ? m_app.GetText(QStringLiteral("MSG_SQL_QUERY_TOO_LARGE")).arg(kSqlQueryHeldChars)
                      : m_app.GetText(QStringLiteral("MSG_SQL_QUERY_VALUE_TOO_LONG"))
                            .arg(stop.longColumn)
                            .arg(kSqlQueryCellChars);
    }
    if (!message.isEmpty() && !keepRows)
        m_result = {};
    emit finished(message);
}

QString CSqlQueryRun::progressText() const
{
    const QString rows = QString::number(m_result.rows.size());
    if (m_thread)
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
    QString text = result.columns.join(u'\t') + u'\n';
    for (const QStringList& row : result.rows)
        text += row.join(u'\t') + u'\n';
    return text;
}
