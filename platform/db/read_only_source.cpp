#include "platform/db/read_only_source.h"

#include <QDeadlineTimer>
#include <QSqlDriver>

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

int stopWhenLate(void* deadline) { return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0; }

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
                const qsizetype end = m_sql.indexOf(QLatin1Char('\n'), m_pos);
                m_pos = end < 0 ? m_sql.size() : end + 1;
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
                ++m_pos;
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

    const QString& m_sql;
    qsizetype m_pos = 0;
};

}  // namespace

bool IsSingleReadStatement(const QString& sql)
{
    StatementScanner scanner(sql);
    if (!scanner.skipBlanks() || scanner.atEnd())
        return false;
    const QString first = scanner.word();
    if (first.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0 &&
        first.compare(QLatin1String("WITH"), Qt::CaseInsensitive) != 0)
        return false;
    bool separated = false;
    if (!scanner.skipToSeparator(separated))
        return false;
    if (!separated)
        return true;
    return scanner.skipBlanks() && scanner.atEnd();
}

CZReadOnlySource::Outcome CZReadOnlySource::Open(const CZDataSource& company, const QString& sql, int timeLimitMs,
                                                 CZRowset& rows)
{
    rows.Close();
    m_lastError.clear();
    if (!IsSingleReadStatement(sql))
        return Outcome::NotOneRead;
    if (!follow(company))
        return Outcome::NotConnected;
    m_source.SetDecimal(company.decimals());
    m_source.SetYearType(company.yearType());
    m_source.SetTurnOffZero(company.turnOffZero());
    m_source.SetNullText(company.nullText());
    rows.SetDataSource(&m_source);
    return run(sql, timeLimitMs, rows) ? Outcome::Done : Outcome::Failed;
}

void CZReadOnlySource::Disconnect() { m_source.Disconnect(); }

bool CZReadOnlySource::follow(const CZDataSource& company)
{
    if (!company.IsConnect()) {
        m_source.Disconnect();
        m_lastError = QStringLiteral("not connected");
        return false;
    }
    if (m_source.IsConnect() && sameTarget(m_source.spec(), company.spec()))
        return true;
    bool ready = m_source.Connect(company.spec());
    switch (company.engine()) {
    case DbEngine::SQLite:
        ready = ready && m_source.Execute(QStringLiteral("PRAGMA query_only = ON")) >= 0;
        break;
    case DbEngine::PostgreSQL:
        // Every statement runs in a read-only transaction of its own anyway; this covers
        // the session between them.
        ready = ready && m_source.Execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")) >= 0;
        break;
    case DbEngine::ODBC:
        break;
    }
    if (!ready) {
        m_lastError = m_source.lastError();
        m_source.Disconnect();
    }
    return ready;
}

bool CZReadOnlySource::run(const QString& sql, int timeLimitMs, CZRowset& rows)
{
    if (!m_source.beginTransaction(true)) {
        m_lastError = m_source.lastError();
        return false;
    }
    QDeadlineTimer deadline = timeLimitMs > 0 ? QDeadlineTimer(timeLimitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    sqlite3* sqlite = m_source.engine() == DbEngine::SQLite ? sqliteHandle(m_source) : nullptr;
    bool limited = true;
    if (sqlite && timeLimitMs > 0)
        sqlite3_progress_handler(sqlite, kSqliteStepsPerCheck, stopWhenLate, &deadline);
    else if (m_source.engine() == DbEngine::PostgreSQL && timeLimitMs > 0)
        limited = m_source.Execute(QStringLiteral("SET LOCAL statement_timeout = %1").arg(timeLimitMs)) >= 0;
    const bool opened = limited && rows.Open(sql);
    if (!opened)
        m_lastError = m_source.lastError();
    if (sqlite)
        sqlite3_progress_handler(sqlite, 0, nullptr, nullptr);
    m_source.rollbackTransaction();
    return opened;
}
