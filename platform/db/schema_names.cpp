/*
 * Answers whether a table or column name exists in CompanySchema, with empty names refused; if
 * that schema failed to load, it is empty and nothing passes.
 */
#include "platform/db/schema_names.h"

#include <QStringList>

#include "platform/db/schema_description.h"

bool IsSchemaTable(const QString& table) { return !table.isEmpty() && CompanySchema().table(table) != nullptr; }

bool IsSchemaColumn(const QString& table, const QString& column)
{
    const SchemaTable* found = table.isEmpty() ? nullptr : CompanySchema().table(table);
    return found && !column.isEmpty() && found->column(column) != nullptr;
}

bool IsSchemaColumnRef(const QString& reference, const QStringList& tablesInScope)
{
    // "Orders.Code" needs Orders in scope and Code among its columns. A reference with two or more
    // dots is refused.
    const QStringList parts = reference.split(u'.');
    if (parts.size() == 2)
        return tablesInScope.contains(parts[0], Qt::CaseInsensitive) && IsSchemaColumn(parts[0], parts[1]);
    if (parts.size() != 1)
        return false;
    for (const QString& table : tablesInScope) {
        if (IsSchemaColumn(table, reference))
            return true;
    }
    return false;
}
