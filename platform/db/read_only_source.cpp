#include "platform/db/read_only_source.h"

#include "platform/db/statement_judge.h"

#include <QDeadlineTimer>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Steps of SQLite's machine between two looks at the clock.
constexpr int kSqliteStepsPerCheck = 1000;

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
    if (ran) {
        CZRowset rows(&m_source);
        ran = rows.OpenForward(statement);
        if (ran && opened)
            opened(rows);
        bool stopped = false;
        for (; ran && !stopped && !rows.IsEOF(); rows.FetchRow())
            stopped = !visit(rows);
        ran = ran && (stopped || rows.IsOpen());
        // The rest of a result left unread would come whole before the walk can close.
        if (stopped && m_source.engine() == DbEngine::PostgreSQL)
            interrupt();
    }
    return end(ran);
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
        ready = ready && m_source.Execute(QStringLiteral("PRAGMA query_only = ON")) >= 0;
        break;
    case DbEngine::PostgreSQL:
        // Every statement runs in a read-only transaction of its own anyway; this covers
        // the session between them.
        ready = ready && m_source.Execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")) >= 0;
        if (ready) {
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
    const auto* source = static_cast<const CZReadOnlySource*>(self);
    return source->m_cancelled || source->m_deadline.hasExpired() ? 1 : 0;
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
    if (sqlite3* sqlite = m_source.engine() == DbEngine::SQLite ? sqliteHandle(m_source) : nullptr) {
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
    if (sqlite3* sqlite = m_source.engine() == DbEngine::SQLite ? sqliteHandle(m_source) : nullptr)
        sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    if (m_source.IsConnect() && m_source.inTransaction())
        m_source.rollbackTransaction();
    // A lock taken for the session outlives the rollback: nothing this connection ran may
    // keep another session waiting.
    if (m_source.IsConnect() && m_source.engine() == DbEngine::PostgreSQL)
        m_source.Execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    if (cancelled)
        return Outcome::Cancelled;
    if (!ran && refused.kind != StatementVerdict::Kind::Allowed)
        return judged(refused);
    // Stopped by this side's clock (SQLite) or the server's statement timeout, which
    // starts after this one's deadline and so never ends before it.
    if (!ran && m_deadline.hasExpired())
        return Outcome::TimedOut;
    return ran ? Outcome::Done : Outcome::Failed;
}
