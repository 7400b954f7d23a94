#pragma once
// SQLite's printf() (and format(), its other name) answers NULL, not an error, when its
// text would pass the connection's length limit (SQLITE_LIMIT_LENGTH): on a connection
// whose limit bounds what a statement builds, that would read as an empty value. These
// stand in for them on such a connection: the engine's own printf computes the text, on
// a connection of their own with the same limit, and a text past the limit fails the
// statement as too big, as every other function of the engine does.

struct sqlite3;

// False when the functions could not be put in place.
bool BoundPrintfOnSqlite(sqlite3* db);
