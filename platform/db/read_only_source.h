#pragma once
// A second connection to the database another data source is connected to, for
// statements that a user typed or a file holds as text: it runs one SELECT or WITH
// statement at a time and cannot change a row. SQLite refuses every write on it
// (query_only); PostgreSQL runs each statement in a read-only transaction that is rolled
// back, so that not even a sequence moves. A statement that runs longer than its time
// limit is stopped, so that nobody holds the database for long.

#include <QString>

#include "platform/db/zoledb.h"

// True for one statement that reads: after blanks and comments it begins with SELECT or
// WITH, and after a ";" outside quotes and comments only blanks and comments follow.
bool IsSingleReadStatement(const QString& sql);

class CZReadOnlySource {
public:
    enum class Outcome {
        Done,          // the rows are in the rowset
        NotOneRead,    // not one SELECT or WITH statement; nothing was sent
        NotConnected,  // the followed data source is not connected, or this one could not follow it
        Failed,        // the database refused the statement (lastError() says why)
    };

    CZReadOnlySource() = default;
    CZReadOnlySource(const CZReadOnlySource&) = delete;
    CZReadOnlySource& operator=(const CZReadOnlySource&) = delete;

    // Runs the statement on a connection to where `company` is connected: opened at first
    // use and opened again when company has since connected elsewhere. The rowset is
    // buffered whole and reads its values by company's settings (decimals, year type).
    Outcome Open(const CZDataSource& company, const QString& sql, int timeLimitMs, CZRowset& rows);
    QString lastError() const { return m_lastError; }
    bool IsConnect() const { return m_source.IsConnect(); }
    void Disconnect();

private:
    bool follow(const CZDataSource& company);
    bool run(const QString& sql, int timeLimitMs, CZRowset& rows);

    CZDataSource m_source;
    QString m_lastError;
};
