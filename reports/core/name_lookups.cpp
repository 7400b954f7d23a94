/*
 * Answers name lookups from tables held in memory, each filled by one query when first asked for.
 * Name and the header's Table and Preload all go through Load, which returns what Find has or
 * reads the table. A table is registered before it is filled, so a lookup that fails is remembered
 * as empty and not tried again.
 */
#include "reports/core/name_lookups.h"

#include "framework/core/app_context.h"
#include "platform/db/field_lookup.h"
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

QString NameLookupStatement(const NameLookup& lookup)
{
    return "SELECT " + lookup.keyColumn + ", " + lookup.field + " FROM " + lookup.table;
}

QStringView CNameLookups::Name(const NameLookup& lookup, QStringView code)
{
    if (lookup.IsEmpty() || code.isEmpty())
        return {};
    return Load(lookup).names.Name(code);
}

namespace {

bool sameLookup(const NameLookup& a, const NameLookup& b)
{
    // Asked on every row, mostly with the very lookup of the last row: the exact spelling
    // is compared first, cheaper than comparing without regard to case.
    if (a.table == b.table && a.keyColumn == b.keyColumn && a.field == b.field)
        return true;
    return a.table.compare(b.table, Qt::CaseInsensitive) == 0 &&
           a.keyColumn.compare(b.keyColumn, Qt::CaseInsensitive) == 0 &&
           a.field.compare(b.field, Qt::CaseInsensitive) == 0;
}

}  // namespace

// The pointer stays good while m_tables grows, since the vector moves the unique_ptrs and not the
// tables they own.
CNameLookups::LoadedTable* CNameLookups::Find(const NameLookup& lookup)
{
    if (m_last != nullptr && sameLookup(m_last->lookup, lookup))
        return m_last;
    for (const std::unique_ptr<LoadedTable>& table : m_tables) {
        if (sameLookup(table->lookup, lookup))
            return m_last = table.get();
    }
    return nullptr;
}

CNameLookups::LoadedTable& CNameLookups::Load(const NameLookup& lookup)
{
    if (LoadedTable* found = Find(lookup))
        return *found;
    m_tables.push_back(std::make_unique<LoadedTable>());
    LoadedTable& table = *m_tables.back();
    table.lookup = lookup;
    m_last = &table;
    // Names reach the statement only when the company schema has them.
    if (!IsSchemaColumn(lookup.table, lookup.field) || !IsSchemaColumn(lookup.table, lookup.keyColumn))
        return table;
    // The case rule must be set before the first Add, because codes are hashed and compared by it.
    table.names = CNameTable(CompanySchema().table(lookup.table)->column(lookup.keyColumn)->noCase);
    CZRowset rowset(&m_source);
    ++m_queries;
    // A query that fails to open has still been counted, and its table stays empty.
    if (!rowset.OpenForward(NameLookupStatement(lookup)))
        return table;
    while (!rowset.IsEOF()) {
        // Columns 1 and 2 are the code and the name, in the order NameLookupStatement selects
        // them.
        table.names.Add(rowset.GetFieldValue(1), rowset.GetFieldValue(2));
        if (!rowset.FetchRow())
            break;
    }
    return table;
}
