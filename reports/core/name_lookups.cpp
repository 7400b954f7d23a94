#include "reports/core/name_lookups.h"

#include "framework/core/app_context.h"
#include "platform/db/field_lookup.h"
#include "platform/db/folded_code.h"
#include "platform/db/schema_description.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"

NameLookup ItemNameLookup()
{
    return {QStringLiteral("KXItem"), QStringLiteral("Code"), NameColumn(App().companyConfig.DefaultItemName)};
}

NameLookup ArNameLookup()
{
    return {QStringLiteral("KXAr"), QStringLiteral("Code"), NameColumn(App().companyConfig.DefaultArName)};
}

QString CNameLookups::Name(const NameLookup& lookup, const QString& code)
{
    if (lookup.IsEmpty() || code.isEmpty())
        return QString();
    const Table& table = Load(lookup);
    return table.names.value(table.foldKeys ? FoldedCode(code) : code);
}

const CNameLookups::Table& CNameLookups::Load(const NameLookup& lookup)
{
    const QString id = (lookup.table + u'|' + lookup.keyColumn + u'|' + lookup.field).toLower();
    auto found = m_tables.find(id);
    if (found != m_tables.end())
        return *found;
    Table& table = m_tables[id];
    // Names reach the statement only when the company schema has them.
    if (!IsSchemaColumn(lookup.table, lookup.field) || !IsSchemaColumn(lookup.table, lookup.keyColumn))
        return table;
    table.foldKeys = CompanySchema().table(lookup.table)->column(lookup.keyColumn)->noCase;
    CZRowset rowset(&m_source);
    ++m_queries;
    if (!rowset.OpenForward("SELECT " + lookup.keyColumn + ", " + lookup.field + " FROM " + lookup.table))
        return table;
    while (!rowset.IsEOF()) {
        const QString key = table.foldKeys ? FoldedCode(rowset.GetFieldValue(1)) : rowset.GetFieldValue(1);
        if (!table.names.contains(key))
            table.names.insert(key, rowset.GetFieldValue(2));
        if (!rowset.FetchRow())
            break;
    }
    return table;
}
