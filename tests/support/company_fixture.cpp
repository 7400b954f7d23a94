/*
 * Sets up databases on the company schema, puts rows into them and reads rows back as text. The
 * functions that build or write return false and pass a reason to the caller's optional string,
 * while queryRows raises a test failure itself. replaceWithFilledRow makes its row from the schema
 * description and hands it to insertRows.
 */
#include "company_fixture.h"

#include <gtest/gtest.h>

#include "platform/admin/company_schema.h"
#include "platform/admin/row_writer.h"
#include "platform/db/schema_description.h"

namespace testdb {

namespace {

bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

}  // namespace

bool makeCompany(CZDataSource& db, QString* why) { return ApplyCompanySchema(db, why); }

const Content& companyContent()
{
    static const Content company{QStringLiteral("company"), nullptr, &ApplyCompanySchema};
    return company;
}

bool insertRows(CZDataSource& db, const QString& table, const QList<QVariantMap>& rows, QString* why)
{
    CZTransaction tx(db);
    if (!tx.StartTransaction())
        return fail(why, tx.lastError());
    for (const QVariantMap& row : rows) {
        // Each row has its own writer, as rows may name different columns. A map gives keys and
        // values in the same key order, so each value meets its column.
        RowWriter writer(db, table, row.keys());
        if (!writer.write(row.values()))
            return fail(why, writer.error());
    }
    return tx.Commit() || fail(why, tx.lastError());
}

bool replaceWithFilledRow(CZDataSource& db, const QString& table, int integer, const QVariantMap& columns, QString* why)
{
    const SchemaTable* description = CompanySchema().table(table);
    if (!description)
        return fail(why, "unknown table " + table);
    // Only a negative result is an error: a table that is already empty carries on.
    if (db.Execute("DELETE FROM " + description->name) < 0)
        return fail(why, db.lastError());
    QVariantMap row;
    for (const SchemaColumn& column : description->columns) {
        switch (column.kind) {
        case SchemaColumnKind::Integer:
        case SchemaColumnKind::Flag:
            row[column.name] = integer;
            break;
        case SchemaColumnKind::Double:
        case SchemaColumnKind::Amount:
            row[column.name] = 3.5;
            break;
        case SchemaColumnKind::Text:
            row[column.name] = column.name;
            break;
        default:
            break;
        }
    }
    // The caller's values replace the fillers under the same key. Keys differ by letter case, so
    // "code" would stand beside "Code" instead of replacing it.
    row.insert(columns);
    return insertRows(db, table, {row}, why);
}

QStringList queryRows(CZDataSource& db, const QString& sql, const QVariantList& values)
{
    CZRowset rowset(&db);
    if (!rowset.Open(sql, values)) {
        ADD_FAILURE() << sql.toStdString() << ": " << db.lastError().toStdString();
        return {};
    }
    QStringList rows;
    for (; !rowset.IsEOF(); rowset.FetchRow()) {
        QStringList cells;
        // GetFieldValue counts from 1, hence the loop includes the count itself.
        for (int column = 1; column <= rowset.GetColumnCount(); ++column)
            cells << rowset.GetFieldValue(column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace testdb
