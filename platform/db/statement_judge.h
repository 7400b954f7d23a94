#pragma once
// The engine itself says what a statement typed by a user reads and calls, before it
// runs; the statement then runs only when it reads nothing but the company's own tables,
// no protected column, and calls only functions that cannot change, lock, signal or read
// what the statement does not name.
//
// PostgreSQL: the statement is parsed as a temporary view inside a transaction that is
// rolled back (parsed, never planned nor run), and the view's parse tree and recorded
// dependencies are read back from the catalog: the relations it reads, the columns of
// the company's tables, and every function and operator it calls. Allowed are tables
// and sequences of the company's schema, and the server's built-in functions (those of
// the system catalog made at initdb, below the first oid of later objects) that the
// catalog marks as not volatile (and random()), and citext's, except those that read rows
// of a table or run a query named in their arguments (the "*_to_xml" family, ts_stat,
// ts_rewrite), read the server's statistics, or show the sources of its objects
// (pg_get_functiondef and its kin), its files or settings that are not the company's
// business (current_setting of anything but how values read). A function anybody made
// later, a superuser's in pg_catalog too, whatever its language and marks, is refused: its
// body could run any statement held in a text.
//
// SQLite: an authorizer installed on the connection for the statement's preparing
// refuses every write, ATTACH, PRAGMA, the engine's own tables, protected columns and
// every function outside a short list; and the program SQLite makes of the statement
// shows every column it reads, those the authorizer is not told of (a join's USING list,
// a NATURAL join) too.

#include <QList>
#include <QString>

struct sqlite3;
struct pg_conn;

// A column that no typed statement may read, with its table; names in lower case.
struct ProtectedColumn {
    QString table;
    QString column;
};

struct StatementVerdict {
    enum class Kind {
        Allowed,
        NotOneRead,  // a write, ATTACH, PRAGMA, a transaction: not a read (name says what)
        Function,    // calls a function that is not allowed (name is the function)
        Protected,   // reads a protected column, or a whole row of its table (name)
        Outside,     // reads a relation that is not one of the company's tables (name)
        Failed,      // the engine could not parse it (name is the engine's message)
    };
    Kind kind = Kind::Allowed;
    QString name;
};

// Judges `statement` (one SELECT or WITH statement without its closing ";") on an idle
// PostgreSQL connection outside any transaction; leaves no transaction open. The judging
// waits for the tables' locks at most timeLimitMs (none when 0).
StatementVerdict JudgeOnPostgres(pg_conn* connection, const QString& statement,
                                 const QList<ProtectedColumn>& protectedColumns, int timeLimitMs);

// Refuses (as Protected) a statement whose program on `db` reads a protected column, or
// opens an index that holds one, however the statement names it (a join's USING list, a
// NATURAL join); allowed when it does not prepare (its run then says why).
StatementVerdict JudgeReadsOnSqlite(sqlite3* db, const QString& statement,
                                    const QList<ProtectedColumn>& protectedColumns);

// Refuses, while it lives, what the statements prepared on `db` may not do; the first
// refusal is kept in verdict().
class SqliteStatementGuard {
public:
    SqliteStatementGuard(sqlite3* db, const QList<ProtectedColumn>& protectedColumns);
    ~SqliteStatementGuard();
    SqliteStatementGuard(const SqliteStatementGuard&) = delete;
    SqliteStatementGuard& operator=(const SqliteStatementGuard&) = delete;

    const StatementVerdict& verdict() const { return m_verdict; }

private:
    static int authorize(void* self, int action, const char* first, const char* second, const char* database,
                         const char* trigger);
    int refuse(StatementVerdict::Kind kind, const QString& name);

    sqlite3* m_db;
    const QList<ProtectedColumn>& m_protected;
    StatementVerdict m_verdict;
};
