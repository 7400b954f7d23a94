#pragma once
// Expected database rows for tests. Rows that run to dozens of columns are kept as data
// files beside the test, one folder per case, so the same case can drive every writer of
// those rows; short ones are written in the test.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

namespace testsupport {

// Columns and the values they must hold: numbers within a satang, dates and times as
// dates and times, anything else as text.
using ExpectedRow = std::vector<std::pair<QString, QVariant>>;

// The tab-separated records of a case file; lines starting with '#' are comments. Values
// are taken as written, spaces included.
QList<QStringList> ReadCaseRecords(const QString& path);

// A row file: records of column, kind (number, date, datetime or text) and value.
ExpectedRow ReadExpectedRow(const QString& path);

// Checks a row read as column (lower case) to value against the expected columns.
void ExpectRow(const std::map<QString, QVariant>& row, const ExpectedRow& expected);

}  // namespace testsupport
