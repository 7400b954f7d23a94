#include "schema_plan.h"

#include "platform/admin/schema_sql.h"
#include "platform/db/schema_catalog.h"

namespace {

bool planTable(CZDataSource& db, const SchemaTable& table, const QSet<QString>& existingTables, QStringList& statements)
{
    if (!existingTables.contains(table.name.toLower())) {
        statements << CreateTableSql(table, db.engine());
        return true;
    }
    QSet<QString> existing;
    if (!ReadColumnNames(db, table.name, existing))
        return false;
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
    return true;
}

}  // namespace

bool PlanSchemaStatements(CZDataSource& db, const std::vector<SchemaTable>& tables, QStringList& statements,
                          QString* error)
{
    QSet<QString> existingTables;
    bool ok = ReadTableNames(db, existingTables);
    for (const SchemaTable& table : tables) {
        ok = ok && planTable(db, table, existingTables, statements);
        statements << CreateIndexesSql(table);
    }
    if (!ok && error)
        *error = "cannot read the database's catalog: " + db.lastError();
    return ok;
}
