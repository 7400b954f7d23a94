#pragma once
// The program's database layer: one data source per company connection, rowsets that
// buffer their whole result or walk it once row by row, and transactions. Every value from outside a statement is
// bound; statements that must be built in pieces quote through SqlQuote().
//
// Values bound to '?' or ':name': QDate is stored as a date ('YYYY-MM-DD' text on SQLite),
// QDateTime as the wall-clock 'YYYY-MM-DD HH:MM:SS' on both engines (no time zone, no
// milliseconds), QTime as 'HH:MM:SS' text, bool as 0/1, an invalid QVariant or an
// invalid date as NULL.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/number_text.h"

struct sqlite3;
class CZRowset;
namespace zoledb {
class ColumnLayout;
class SqliteWalk;
class StatementCache;
class StatementValues;
}  // namespace zoledb

enum class DbEngine { SQLite, PostgreSQL, ODBC };

// Where a company lives. Passwords are handed to the server and never stored here.
struct ConnectionSpec {
    DbEngine engine = DbEngine::SQLite;
    QString fileOrHost;  // SQLite: the file path; PostgreSQL: host; ODBC: DSN
    int port = 0;        // PostgreSQL: 0 means the default port
    QString database;    // PostgreSQL database name
    QString user;
    QString password;
    QString options;  // driver connect options, e.g. "connect_timeout=5"
    QString schema;   // PostgreSQL: search_path to use (tests use one schema each)
};

// Year type of dates read as text: 0 shows Buddhist-era years, 1 Common-era years.
enum YearTypeValue { YearBuddhist = 0, YearCommon = 1 };

// How a SQLite connection waits for another writer before a statement fails.
constexpr int kSqliteBusyTimeoutMs = 10000;

// Each data source owns one QSqlDatabase connection, usable from the thread that made it.
// Disconnect or destroy it before static destructors run: Qt's table of connections goes
// with them.
class CZDataSource {
public:
    CZDataSource();
    ~CZDataSource();
    CZDataSource(const CZDataSource&) = delete;
    CZDataSource& operator=(const CZDataSource&) = delete;

    // Opens a connection of its own (a second Connect closes the first). SQLite: WAL
    // journal, busy timeout, synchronous=FULL, foreign keys off, and the functions
    // month(date), truncint(x) and servertime() registered. PostgreSQL: search_path set
    // to spec.schema (letters, digits and '_' only) followed by public.
    //
    // A PostgreSQL connection that a statement found broken (the server restarted, the
    // session was ended) is opened again at the next statement outside a transaction;
    // the statement that met the break has failed and is not run again.
    bool Connect(const ConnectionSpec& spec);
    bool IsConnect() const;
    void Disconnect();                // an open transaction is rolled back first
    QString GetProviderName() const;  // "SQLite", "PostgreSQL" or "ODBC"
    DbEngine engine() const { return m_spec.engine; }
    const ConnectionSpec& spec() const { return m_spec; }

    // Rows changed by the statement (0 for statements that change none), -1 on error.
    int Execute(const QString& sql);
    int Execute(const QString& sql, const QVariantList& values);      // '?' placeholders
    int Execute(const QString& sql, const QVariantMap& namedValues);  // ':name' placeholders

    QString lastError() const { return m_lastError; }
    // After a failed Connect or statement: whether it failed for a full disk, as the
    // engine said, or, for a database file, as the room left beside the file shows.
    bool DiskFull() const;
    QSqlDatabase database() const { return m_db; }

    // A statement run with values (by Execute or CZRowset::Open) keeps its prepared query
    // on the connection, by statement text: run again, it is only bound and executed. On
    // PostgreSQL that is one round trip instead of three (PREPARE, EXECUTE, DEALLOCATE).
    // The least recently used goes when more than the capacity are kept, or more values
    // among them than zoledb::kStatementCacheValues; a capacity of 0 keeps none. A
    // statement without values runs as it is (on PostgreSQL that is one round trip
    // already); one whose result columns are given by * is never kept. A statement that
    // fails is forgotten, and disconnecting forgets them all.
    static constexpr int kDefaultStatementCacheCapacity = 128;
    void SetStatementCacheCapacity(int statements);
    // Forgets every kept statement: after a change of the schema, before they run again.
    void ClearStatementCache();
    // Statements with values prepared through this data source so far, kept or not.
    std::int64_t PrepareCount() const { return m_prepareCount; }
    // Statements run through this data source so far, with values or without, each run
    // counted (what a piece of work costs in statements, whatever the cache kept).
    std::int64_t ExecuteCount() const { return m_executeCount; }

    // The library's settings, kept per data source rather than in globals.
    void SetDecimal(int decimals) { m_decimals = decimals; }
    int decimals() const { return m_decimals; }
    void SetYearType(int yearType) { m_yearType = yearType; }
    int yearType() const { return m_yearType; }
    void SetTurnOffZero(bool on) { m_turnOffZero = on; }
    bool turnOffZero() const { return m_turnOffZero; }
    void SetNullText(const QString& text) { m_nullText = text; }
    const QString& nullText() const { return m_nullText; }
    void SetTraceErrors(bool show) { m_traceErrors = show; }
    // Runs a read that may meet a connection the server dropped since the last statement:
    // when it fails so, the connection is opened again and the read runs once more before
    // any error is shown. A read that fails otherwise shows its error as usual.
    bool ReadRetryingOnce(const std::function<bool()>& read);
    bool traceErrors() const { return m_traceErrors; }

    // Transaction primitives used by CZTransaction. A second begin while one is open is
    // refused. Any statement that fails while the transaction is open marks it failed,
    // and a failed transaction is rolled back instead of committed, on every engine.
    // A read-only one sees one snapshot of the database from its first read to its end.
    bool inTransaction() const { return m_inTransaction; }
    enum class TransactionKind { Write, Read, SnapshotWrite };
    bool beginTransaction(bool readOnly = false);
    bool beginTransaction(TransactionKind kind);
    bool commitTransaction();
    bool rollbackTransaction();

    // Test hook for the saves' failure paths: the n-th statement from now that changes data
    // (INSERT, UPDATE or DELETE run by Execute) is refused as the engine refuses one: it
    // does not run, answers -1 with an error, and marks an open transaction failed. 0 (or
    // a later call) takes a hook back that has not been met yet.
    void FailNthChange(int n);
    // Whether the refusal that FailNthChange set has happened.
    bool ChangeFailureMet() const { return m_failChangeMet; }
    // The same hook, refusing the n-th change as the server refuses a statement that met
    // a deadlock: the refusal counts as a conflict (MetConflict).
    void FailNthChangeAsConflict(int n);

    // Whether a statement or a commit met a deadlock or a serialization failure (SQLSTATE
    // 40P01 or 40001) since the last transaction began or ForgetConflict: the server
    // aborted the work for another's sake, and the whole unit may run again
    // (RunRetryingConflicts, platform/db/conflict_retry.h). Such an error, and what
    // fails after it in the same transaction, is logged but never shown.
    bool MetConflict() const { return m_conflictMet; }
    void ForgetConflict() { m_conflictMet = false; }

    // Test hook: every statement the data source runs, as written, from now on; an empty
    // function removes it.
    void SetStatementObserver(std::function<void(const QString& sql)> observer);

    // Records a failed statement: logged with its literal values masked as '?', shown
    // through the error display only with TRACEERR_ON, and marks an open transaction failed.
    void reportError(const QString& sql, const QString& error);
    // The same for an error the driver gave, whose server code tells a conflict.
    void reportError(const QString& sql, const QSqlError& error);

private:
    friend class CZRowset;

    bool openConnection();
    // A forward walk still reading its rows from the connection is made to take the rest
    // of them before another statement uses the connection: PostgreSQL carries one result
    // at a time and would otherwise drop the walk's remaining rows. SQLite walks side by
    // side with other statements and settles only when the connection closes.
    void settlePendingWalk(bool evenOnSqlite = false);
    // Runs sql for a forward walk on a query of its own (never kept: a walk holds it open).
    bool openWalk(const QString& sql, const zoledb::StatementValues* values, QSqlQuery& query);
    // Before a statement outside a transaction: a PostgreSQL connection that may have
    // broken since the last failure is probed and, when broken, opened again (true then).
    bool reopenIfBroken();
    bool prepareSqlite();
    bool preparePostgres();
    int execute(const QString& sql, const zoledb::StatementValues* values);
    // Runs sql, with the values bound when there are any, and hands the executed query to
    // read, which answers false when reading failed; the query reads forward only when
    // asked. With it comes the column layout kept with the statement (empty at first),
    // for a rowset to reuse or to fill. False, with the error reported, when the
    // statement or the reading failed.
    using ColumnLayoutSlot = std::shared_ptr<const zoledb::ColumnLayout>;
    using ReadResult = std::function<bool(QSqlQuery&, ColumnLayoutSlot&)>;
    bool runStatement(const QString& sql, const zoledb::StatementValues* values, bool forwardOnly,
                      const ReadResult& read);
    bool runPrepared(const QString& sql, const zoledb::StatementValues& values, bool forwardOnly,
                     const ReadResult& read);
    int rowsChanged(QSqlQuery& query, std::int64_t totalChangesBefore) const;
    void recordError(const QString& what, const QString& error);

    ConnectionSpec m_spec;
    QSqlDatabase m_db;
    QString m_connectionName;
    QString m_lastError;
    QString m_nullText;
    sqlite3* m_sqlite = nullptr;  // the SQLite handle under the connection, for rows changed
    std::unique_ptr<zoledb::StatementCache> m_statements;
    CZRowset* m_pendingWalk = nullptr;  // the forward walk whose rows are still coming
    std::int64_t m_prepareCount = 0;
    std::int64_t m_executeCount = 0;
    int m_decimals = 2;
    int m_yearType = YearCommon;
    bool m_turnOffZero = false;
    bool m_traceErrors = false;
    bool m_holdErrors = false;  // errors to show wait in m_heldError
    QString m_heldError;
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    bool m_mayBeBroken = false;  // a statement failed on PostgreSQL since the last probe
    int m_failChangeIn = 0;      // changes to go before the refused one; 0: none refused
    bool m_failChangeMet = false;
    bool m_failChangeAsConflict = false;
    bool m_conflictMet = false;
    std::function<void(const QString&)> m_statementObserver;
};

// A value's text as GetFieldValue gives it, for a caller that only passes it on (a report
// row's cell): a number is written into the value's own room, no string is made for it.
// A stored text is shown where the row holds it, neither copied nor shared (no count of
// its users to move): it is valid while the rowset stands on that row.
class CZFieldText {
public:
    explicit CZFieldText(QString text) : m_text(std::move(text)) {}
    CZFieldText(double number, int decimals) : m_number(std::in_place, number, decimals) {}
    // The row's own text.
    static CZFieldText Stored(const QString& text)
    {
        CZFieldText stored{QString()};
        stored.m_stored = &text;
        return stored;
    }
    QStringView view() const { return m_number ? m_number->view() : QStringView(m_stored ? *m_stored : m_text); }
    operator QStringView() const { return view(); }
    QString toString() &&
    {
        return m_number ? m_number->view().toString() : (m_stored ? *m_stored : std::move(m_text));
    }

private:
    QString m_text;
    const QString* m_stored = nullptr;
    std::optional<zoledb::FixedText> m_number;
};

// A query result, buffered whole when opened: it stands on its first row, knows its
// record count at once, and holds no lock on the database while it is read. Opened
// forward (OpenForward), it walks the result once instead, holding one row at a time.
//
// Values as text (GetFieldValue): NULL reads as the data source's null text; integers
// as plain integers; other numbers (and any value of a column declared REAL, FLOAT,
// DOUBLE, NUMERIC or DECIMAL) with the data source's decimals, rounded half away from
// zero, zero as empty text with TurnOffZero; dates and timestamps as display text in the
// year type. On SQLite a text value is read as a date when its column is declared DATE
// (DATETIME or TIMESTAMP: a date-time); an expression over a date column (MAX(DocDate))
// has no declared type there and reads as its ISO text. dateValue() gives a QDate from
// any of these on both engines.
class CZRowset {
public:
    explicit CZRowset(CZDataSource* source = nullptr);
    ~CZRowset();
    CZRowset(const CZRowset&) = delete;
    CZRowset& operator=(const CZRowset&) = delete;
    void SetDataSource(CZDataSource* source) { m_source = source; }

    // Opening again replaces the previous result. False (and no rows) when the query fails.
    // The option is accepted for the callers' sake and has no effect.
    bool Open(const QString& sql, int option = 0);
    bool Open(const QString& sql, const QVariantList& values, int option = 0);
    bool Open(const QString& sql, const QVariantMap& namedValues, int option = 0);
    // Opens the result to be walked once, front to back, holding only the current row:
    // a million rows are read in the memory of one. It stands on its first row as Open
    // does; FetchRow moves on, MoveFirst and MoveTo refuse. GetRecordCount is -1 unless
    // countRows asked for the count first (CountRecords, one more statement). On SQLite
    // the walk keeps its read snapshot until it ends or closes. Other statements of the
    // data source may run while the walk is open; on PostgreSQL the rows still to come
    // are then taken into the rowset first, so the walk goes on whole.
    bool OpenForward(const QString& sql, const QVariantList& values = {}, bool countRows = false);
    bool IsOpen() const { return m_open; }
    bool isForward() const { return m_forward; }
    void Close();

    int GetRecordCount() const { return m_rowCount; }
    bool IsEOF() const;
    bool FetchRow();  // true while a next row was reached
    bool MoveFirst();
    bool MoveTo(int row);  // 0-based
    int currentRow() const { return m_current; }
    // Rows held in memory now: the whole buffered result, or a forward walk's current row
    // and any rows it had to take in ahead.
    qint64 heldRows() const;

    int GetColumnCount() const { return m_columnCount; }
    QString GetFieldName(int number) const;      // numbers count from 1
    int columnIndex(const QString& name) const;  // 0-based, -1 when absent; ignores case

    // Values of the current row. An absent column or no current row reads as NULL.
    QString GetFieldValue(const QString& name) const;
    QString GetFieldValue(int number) const;          // numbers count from 1
    CZFieldText GetFieldText(int number) const;       // the same text, valid on this row
    int GetFieldValueInt(const QString& name) const;  // cut toward zero; text parsed, else 0
    int GetFieldValueInt(int number) const;
    double GetFieldValueDouble(const QString& name, int decimals) const;  // half away from zero
    double GetFieldValueDouble(int number, int decimals) const;
    QString GetFieldValueDoubleSTR(const QString& name, int decimals) const;  // "%.*f"
    QString GetFieldValueDoubleSTR(int number, int decimals) const;
    // The raw value, invalid when absent; valid until the rowset opens again or closes.
    const QVariant& value(const QString& name) const;
    const QVariant& value(int index0) const;
    bool isNull(const QString& name) const;
    QDate dateValue(const QString& name) const;  // invalid for NULL or a non-date
    QDateTime dateTimeValue(const QString& name) const;

private:
    friend class CZDataSource;

    bool run(const QString& sql, const zoledb::StatementValues* values);
    bool load(QSqlQuery& query);
    void reset();
    bool nextForward();
    // Reads the walk's next row into row; false at the end or on a failure.
    bool walkNext(std::vector<QVariant>& row);
    // Reads every row still to come into the rowset and lets go of the connection.
    void takeRestOfWalk();
    void endWalk();
    bool walkFailed();
    const QVariant* cell(int index0) const;
    CZFieldText textOf(int index0) const;

    CZDataSource* m_source = nullptr;
    bool m_open = false;
    int m_current = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::shared_ptr<const zoledb::ColumnLayout> m_columns;  // names and kinds, while open
    // The values row after row, GetColumnCount() each, in blocks of a fixed size: a large
    // result grows without moving what it holds, in memory that earlier results used.
    static constexpr int kBlockShift = 11;
    static constexpr size_t kBlockValues = size_t(1) << kBlockShift;
    std::vector<std::vector<QVariant>> m_blocks;
    size_t m_valueCount = 0;
    // A forward walk: the query it reads, its statement (for errors), the current row and
    // the rows taken in ahead of it.
    bool m_forward = false;
    std::unique_ptr<QSqlQuery> m_walk;
    std::unique_ptr<zoledb::SqliteWalk> m_steps;  // on SQLite: the rows after the first
    QString m_stepError;                          // the message of a failed step
    QString m_walkSql;
    std::vector<QVariant> m_row;
    bool m_hasRow = false;
    std::deque<std::vector<QVariant>> m_ahead;
};

// The number of rows the statement gives, counted by the engine (SELECT COUNT(*) over the
// statement as a subquery) with the same bound values; -1 when it fails. One statement
// ending in ";" is accepted.
qint64 CountRecords(CZDataSource& source, const QString& sql, const QVariantList& values = {});

// One database transaction on a data source. Rolled back on destruction when neither
// Commit nor Abort ran. A second transaction on the same source is refused. While it is
// open, every statement of the data source (CZDataSource::Execute, CZRowset::Open) runs
// inside it. SQLite starts it with BEGIN IMMEDIATE: it waits for the write lock at once
// rather than failing midway when another connection wrote after it had read.
// How long a transaction waits for a named lock that another connection holds.
constexpr int kLockWaitMs = 5000;

class CZTransaction {
public:
    explicit CZTransaction(CZDataSource& source);
    ~CZTransaction();
    CZTransaction(const CZTransaction&) = delete;
    CZTransaction& operator=(const CZTransaction&) = delete;

    bool StartTransaction();
    // A transaction that only reads: every read inside it sees the database as it was at
    // the first (REPEATABLE READ on PostgreSQL; a deferred transaction on SQLite, which
    // takes no write lock). For rows read together that must agree with each other.
    bool StartReadTransaction();
    // A writing transaction whose reads all see the database as it was at the first
    // (REPEATABLE READ on PostgreSQL; on SQLite the same as StartTransaction): what it
    // locks from its reads covers every row its later statements see. A row another
    // changed since makes the write fail as a conflict (40001), to be run again whole.
    bool StartSnapshotTransaction();
    // Takes the lock of the given name until the transaction ends; another data source
    // asking for the same name waits. For a value that is read and then written by many
    // connections (a running number): taken before the read, nobody else reads the same.
    // SQLite holds its one write lock from the start of the transaction, which covers
    // every name. The wait is bounded: false when the transaction is not started, or
    // the lock was refused or not had within waitMs (the transaction is then failed).
    bool Lock(const QString& name, int waitMs = kLockWaitMs);
    // -1 without running the statement when the transaction is not started.
    int Execute(const QString& sql);
    int Execute(const QString& sql, const QVariantList& values);
    int Execute(const QString& sql, const QVariantMap& namedValues);
    // False, after rolling back, when a statement inside failed or the commit failed.
    bool Commit();
    bool Abort();
    bool isActive() const { return m_active; }
    QString lastError() const;

private:
    bool refuseOutside() const;

    CZDataSource& m_source;
    bool m_active = false;
};

// Inside the data source's open transaction: a lock of the given name, of the company the
// connection works in, taken only when nobody holds it, never waiting. A claim no other
// connection can be waiting for, so it may come before locks of any order. *taken answers
// whether it was had (always on SQLite, whose writer holds the whole database); false
// when no transaction is open or the asking failed.
bool TryTransactionLock(CZDataSource& source, const QString& name, bool* taken);
// The same for several names in one asking: (*taken)[i] answers for names[i].
bool TryTransactionLocks(CZDataSource& source, const QStringList& names, QList<bool>* taken);

// The providers this build offers (those whose Qt driver is installed), SQLite first.
struct CZProviderInfo {
    QString name;         // stored in DBCONNECTION.PROVIDER
    QString description;  // shown to the user
    DbEngine engine;
};
class CZProvider {
public:
    CZProvider();
    int GetCount() const { return int(m_list.size()); }
    const CZProviderInfo& at(int i) const { return m_list[size_t(i)]; }
    // Finds a provider by name without regard to case; nullptr when unknown.
    const CZProviderInfo* find(const QString& name) const;

private:
    std::vector<CZProviderInfo> m_list;
};

// The configuration named on the command line (a settings file of the layer). LoadConfig
// answers true when no file of that name exists, else whether it reads as an INI file.
class CZOledbConfig {
public:
    void SetConfigName(const QString& name) { m_name = name; }
    bool LoadConfig();
    void Release();
    QString configName() const { return m_name; }

private:
    QString m_name;
};

// True when the SQLite driver is installed (the embedded default needs it).
bool InitEnvironment();
// Forgets the error display, which may refer to windows that are about to go.
void FreeEnvironment();
void SetNullValue(CZDataSource& source, const QString& text);
void ZOleDb_SetDecimal(CZDataSource& source, int decimals);
void ZOleDb_SetYearType(CZDataSource& source, int yearType);
void ZOleDb_TurnOffZero(CZDataSource& source);
void TRACEERR_OFF(CZDataSource& source);
void TRACEERR_ON(CZDataSource& source);

// Shows a database error to the user (the application installs a message box here; the
// layer itself has no widgets). Called only for data sources with TRACEERR_ON. An empty
// function shows nothing; errors are logged either way.
using DbErrorDisplay = std::function<void(const QString& message)>;
void ZOleDb_SetErrorDisplay(DbErrorDisplay display);

// Splits text at every separator into the array (emptied first), keeping empty pieces
// between separators; an empty text gives no pieces. Answers the count.
int StrToArray(const QString& text, const QString& separator, QStringList& array);

// A text literal for a statement built in pieces: quoted, inner quotes doubled.
QString SqlQuote(const QString& text);
// A LIKE pattern matching values that begin with prefix: % _ and \ are escaped;
// use it as "col LIKE ? ESCAPE '\'".
QString LikePrefix(const QString& prefix);
// The keys that begin with prefix as a range an index can scan, under the code columns'
// case rule (ASCII letters compare alike): "col >= ? AND col < ?" with low and high.
// A LIKE on a case-insensitive column cannot use its index on PostgreSQL; the range can.
struct KeyRange {
    QString low;
    QString high;
};
KeyRange PrefixKeyRange(const QString& prefix);
// True when name is one of the allowed table or column names (without regard to case).
bool IsAllowedIdentifier(const QString& name, const QStringList& allowed);
// The statement as it may be logged: quoted texts and numbers replaced by '?'.
QString MaskSqlValues(const QString& sql);
