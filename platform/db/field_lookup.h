#pragma once
// One-value readers on a given data source. Each runs a single bound query and never
// reports an error: a failed query, a missing row or a table or column name the company
// schema does not know gives an empty text.

#include <QString>
#include <QVariantList>
#include <optional>

class CZDataSource;

// The first row's column of a query as text; "" when the query fails or finds nothing.
QString FirstFieldValue(CZDataSource& source, const QString& sql, const QVariantList& values, const QString& column);
// Column field of the row of table whose keyColumn equals keyValue, as text; "" on a miss.
QString GetFieldByKey(CZDataSource& source, const QString& table, const QString& keyColumn, const QString& field,
                      const QString& keyValue);
// A code typed where a look-up would pick it, as the table's code column holds it: the code
// of the row whose column equals it as that column compares codes (letter case aside in
// a code column), as the look-up would have given it. Nothing when no row holds it.
std::optional<QString> StoredCode(CZDataSource& source, const QString& table, const QString& column,
                                  const QString& code);
// The name column a company's name setting picks: 0 "Name1", any other value "Name2".
QString NameColumn(int setting);
