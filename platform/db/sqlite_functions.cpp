/*
 * Implements three SQL functions in C++ and registers them on a SQLite connection.
 * registerSqliteFunctions walks a table of names, argument counts, flags and callbacks; SQLite
 * then calls the callbacks as statements run, and each sets its answer on the context it receives.
 * They share no state.
 */
#include "platform/db/sqlite_functions.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <ctime>

namespace zoledb {

namespace {

bool isDigit(unsigned char c) { return std::isdigit(c) != 0; }

// 'YYYY-MM...' or 'YYYY/MM...': the month, or 0 when the text is no such date.
int monthOfIsoText(const unsigned char* text, int length)
{
    // The shortest accepted text, such as "2024-07", has seven bytes, so the fixed positions read
    // below exist.
    if (text == nullptr || length < 7)
        return 0;
    for (int i : {0, 1, 2, 3, 5, 6})
        if (!isDigit(text[i]))
            return 0;
    if (text[4] != '-' && text[4] != '/')
        return 0;
    // A longer text needs a separator after the month: "2024-07-15" passes, "2024-071" does not.
    // What follows is not examined.
    if (length > 7 && text[7] != '-' && text[7] != '/')
        return 0;
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    return month >= 1 && month <= 12 ? month : 0;
}

void monthFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Numbers and blobs give NULL here rather than being converted to text first.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const int month = monthOfIsoText(text, sqlite3_value_bytes(argv[0]));
    if (month == 0)
        sqlite3_result_null(context);
    else
        sqlite3_result_int(context, month);
}

void truncintFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // The numeric type also accepts text that reads as a number, so '12.7' gives 12, while 'abc'
    // stays text and gives NULL. Integers skip the double, which could not hold every 64-bit value
    // exactly.
    switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT: {
        // Truncation goes toward zero, so -2.7 gives -2, not -3. The upper bound is exclusive
        // because 2^63 is one more than the largest 64-bit integer, and the negated test also
        // catches NaN, for which each comparison is false.
        const double cut = std::trunc(sqlite3_value_double(argv[0]));
        // The bounds of a 64-bit integer; beyond them (or NaN) there is no integer to give.
        if (!(cut >= -9223372036854775808.0 && cut < 9223372036854775808.0)) {
            sqlite3_result_error(context, "truncint: integer out of range", -1);
            return;
        }
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(cut));
        return;
    }
    default:
        sqlite3_result_null(context);
    }
}

void servertimeFunction(sqlite3_context* context, int, sqlite3_value**)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    const size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because the buffer ends
    // with this call.
    sqlite3_result_text(context, text, int(length), SQLITE_TRANSIENT);
}

}  // namespace

bool registerSqliteFunctions(sqlite3* db, QString* error)
{
    struct Function {
        const char* name;
        int arguments;
        int flags;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    // The deterministic flag lets SQLite reuse an answer for equal arguments. servertime goes
    // without it, since its answer changes with the clock.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const Function functions[] = {
        {"month", 1, pure, monthFunction},
        {"truncint", 1, pure, truncintFunction},
        {"servertime", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, servertimeFunction},
    };
    // Stops at the first failure; functions registered before it stay on the connection.
    for (const Function& f : functions) {
        if (sqlite3_create_function_v2(db, f.name, f.arguments, f.flags, nullptr, f.call, nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            if (error)
                *error = QStringLiteral("cannot register %1(): %2")
                             .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errmsg(db)));
            return false;
        }
    }
    return true;
}

}  // namespace zoledb
