#pragma once
// The whole of a database as text, to tell two runs of the same work apart: every row of
// every table, as "table|value|value...", sorted. Columns the engine numbers itself (an
// identity or AUTOINCREMENT key) are left out: PostgreSQL spends a number on a row that
// was rolled back, so a run that tried again numbers its rows further on. So are the
// stock drain's digests of the lines it posted, which take those numbers in.

#include <QByteArray>
#include <QStringList>
#include <string>

class CZDataSource;

namespace testdb {

// leftOut names further columns to leave out, as "table.column": those that hold the
// server's time of day, which two runs cannot share. False, with the reason in *why, when a
// table could not be read.
bool ReadDatabaseRows(CZDataSource& db, QStringList& rows, const QStringList& leftOut = {}, QString* why = nullptr);

// A digest of the same rows, cheaper to keep and compare than the rows: two databases
// with the same rows have the same digest, and two that differ almost surely not.
bool ReadDatabaseDigest(CZDataSource& db, QByteArray& digest, const QStringList& leftOut = {}, QString* why = nullptr);

// What differs between two reads of the rows, a line each, at most a few of each side.
std::string RowsDifferences(const QStringList& expected, const QStringList& actual);

}  // namespace testdb
