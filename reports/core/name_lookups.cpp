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
    Table& table = Load(lookup);
    if (!table.answered || table.lastCode != code) {
        table.lastName = Answer(table, code);
        table.lastCode = code;
        table.answered = true;
    }
    return table.lastName;
}

QString CNameLookups::Answer(const Table& table, const QString& code)
{
    if (!table.foldKeys)
        return table.names.value(code);
    const auto spelled = table.spelled.constFind(code);
    return spelled != table.spelled.cend() ? *spelled : table.names.value(FoldedCode(code));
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

CNameLookups::Table* CNameLookups::Find(const NameLookup& lookup)
{
    if (m_last != nullptr && sameLookup(m_last->lookup, lookup))
        return m_last;
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (sameLookup(table->lookup, lookup))
            return m_last = table.get();
    }
    return nullptr;
}

CNameLookups::Table& CNameLookups::Load(const NameLookup& lookup)
{
    if (Table* found = Find(lookup))
        return *found;
    m_tables.push_back(std::make_unique<Table>());
    Table& table = *m_tables.back();
    table.lookup = lookup;
    m_last = &table;
    // Names reach the statement only when the company schema has them.
    if (!IsSchemaColumn(lookup.table, lookup.field) || !IsSchemaColumn(lookup.table, lookup.keyColumn))
        return table;
    table.foldKeys = CompanySchema().table(lookup.table)->column(lookup.keyColumn)->noCase;
    CZRowset rowset(&m_source);
    ++m_queries;
    if (!rowset.OpenForward("SELECT " + lookup.keyColumn + ", " + lookup.field + " FROM " + lookup.table))
        return table;
    while (!rowset.IsEOF()) {
        const QString code = rowset.GetFieldValue(1);
        const QString key = table.foldKeys ? FoldedCode(code) : code;
        auto name = table.names.constFind(key);
        if (name == table.names.cend())
            name = table.names.insert(key, rowset.GetFieldValue(2));
        if (table.foldKeys && key != code && !table.spelled.contains(code))
            table.spelled.insert(code, *name);
        if (!rowset.FetchRow())
            break;
    }
    return table;
}
