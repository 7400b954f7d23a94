#pragma once
// The made contents that scratch databases are copied from. Each is made once per test
// program build and server, under a lock so that tests running side by side make it once,
// aside and then renamed into place whole so that no test copies half of one.

#include <QString>

#include "support/testdb.h"

namespace testdb {

// The schema a scratch PostgreSQL database keeps its tables in (citext stays in public).
inline const QString kScratchSchema = QStringLiteral("scratch");

// The name of the PostgreSQL database holding content (nullptr: an empty database), made
// now when missing; admin is connected to the server's own test database. No session is
// left on it: the server copies only a database nobody is connected to.
bool postgresTemplate(CZDataSource& admin, const Content* content, QString* name, QString* why);

// " STRATEGY FILE_COPY" where the server knows it: a copy of the files, not of the log.
QString fileCopyClause(CZDataSource& admin);

// The SQLite file holding content, beside the test program, made now when missing.
bool sqliteTemplate(const Content& content, QString* file, QString* why);

}  // namespace testdb
