#pragma once
// The server functions the program's statements call, made available on a SQLite
// connection (PostgreSQL gets the same ones from the schema):
//   month(date)   the month (1-12) of an ISO date text, NULL for anything else
//   truncint(x)   x cut toward zero to an integer, NULL for NULL or a non-number
//   servertime()  the local time of day as 'HH:MM:SS'

#include <QString>

struct sqlite3;

namespace zoledb {

bool registerSqliteFunctions(sqlite3* db, QString* error);

}  // namespace zoledb
