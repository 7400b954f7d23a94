#pragma once
// Fault injection for tests of saves: the database refuses every row of one kind of write
// on one table (a trigger that raises an error), on SQLite and on PostgreSQL alike, until
// the test allows it again.

#include <QString>

class CZDataSource;

namespace testdb {

// event: "INSERT", "UPDATE" or "DELETE". False, with the database's error, when the
// trigger could not be made.
bool RefuseWrites(CZDataSource& db, const QString& table, const QString& event, QString* why = nullptr);
bool AllowWrites(CZDataSource& db, const QString& table, const QString& event);

}  // namespace testdb
