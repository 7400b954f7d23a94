#include "company_schema.h"

#include "platform/admin/schema_plan.h"
#include "platform/admin/schema_sql.h"
#include "platform/db/schema_catalog.h"
#include "platform/db/schema_description.h"

namespace {

// The version record is ours, not a table the other programs share.
const SchemaTable& versionTable()
{
    static const SchemaTable table{
        "SchemaVersion", {SchemaColumn{"Version", SchemaColumnKind::Integer, 0, true, false, {}}}, {}, true};
    return table;
}

// citext is an extension; the test server and shared servers install it ahead, and a
// shop's own server lets the database owner install it. Checked first, so that a missing
// privilege does not abort the schema transaction when the type is already there.
bool ensureCitext(CZDataSource& db, QString* error)
{
    CZRowset rows(&db);
    if (rows.Open("SELECT CASE WHEN to_regtype('citext') IS NULL THEN 0 ELSE 1 END") && rows.GetFieldValueInt(1) == 1)
        return true;
    if (db.Execute("CREATE EXTENSION IF NOT EXISTS citext") >= 0)
        return true;
    if (error)
        *error = "the citext extension is missing and cannot be installed: " + db.lastError();
    return false;
}

// PostgreSQL takes the statements in one round trip; SQLite runs one statement per call.
bool runStatements(CZTransaction& tx, DbEngine engine, const QStringList& statements)
{
    if (engine == DbEngine::PostgreSQL)
        return tx.Execute(statements.join(";\n")) >= 0;
    for (const QString& sql : statements)
        if (tx.Execute(sql) < 0)
            return false;
    return true;
}

bool writeSchema(CZDataSource& db, const SchemaDescription& schema, QString* error)
{
    std::vector<SchemaTable> tables = schema.tables;
    tables.push_back(versionTable());
    CZTransaction tx(db);
    if (!tx.StartTransaction()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    // Planned inside the transaction: a till upgrading at the same moment is waited for,
    // and what it added is then seen as there.
    QStringList statements;
    if (!PlanSchemaStatements(db, tables, statements, error))
        return false;
    statements << ServerFunctionsSql(db.engine());
    const bool ok = runStatements(tx, db.engine(), statements) && tx.Execute("DELETE FROM SchemaVersion") >= 0 &&
                    tx.Execute("INSERT INTO SchemaVersion (Version) VALUES (?)", {schema.version}) >= 0 && tx.Commit();
    if (!ok && error)
        *error = tx.lastError();
    return ok;
}

}  // namespace

int StoredSchemaVersion(CZDataSource& db)
{
    QSet<QString> tables;
    if (!ReadTableNames(db, tables) || !tables.contains("schemaversion"))
        return 0;
    CZRowset rows(&db);
    return rows.Open("SELECT Version FROM SchemaVersion") && !rows.IsEOF() ? rows.GetFieldValueInt(1) : 0;
}

bool ApplyCompanySchema(CZDataSource& db, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const SchemaDescription& schema = CompanySchema();
    if (schema.version == 0)
        return fail("the program's schema description cannot be read");
    if (db.engine() != DbEngine::SQLite && db.engine() != DbEngine::PostgreSQL)
        return fail("a company database is made on SQLite or PostgreSQL only");
    const int stored = StoredSchemaVersion(db);
    if (stored > schema.version) {
        return fail(QString("the company database has schema version %1; this program knows %2")
                        .arg(stored)
                        .arg(schema.version));
    }
    if (stored == schema.version)
        return true;
    if (db.engine() == DbEngine::PostgreSQL && !ensureCitext(db, error))
        return false;
    const bool written = writeSchema(db, schema, error);
    // Statements the connection kept were prepared against the tables as they were.
    db.ClearStatementCache();
    return written;
}

bool UpgradeCompanyIfOlder(CZDataSource& db, QString* error)
{
    if (StoredSchemaVersion(db) == CompanySchema().version)
        return true;
    return ApplyCompanySchema(db, error);
}
