/*
 * Reads single values as text through one path: StoredCode calls GetFieldByKey, which checks the
 * names and builds the query that FirstFieldValue runs. A miss comes back as empty text, so
 * callers cannot tell it from a stored empty value.
 */
#include "platform/db/field_lookup.h"

#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"

QString FirstFieldValue(CZDataSource& source, const QString& sql, const QVariantList& values, const QString& column)
{
    CZRowset rowset(&source);
    if (!rowset.Open(sql, values, 1) || rowset.IsEOF())
        return QString();
    return rowset.GetFieldValue(column);
}

QString GetFieldByKey(CZDataSource& source, const QString& table, const QString& keyColumn, const QString& field,
                      const QString& keyValue)
{
    // Table and column names reach the statement only when the company schema has them.
    if (!IsSchemaColumn(table, field) || !IsSchemaColumn(table, keyColumn))
        return QString();
    return FirstFieldValue(source, "SELECT " + field + " FROM " + table + " WHERE " + keyColumn + " = ? LIMIT 1",
                           {keyValue}, field);
}

std::optional<QString> StoredCode(CZDataSource& source, const QString& table, const QString& column,
                                  const QString& code)
{
    // The code column is both key and result, so the answer has the row's own spelling: typed
    // "ab1" can return "AB1".
    const QString stored = GetFieldByKey(source, table, column, column, code);
    // An empty code counts as no code, even if a row holds one.
    if (code.isEmpty() || stored.isEmpty())
        return std::nullopt;
    return stored;
}

QString NameColumn(int setting) { return setting == 0 ? QStringLiteral("Name1") : QStringLiteral("Name2"); }
