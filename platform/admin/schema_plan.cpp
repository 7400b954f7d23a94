/*
 * Compares described tables with the database's catalog and collects the statements that close the
 * gap, without running any of them. A missing table is created whole; an existing one gets its
 * missing columns and loses retired indexes. Names from the catalog are compared in lower case.
 * When a catalog read fails, the list may already hold some statements, so it is of use only after
 * a true result.
 */
#include "schema_plan.h"

#include "platform/admin/schema_sql.h"
#include "platform/db/schema_catalog.h"

namespace {

// An index of ours (named by SchemaIndexName) that the description no longer has goes:
// a key that changed columns or condition got a new name and is made anew beside it.
// Indexes named otherwise, another program's, are left alone.
bool planRetiredIndexes(CZDataSource& db, const SchemaTable& table, QStringList& statements)
{
    QSet<QString> existing;
    if (!ReadIndexNames(db, table.name, existing))
        return false;
    // This name does not come from table.indexes, so it is added by hand; otherwise such an index
    // could be taken for a retired one.
    QSet<QString> described = {SchemaSingleRowIndexName(table)};
    for (const SchemaIndex& index : table.indexes)
        described.insert(SchemaIndexName(table, index));
    // For KXItem the prefixes are "ix_kxitem_" and "ux_kxitem_"; the closing underscore keeps out
    // the indexes of a table such as KXItemPrice.
    const QString ours = table.name.toLower() + "_";
    for (const QString& name : std::as_const(existing))
        if ((name.startsWith("ix_" + ours) || name.startsWith("ux_" + ours)) && !described.contains(name))
            statements << "DROP INDEX IF EXISTS " + name;
    return true;
}

bool planTable(CZDataSource& db, const SchemaTable& table, const QSet<QString>& existingTables, QStringList& statements)
{
    if (!existingTables.contains(table.name.toLower())) {
        statements << CreateTableSql(table, db.engine());
        return true;
    }
    QSet<QString> existing;
    if (!ReadColumnNames(db, table.name, existing))
        return false;
    // Holds the description's spelling, not the catalog's, so the contains() checks below can
    // compare names exactly.
    QStringList kept;
    for (const SchemaColumn& column : table.columns)
        if (existing.contains(column.name.toLower()))
            kept << column.name;
    const SchemaColumn* autoColumn = table.autoColumn();
    if (autoColumn && !kept.contains(autoColumn->name) && db.engine() == DbEngine::SQLite) {
        statements << RebuildTableSql(table, kept, db.engine());
        return true;
    }
    for (const SchemaColumn& column : table.columns)
        if (!kept.contains(column.name))
            statements << AddColumnSql(table, column, db.engine());
    return planRetiredIndexes(db, table, statements);
}

}  // namespace

bool PlanSchemaStatements(CZDataSource& db, const std::vector<SchemaTable>& tables, QStringList& statements,
                          QString* error)
{
    QSet<QString> existingTables;
    bool ok = ReadTableNames(db, existingTables);
    for (const SchemaTable& table : tables) {
        // After a failed read, && skips the reads of the remaining tables, so lastError() below
        // still tells of the one that failed.
        ok = ok && planTable(db, table, existingTables, statements);
        // Indexes come after the table's own statements, because they may cover columns that those
        // have just added.
        statements << CreateIndexesSql(table);
    }
    if (!ok && error)
        *error = "cannot read the database's catalog: " + db.lastError();
    return ok;
}
