#pragma once
// Names of a report's codes, each table read once per run: a report over a hundred
// thousand items cannot afford a query per row. The answers are those of GetFieldByKey
// (and so of GetItemName and GetArName): the first row whose key column holds the code,
// compared as the column compares (without regard to case for code columns); "" when no
// row has it or the schema does not know the table or a column. A grouped report whose
// statement can take them reads its items' and customers' names in that statement instead
// (reports/core/joined_names.h).

#include <QString>
#include <memory>
#include <vector>

#include "reports/core/name_table.h"

class CZDataSource;

struct NameLookup {
    QString table;  // empty: the key has no name
    QString keyColumn = QStringLiteral("Code");
    QString field;

    bool IsEmpty() const { return table.isEmpty(); }
};

// The lookups of GetItemName and GetArName, by the company's name-column settings.
NameLookup ItemNameLookup();
NameLookup ArNameLookup();
// The statement that reads a lookup's table: its codes and names.
QString NameLookupStatement(const NameLookup& lookup);

class CNameLookups {
public:
    explicit CNameLookups(CZDataSource& source) : m_source(source) {}

    // The name lives as long as these lookups.
    QStringView Name(const NameLookup& lookup, QStringView code);
    // The lookup's table, read now when it has not been: a walk that asks it on every row
    // keeps it rather than finding it by its lookup each time.
    const CNameTable& Table(const NameLookup& lookup) { return Load(lookup).names; }
    // Reads the lookup's table now, before a walk holds the connection.
    void Preload(const NameLookup& lookup)
    {
        if (!lookup.IsEmpty())
            Load(lookup);
    }
    // Tables read so far (one query each).
    int QueriesRun() const { return m_queries; }

private:
    struct LoadedTable {
        NameLookup lookup;
        CNameTable names;
    };
    LoadedTable& Load(const NameLookup& lookup);
    LoadedTable* Find(const NameLookup& lookup);

    CZDataSource& m_source;
    // A report asks a few tables for a name on every row: they are found by comparing the
    // lookups, without building a key per call; the last one found is tried first.
    std::vector<std::unique_ptr<LoadedTable>> m_tables;
    LoadedTable* m_last = nullptr;
    int m_queries = 0;
};
