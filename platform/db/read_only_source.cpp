#include "platform/db/read_only_source.h"

#include "platform/db/sqlite_bounded_printf.h"
#include "platform/db/statement_judge.h"

#include <QDeadlineTimer>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Steps of SQLite's machine between two looks at the clock and the engine's memory: few
// enough that the values built in between (each at most kTypedValueBytes) stay small.
constexpr int kSqliteStepsPerCheck = 100;

// Where the role may set them, the session sorts and hashes in a bounded memory and
// writes bounded temporary files; a setting the role may not change stays the server's
// (the refusal, outside any transaction, leaves the session as it was).
void boundServerSession(PGconn* connection)
{
    for (const QByteArray& setting : {QByteArray("SET work_mem = ") + QByteArray::number(kTypedWorkMemKb),
                                      QByteArray("SET temp_file_limit = ") + QByteArray::number(kTypedStatementWorkBytes >> 10)})
        PQclear(PQexec(connection, setting.constData()));
}

bool sameTarget(const ConnectionSpec& a, const ConnectionSpec& b)
{
    return a.engine == b.engine && a.fileOrHost == b.fileOrHost && a.port == b.port && a.database == b.database &&
           a.user == b.user && a.password == b.password && a.options == b.options && a.schema == b.schema;
}

sqlite3* sqliteHandle(const CZDataSource& source)
{
    const QVariant handle = source.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

PGconn* postgresHandle(const CZDataSource& source)
{
    const QVariant handle = source.database().driver()->handle();
    // Qt names the type by libpq's struct: "pg_conn*".
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// Reads a statement's text as the database's tokenizer does, as far as the statement's
// first word and its ends go: blanks, comments, quoted texts and names.
class StatementScanner {
public:
    explicit StatementScanner(const QString& sql) : m_sql(sql) {}

    bool atEnd() const { return m_pos >= m_sql.size(); }
    QChar current() const { return m_sql.at(m_pos); }

    // Skips blanks and comments; false when a block comment does not end.
    bool skipBlanks()
    {
        while (!atEnd()) {
            if (current().isSpace()) {
                ++m_pos;
            } else if (startsWith(u"--")) {
                // PostgreSQL ends the comment at either; SQLite at a line feed only, where
                // the rest of the line then reads here as more statement, refused the safer way.
                while (!atEnd() && current() != QLatin1Char('\n') && current() != QLatin1Char('\r'))
                    ++m_pos;
            } else if (startsWith(u"/*")) {
                if (!skipBlockComment())
                    return false;
            } else {
                return true;
            }
        }
        return true;
    }

    QString word()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && (current().isLetterOrNumber() || current() == QLatin1Char('_')))
            ++m_pos;
        return m_sql.mid(start, m_pos - start);
    }

    // Moves past the next ";" outside quotes and comments, if there is one (found says
    // so); false when a quote or comment does not end.
    bool skipToSeparator(bool& found)
    {
        found = false;
        while (!atEnd()) {
            if (!skipBlanks())
                return false;
            if (atEnd())
                return true;
            const QChar c = current();
            if (c == QLatin1Char(';')) {
                m_separator = m_pos++;
                found = true;
                return true;
            }
            if (c == QLatin1Char('\'')) {
                if (!skipQuoted(QLatin1Char('\''), escapesWithBackslash()))
                    return false;
            } else if (c == QLatin1Char('"')) {
                if (!skipQuoted(QLatin1Char('"'), false))
                    return false;
            } else if (c == QLatin1Char('$')) {
                if (!skipDollarQuoted())
                    return false;
            } else {
                ++m_pos;
            }
        }
        return true;
    }

private:
    bool startsWith(const char16_t* text) const { return QStringView(m_sql).mid(m_pos).startsWith(text); }

    // PostgreSQL's comments nest.
    bool skipBlockComment()
    {
        int depth = 0;
        while (!atEnd()) {
            if (startsWith(u"/*")) {
                ++depth;
                m_pos += 2;
            } else if (startsWith(u"*/")) {
                m_pos += 2;
                if (--depth == 0)
                    return true;
            } else {
                ++m_pos;
            }
        }
        return false;
    }

    // E'...' texts of PostgreSQL take a backslash before a quote as part of the text.
    bool escapesWithBackslash() const
    {
        if (m_pos == 0 || m_sql.at(m_pos - 1).toUpper() != QLatin1Char('E'))
            return false;
        return m_pos == 1 || !(m_sql.at(m_pos - 2).isLetterOrNumber() || m_sql.at(m_pos - 2) == QLatin1Char('_'));
    }

    bool skipQuoted(QChar quote, bool backslash)
    {
        ++m_pos;
        while (!atEnd()) {
            const QChar c = current();
            if (backslash && c == QLatin1Char('\\')) {
                m_pos += 2;
            } else if (c == quote) {
                ++m_pos;
                if (atEnd() || current() != quote)
                    return true;
                ++m_pos;  // a doubled quote stays inside
            } else {
                ++m_pos;
            }
        }
        return false;
    }

    // $tag$ ... $tag$ of PostgreSQL; a "$" that opens no such text (a parameter "$1") is
    // stepped over.
    bool skipDollarQuoted()
    {
        qsizetype end = m_pos + 1;
        while (end < m_sql.size() && (m_sql.at(end).isLetter() || m_sql.at(end) == QLatin1Char('_')))
            ++end;
        if (end >= m_sql.size() || m_sql.at(end) != QLatin1Char('$')) {
            ++m_pos;
            return true;
        }
        const QString tag = m_sql.mid(m_pos, end - m_pos + 1);
        const qsizetype close = m_sql.indexOf(tag, end + 1);
        if (close < 0)
            return false;
        m_pos = close + tag.size();
        return true;
    }

public:
    qsizetype separator() const { return m_separator; }

private:
    const QString& m_sql;
    qsizetype m_pos = 0;
    qsizetype m_separator = -1;
};

}  // namespace

QString SingleReadStatement(const QString& sql)
{
    StatementScanner scanner(sql);
    if (!scanner.skipBlanks() || scanner.atEnd())
        return {};
    const QString first = scanner.word();
    if (first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0 &&
        first.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0)
        return {};
    bool separated = false;
    if (!scanner.skipToSeparator(separated))
        return {};
    if (!separated)
        return sql;
    if (!scanner.skipBlanks() || !scanner.atEnd())
        return {};
    return sql.left(scanner.separator());
}

bool IsSingleReadStatement(const QString& sql) { return !SingleReadStatement(sql).isEmpty(); }

CZReadOnlySource::Target CZReadOnlySource::Target::Of(const CZDataSource& company)
{
    return {company.IsConnect(),    company.spec(),       company.decimals(),
            company.yearType(),     company.turnOffZero(), company.nullText()};
}

CZReadOnlySource::Outcome CZReadOnlySource::Open(const CZDataSource& company, const QString& sql, int timeLimitMs,
                                                 CZRowset& rows)
{
    rows.Close();
    QString statement;
    const Outcome checked = check(Target::Of(company), sql, timeLimitMs, statement);
    if (checked != Outcome::Done)
        return checked;
    rows.SetDataSource(&m_source);
    const bool ran = begin(timeLimitMs) && rows.Open(statement);
    if (!ran)
        rows.Close();
    return end(ran);
}

CZReadOnlySource::Outcome CZReadOnlySource::Walk(const Target& target, const QString& sql, int timeLimitMs,
                                                 const RowVisitor& visit,
                                                 const std::function<void(const CZRowset& rows)>& opened)
{
    QString statement;
    const Outcome checked = check(target, sql, timeLimitMs, statement);
    if (checked != Outcome::Done)
        return checked;
    bool ran = begin(timeLimitMs);
    QStringList columns;
    const bool measured = ran && m_source.engine() == DbEngine::PostgreSQL;
    if (measured) {
        ran = describe(statement, columns);
        if (!columns.isEmpty())
            statement = measuredOnServer(statement, columns);
    }
    if (ran) {
        CZRowset rows(&m_source);
        ran = rows.OpenForward(statement);
        m_columns = measured ? int(columns.size()) : rows.GetColumnCount();
        if (ran && opened)
            opened(rows);
        bool stopped = false;
        for (; ran && !stopped && !rows.IsEOF(); rows.FetchRow()) {
            // The server's measure follows the statement's own columns: 0 when the row
            // fits, else the first column too long, or -1 for the row as a whole.
            if (const int tooLong = rows.GetColumnCount() > m_columns ? rows.GetFieldValueInt(m_columns + 1) : 0) {
                m_tooLarge = true;
                if (tooLong > 0)
                    m_lastError = columns.value(tooLong - 1);
                break;
            }
            stopped = !visit(rows);
        }
        ran = !m_tooLarge && ran && (stopped || rows.IsOpen());
        // The rest of a result left unread would come whole before the walk can close.
        if ((stopped || m_tooLarge) && m_source.engine() == DbEngine::PostgreSQL)
            interrupt();
    }
    return end(ran);
}

bool CZReadOnlySource::describe(const QString& statement, QStringList& columns)
{
    PGconn* connection = postgresHandle(m_source);
    const QByteArray text = statement.toUtf8();
    const auto failed = [&](PGresult* result) {
        const bool bad = PQresultStatus(result) != PGRES_COMMAND_OK;
        if (bad) {
            const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
            m_lastError = QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed();
        }
        PQclear(result);
        return bad;
    };
    if (failed(PQprepare(connection, "", text.constData(), 0, nullptr)))
        return false;
    PGresult* described = PQdescribePrepared(connection, "");
    if (PQresultStatus(described) == PGRES_COMMAND_OK)
        for (int column = 0; column < PQnfields(described); ++column)
            columns << QString::fromUtf8(PQfname(described, column));
    return !failed(described);
}

QString CZReadOnlySource::measuredOnServer(const QString& statement, const QStringList& columns)
{
    // Each value's bytes as the server would send them, measured once per row beside the
    // row (the lateral subqueries are kept apart, so that nothing is measured twice), and
    // the statement's own columns sent, under their own names, only when the row fits.
    // The statement stands between line breaks, which end a closing "--" comment.
    QStringList shown, names, lengths, tests, sum;
    const QString limit = QString::number(kTypedValueBytes);
    for (int column = 1; column <= columns.size(); ++column) {
        const QString name = QStringLiteral("c") + QString::number(column);
        const QString length = QStringLiteral("l") + QString::number(column);
        QString quoted = columns[column - 1];
        quoted.replace(u'"', QStringLiteral("\"\""));
        names << name;
        shown << QStringLiteral("CASE WHEN m.pos_too_long = 0 THEN t.") + name + QStringLiteral(" END AS \"") + quoted +
                     u'"';
        lengths << QStringLiteral("octet_length(t.") + name + QStringLiteral("::text) AS ") + length;
        tests << QStringLiteral("WHEN ") + length + QStringLiteral(" > ") + limit + QStringLiteral(" THEN ") +
                     QString::number(column);
        sum << QStringLiteral("coalesce(") + length + QStringLiteral(", 0)");
    }
    return QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")) + QStringLiteral(", m.pos_too_long FROM (\n") +
           statement + QStringLiteral("\n) AS t(") + names.join(QStringLiteral(", ")) +
           QStringLiteral(") CROSS JOIN LATERAL (SELECT CASE ") + tests.join(u' ') + QStringLiteral(" WHEN ") +
           sum.join(QStringLiteral(" + ")) + QStringLiteral(" > ") + limit +
           QStringLiteral(" THEN -1 ELSE 0 END AS pos_too_long FROM (SELECT ") + lengths.join(QStringLiteral(", ")) +
           QStringLiteral(" OFFSET 0) l OFFSET 0) m");
}

void CZReadOnlySource::Cancel()
{
    m_cancelled = true;
    interrupt();
}

void CZReadOnlySource::RepeatCancel()
{
    if (m_cancelled)
        interrupt();
}

void CZReadOnlySource::interrupt()
{
    const QMutexLocker locker(&m_cancelLock);
    if (m_serverCancel) {
        char error[256];
        PQcancel(static_cast<PGcancel*>(m_serverCancel), error, sizeof error);
    }
}

void CZReadOnlySource::Disconnect()
{
    // A walk that ended by an exception left its guard on the connection.
    m_sqliteGuard.reset();
    {
        const QMutexLocker locker(&m_cancelLock);
        if (m_serverCancel)
            PQfreeCancel(static_cast<PGcancel*>(m_serverCancel));
        m_serverCancel = nullptr;
    }
    m_source.Disconnect();
}

CZReadOnlySource::Outcome CZReadOnlySource::check(const Target& target, const QString& sql, int timeLimitMs,
                                                  QString& statement)
{
    m_lastError.clear();
    m_deadline = timeLimitMs > 0 ? QDeadlineTimer(timeLimitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    // What runs is the statement alone, without its closing ";" and the comments after
    // it, which SQLite would take for a second statement.
    statement = SingleReadStatement(sql);
    if (statement.isEmpty())
        return Outcome::NotOneRead;
    if (!follow(target))
        return Outcome::NotConnected;
    m_source.SetDecimal(target.decimals);
    m_source.SetYearType(target.yearType);
    m_source.SetTurnOffZero(target.turnOffZero);
    m_source.SetNullText(target.nullText);
    if (m_source.engine() == DbEngine::SQLite)
        return judged(JudgeReadsOnSqlite(sqliteHandle(m_source), statement, m_protected));
    if (m_source.engine() != DbEngine::PostgreSQL)
        return Outcome::Done;
    // A Cancel that came while the connection opened has no statement to stop yet.
    if (m_cancelled.exchange(false))
        return Outcome::Cancelled;
    const Outcome verdict =
        judged(JudgeOnPostgres(postgresHandle(m_source), statement, m_protected, timeLimitMs));
    // A Cancel that came while the server judged the statement failed the judging, or was
    // lost between two of its steps: either way it is the user's cancel, spent here
    // rather than on the next statement.
    if (m_cancelled.exchange(false))
        return Outcome::Cancelled;
    // The judging waited out the time limit behind another session's lock.
    if (verdict == Outcome::Failed && m_deadline.hasExpired())
        return Outcome::TimedOut;
    return verdict;
}

CZReadOnlySource::Outcome CZReadOnlySource::judged(const StatementVerdict& verdict)
{
    using Kind = StatementVerdict::Kind;
    m_lastError = verdict.name;
    switch (verdict.kind) {
    case Kind::Allowed:
        return Outcome::Done;
    case Kind::NotOneRead:
        return Outcome::NotOneRead;
    case Kind::Function:
        return Outcome::Forbidden;
    case Kind::Protected:
        return Outcome::Protected;
    case Kind::Outside:
        return Outcome::Outside;
    case Kind::Failed:
        break;
    }
    return Outcome::Failed;
}

bool CZReadOnlySource::follow(const Target& target)
{
    if (!target.connected) {
        Disconnect();
        m_lastError = QStringLiteral("not connected");
        return false;
    }
    if (m_source.IsConnect() && sameTarget(m_source.spec(), target.spec))
        return true;
    Disconnect();
    bool ready = m_source.Connect(target.spec);
    switch (target.spec.engine) {
    case DbEngine::SQLite:
        ready = ready && m_source.Execute(QStringLiteral("PRAGMA query_only = ON")) >= 0 &&
                m_source.Execute(QStringLiteral("PRAGMA temp_store = MEMORY")) >= 0;
        if (ready) {
            sqlite3_limit(sqliteHandle(m_source), SQLITE_LIMIT_LENGTH, kTypedValueBytes);
            ready = BoundPrintfOnSqlite(sqliteHandle(m_source));
        }
        break;
    case DbEngine::PostgreSQL:
        // Every statement runs in a read-only transaction of its own anyway; this covers
        // the session between them.
        ready = ready && m_source.Execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")) >= 0;
        if (ready) {
            boundServerSession(postgresHandle(m_source));
            const QMutexLocker locker(&m_cancelLock);
            m_serverCancel = PQgetCancel(postgresHandle(m_source));
        }
        break;
    case DbEngine::ODBC:
        // No way to ask it what a statement touches: nothing typed runs there.
        ready = false;
        break;
    }
    if (!ready) {
        m_lastError = m_source.lastError();
        Disconnect();
    }
    return ready;
}

int CZReadOnlySource::stopOnSqlite(void* self)
{
    auto* source = static_cast<CZReadOnlySource*>(self);
    // The engine's memory is the process's, every connection's: another one's growth in the
    // meantime counts against the statement too, which errs toward stopping it.
    if (sqlite3_memory_used() > source->m_heapCeiling)
        source->m_tooLarge = true;
    return source->m_tooLarge || source->m_cancelled || source->m_deadline.hasExpired() ? 1 : 0;
}

bool CZReadOnlySource::begin(int timeLimitMs)
{
    // A Cancel that came before the statement stops it here: the server would drop a
    // request that reaches it before the statement does.
    if (m_cancelled)
        return false;
    if (!m_source.beginTransaction(true)) {
        m_lastError = m_source.lastError();
        return false;
    }
    m_deadline = timeLimitMs > 0 ? QDeadlineTimer(timeLimitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    m_tooLarge = false;
    if (sqlite3* sqlite = m_source.engine() == DbEngine::SQLite ? sqliteHandle(m_source) : nullptr) {
        m_heapCeiling = sqlite3_memory_used() + kTypedStatementWorkBytes;
        sqlite3_progress_handler(sqlite, kSqliteStepsPerCheck, &CZReadOnlySource::stopOnSqlite, this);
        m_sqliteGuard = std::make_unique<SqliteStatementGuard>(sqlite, m_protected);
    } else if (m_source.engine() == DbEngine::PostgreSQL && timeLimitMs > 0 &&
               m_source.Execute(QStringLiteral("SET LOCAL statement_timeout = %1").arg(timeLimitMs)) < 0) {
        m_lastError = m_source.lastError();
        return false;
    }
    return true;
}

CZReadOnlySource::Outcome CZReadOnlySource::end(bool ran)
{
    // Spent before the clean-up below, which a repeated cancel request must not stop.
    const bool cancelled = m_cancelled.exchange(false);
    // What the SQLite guard refused says why better than the engine's "not authorized".
    const StatementVerdict refused = m_sqliteGuard ? m_sqliteGuard->verdict() : StatementVerdict{};
    m_sqliteGuard.reset();
    if (!ran && m_lastError.isEmpty())
        m_lastError = m_source.lastError();
    // A bound the engine met: SQLite's on the length of what it builds, the server's on
    // temporary files (configuration_limit_exceeded).
    bool tooLarge = m_tooLarge.exchange(false);
    if (sqlite3* sqlite = m_source.engine() == DbEngine::SQLite ? sqliteHandle(m_source) : nullptr) {
        tooLarge = tooLarge || (!ran && sqlite3_errcode(sqlite) == SQLITE_TOOBIG);
        sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    } else if (!ran && m_lastError.endsWith(QLatin1String("[53400]"))) {
        tooLarge = true;
    }
    if (m_source.IsConnect() && m_source.inTransaction())
        m_source.rollbackTransaction();
    // A lock taken for the session outlives the rollback: nothing this connection ran may
    // keep another session waiting.
    if (m_source.IsConnect() && m_source.engine() == DbEngine::PostgreSQL)
        m_source.Execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    if (cancelled)
        return Outcome::Cancelled;
    if (tooLarge) {
        if (m_lastError == m_source.lastError())
            m_lastError.clear();  // the engine's words: the view says it its own way
        return Outcome::TooLarge;
    }
    if (!ran && refused.kind != StatementVerdict::Kind::Allowed)
        return judged(refused);
    // Stopped by this side's clock (SQLite) or the server's statement timeout, which
    // starts after this one's deadline and so never ends before it.
    if (!ran && m_deadline.hasExpired())
        return Outcome::TimedOut;
    return ran ? Outcome::Done : Outcome::Failed;
}
