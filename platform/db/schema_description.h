#pragma once
// The company database as one description (resources/schema/company.schema): its tables,
// their columns with kind, case rule and default, and their keys. The statements for
// SQLite and for PostgreSQL are both generated from it, so the engines cannot drift apart.

#include <QString>
#include <QStringList>
#include <vector>

enum class SchemaColumnKind { Auto, Text, Integer, Flag, Double, Amount, Date, Timestamp };

struct SchemaColumn {
    QString name;
    SchemaColumnKind kind = SchemaColumnKind::Text;
    int length = 0;  // TEXT(n): the longest value callers store; 0 when unbounded
    bool notNull = false;
    bool noCase = false;   // compared without regard to letter case
    QString defaultValue;  // an SQL literal (number or quoted text); empty when none
};

struct SchemaIndex {
    QStringList columns;
    bool unique = false;
    QString where;  // a partial index: the condition of the rows it holds; empty for every row
};

struct SchemaTable {
    QString name;
    std::vector<SchemaColumn> columns;
    std::vector<SchemaIndex> indexes;
    bool singleRow = false;

    // Both look names up without regard to case; nullptr when absent.
    const SchemaColumn* column(const QString& columnName) const;
    const SchemaColumn* autoColumn() const;
};

struct SchemaDescription {
    int version = 0;
    std::vector<SchemaTable> tables;

    const SchemaTable* table(const QString& tableName) const;  // without regard to case
};

// Reads a description; on a fault answers false with the line and the reason in error.
bool ParseSchemaDescription(const QString& text, SchemaDescription& out, QString* error);

// The company schema shipped in the program's resources, read on first use.
const SchemaDescription& CompanySchema();

// The table's columns written out, as "SELECT *" would give them ("*" for a table the
// schema does not know): a statement that names its columns stays prepared on the
// connection, one with * is prepared anew each time.
QString SchemaColumnList(const QString& table);

// Index names carry the table and columns, and a partial index's a digest of its
// condition, so a changed key gets a new name.
QString SchemaIndexName(const SchemaTable& table, const SchemaIndex& index);
QString SchemaSingleRowIndexName(const SchemaTable& table);
