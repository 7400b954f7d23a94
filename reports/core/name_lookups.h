#pragma once
// Names of a report's codes, each table read once per run: a report over a hundred
// thousand items cannot afford a query per row. The answers are those of GetFieldByKey
// (and so of GetItemName and GetArName): the first row whose key column holds the code,
// compared as the column compares (without regard to case for code columns); "" when no
// row has it or the schema does not know the table or a column.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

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
        NameLookup lookup;
        bool foldKeys = false;
        QHash<QString, QString> names;  // by the key as the column compares it
        // Folded tables: the same names by the keys as the table spells them, so that a
        // code spelled as its row spells it is found without folding it first.
        QHash<QString, QString> spelled;
        // Neighbouring rows mostly ask for the same code: the last answer is kept.
        bool answered = false;
        QString lastCode;
        QString lastName;
    };
    Table& Load(const NameLookup& lookup);
    static QString Answer(const Table& table, const QString& code);
    Table* Find(const NameLookup& lookup);

    CZDataSource& m_source;
    // A report asks a few tables for a name on every row: they are found by comparing the
    // lookups, without building a key per call; the last one found is tried first.
    std::vector<std::unique_ptr<Table>> m_tables;
    Table* m_last = nullptr;
    int m_queries = 0;
};
