#pragma once
// Names of a report's codes, each table read once per run: a report over a hundred
// thousand items cannot afford a query per row. The answers are those of GetFieldByKey
// (and so of GetItemName and GetArName): the first row whose key column holds the code,
// compared as the column compares (without regard to case for code columns); "" when no
// row has it or the schema does not know the table or a column.

#include <QHash>
#include <QString>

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

class CNameLookups {
public:
    explicit CNameLookups(CZDataSource& source) : m_source(source) {}

    QString Name(const NameLookup& lookup, const QString& code);
    // Reads the lookup's table now, before a walk holds the connection.
    void Preload(const NameLookup& lookup)
    {
        if (!lookup.IsEmpty())
            Load(lookup);
    }
    // Tables read so far (one query each).
    int QueriesRun() const { return m_queries; }

private:
    struct Table {
        bool foldKeys = false;
        QHash<QString, QString> names;
    };
    const Table& Load(const NameLookup& lookup);

    CZDataSource& m_source;
    QHash<QString, Table> m_tables;
    int m_queries = 0;
};
