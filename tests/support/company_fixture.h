#pragma once
// Company databases for tests: the program's whole schema on a scratch database, and the
// few rows a test asks for.
//
//     testdb::Scratch scratch(GetParam());
//     CZDataSource db;
//     MAKE_COMPANY_OR_SKIP(scratch, db);
//     ASSERT_TRUE(testdb::insertRows(db, "KXItem", {{{"Code", "A1"}, {"Name1", "Rice"}}}));

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "support/testdb.h"

namespace testdb {

// Gives a connected, empty database the company schema.
bool makeCompany(CZDataSource& db, QString* why = nullptr);

// A database holding the company schema and no rows, for Scratch::connect.
const Content& companyContent();

// Inserts rows, each a map of column name to value, in one transaction: all or none.
// The table and every column must be in the company schema (letter case aside); the
// values are bound. False, with the reason, when a name is unknown or a row is refused.
bool insertRows(CZDataSource& db, const QString& table, const QList<QVariantMap>& rows, QString* why = nullptr);

// Replaces the rows of a single-row table by one row with every column filled: integer
// and flag columns `integer`, numbers 3.5, texts their own column name; then `columns`.
// Shows whether a reader takes each field from its own column.
bool replaceWithFilledRow(CZDataSource& db, const QString& table, int integer, const QVariantMap& columns = {},
                          QString* why = nullptr);

// The rows of a query as texts, one "a|b|c" per row in the query's order: what a test
// compares before and after a save. A query that fails is a test failure, with the
// statement and the database's error, and gives no rows.
QStringList queryRows(CZDataSource& db, const QString& sql, const QVariantList& values = {});

}  // namespace testdb

// Use in a TEST_P over testdb::engines(): connects (or skips) to a database holding the
// company schema.
#define MAKE_COMPANY_OR_SKIP(scratch, source) CONNECT_TO_CONTENT_OR_SKIP(scratch, source, &testdb::companyContent())
