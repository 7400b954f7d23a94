#pragma once
// A password typed at the terminal: the prompt goes to standard error and the typing is
// not echoed. Without a terminal the first line of standard input is read, so a script
// can pipe it in; a password never comes from the command line.

#include <QString>

QString ReadTerminalPassword(const QString& prompt);

// Whether the PostgreSQL client library will find a password file (PGPASSFILE, or
// .pgpass in the home folder): then no password is asked and the library takes it there.
bool PostgresPasswordFileExists();
