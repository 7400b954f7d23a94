/*
 * Replaces printf and format on a connection with a function that runs SQLite's own printf on a
 * private in-memory database. BoundPrintfOnSqlite gives each name its own PrintfEngine, which
 * SQLite owns from registration on. Each call of boundedPrintf binds the arguments to a statement
 * kept for that argument count, steps it once, passes the result or an error on, and resets it for
 * the next call.
 */
#include "platform/db/sqlite_bounded_printf.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace {

// The connection the engine's own printf runs on, with its statements by argument count.
class PrintfEngine {
public:
    explicit PrintfEngine(int lengthLimit)
    {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK)
            sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, lengthLimit);
    }
    ~PrintfEngine()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto& [count, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    PrintfEngine(const PrintfEngine&) = delete;
    PrintfEngine& operator=(const PrintfEngine&) = delete;

    sqlite3* db() const { return m_db; }

    sqlite3_stmt* statement(int arguments)
    {
        // The reference points at the map's own slot, so preparing fills the cache directly. For
        // two arguments the text is "SELECT printf(?1, ?2)". If preparing fails the slot stays
        // null, and the next call tries again.
        sqlite3_stmt*& statement = m_statements[arguments];
        if (!statement) {
            std::string sql = "SELECT printf(";
            for (int argument = 1; argument <= arguments; ++argument)
                sql += (argument > 1 ? ", ?" : "?") + std::to_string(argument);
            sql += ")";
            sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &statement, nullptr);
        }
        return statement;
    }

private:
    sqlite3* m_db = nullptr;
    std::map<int, sqlite3_stmt*> m_statements;
};

void boundedPrintf(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    auto& engine = *static_cast<PrintfEngine*>(sqlite3_user_data(context));
    sqlite3_stmt* statement = engine.statement(count);
    if (!statement) {
        sqlite3_result_error(context, sqlite3_errmsg(engine.db()), -1);
        return;
    }
    for (int argument = 0; argument < count; ++argument)
        sqlite3_bind_value(statement, argument + 1, arguments[argument]);
    // A NULL format properly gives NULL, so the branch below treats a NULL result as too big only
    // when the format itself was not NULL.
    if (sqlite3_step(statement) != SQLITE_ROW) {
        sqlite3_result_error(context, sqlite3_errmsg(engine.db()), -1);
    } else if (sqlite3_column_type(statement, 0) == SQLITE_NULL && count > 0 &&
               sqlite3_value_type(arguments[0]) != SQLITE_NULL) {
        // A format gives NULL only when its text could not be made.
        sqlite3_result_error_toobig(context);
    } else {
        sqlite3_result_value(context, sqlite3_column_value(statement, 0));
    }
    // The reset comes after the result is handed over, because the column value is valid only
    // until then. Clearing the bindings releases the argument values until the next call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

}  // namespace

bool BoundPrintfOnSqlite(sqlite3* db)
{
    // A limit of -1 reads the current value without changing it.
    const int limit = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
    for (const char* name : {"printf", "format"}) {
        auto* engine = new PrintfEngine(limit);
        if (!engine->db()) {
            delete engine;
            return false;
        }
        if (sqlite3_create_function_v2(
                                 db, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, engine, &boundedPrintf, nullptr,
                                 nullptr, [](void* owned) { delete static_cast<PrintfEngine*>(owned); }) != SQLITE_OK)
            return false;  // sqlite3_create_function_v2 has destroyed what it was given
    }
    return true;
}
