#pragma once
// Fault injection for tests of saves: the database refuses every row of one kind of write
// on one table (a trigger that raises an error), on SQLite and on PostgreSQL alike, until
// the test allows it again.

#include <gtest/gtest.h>

#include <QString>

class CZDataSource;

namespace testdb {

// event: "INSERT", "UPDATE" or "DELETE". A failure carries the database's error, so
// ASSERT_TRUE(RefuseWrites(...)) says why the trigger could not be made.
::testing::AssertionResult RefuseWrites(CZDataSource& db, const QString& table, const QString& event);
::testing::AssertionResult AllowWrites(CZDataSource& db, const QString& table, const QString& event);

}  // namespace testdb
