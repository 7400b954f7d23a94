/*
 * Walks the tables of the company schema, reads each from the source and writes its rows to the
 * target through a RowWriter. The first failure ends the copy, and the rows written before it are
 * left for the caller's transaction to undo.
 */
#include "company_copy.h"

#include <QStringList>

#include "platform/admin/row_writer.h"
#include "platform/db/schema_description.h"

namespace {

bool copyFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool copyTable(const SchemaTable& table, CZDataSource& from, CZDataSource& to, QString* error)
{
    QStringList columns;
    for (const SchemaColumn& column : table.columns)
        if (column.kind != SchemaColumnKind::Auto)
            columns << column.name;
    // Reading in row-number order lets the target number the rows anew in the same sequence.
    const SchemaColumn* rowNumber = table.autoColumn();
    CZRowset rows(&from);
    if (!rows.Open("SELECT * FROM " + table.name + (rowNumber ? " ORDER BY " + rowNumber->name : QString())))
        return copyFailed(error, table.name + ": " + from.lastError());
    if (rows.IsEOF())
        return true;
    // With one row per statement each write is sent at once, so a refused row shows here and
    // nothing waits for a flush.
    RowWriter writer(to, table.name, columns);
    // Open already stands on the first row, so the next one is fetched after the write.
    for (bool more = true; more; more = rows.FetchRow()) {
        QVariantList values;
        for (const QString& column : columns)
            values << rows.value(column);
        if (!writer.write(values))
            return copyFailed(error, table.name + ": " + writer.error());
    }
    return true;
}

}  // namespace

int CompanyCopySteps() { return int(CompanySchema().tables.size()); }

bool CopyCompanyRows(CZDataSource& from, CZDataSource& to, QString* error, const std::function<void()>& tableCopied)
{
    for (const SchemaTable& table : CompanySchema().tables) {
        if (!copyTable(table, from, to, error))
            return false;
        if (tableCopied)
            tableCopied();
    }
    return true;
}
