/*
 * Fills the company database from the tab-separated files of one folder. The files are taken in
 * name order; each is read by ReadSampleTable, its columns are looked up in the company schema for
 * their kinds, and its rows are converted and written one at a time through a RowWriter. The first
 * failure ends the load with false and its reason in error. Rows written before it are not undone
 * here: that is left to the caller's transaction.
 */
#include "sample_company_tables.h"

#include <QDir>

#include "platform/admin/row_writer.h"
#include "platform/admin/sample_company_tsv.h"
#include "platform/db/schema_description.h"

namespace {

// The result is false in every case, so a caller can set the reason and return in one statement.
bool tableFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool loadTable(CZDataSource& company, const QString& path, QString* error)
{
    SampleTable table;
    if (!ReadSampleTable(path, table, error))
        return false;
    const SchemaTable* described = CompanySchema().table(table.name);
    if (!described)
        return tableFailed(error, path + ": no table " + table.name + " in the company schema");
    // Filled in the file's column order, not the schema's, so that kinds[c] belongs to cell c of
    // each row.
    std::vector<SchemaColumnKind> kinds;
    for (const QString& column : table.columns) {
        const SchemaColumn* found = described->column(column);
        if (!found)
            return tableFailed(error, path + ": no column " + column + " in " + described->name);
        kinds.push_back(found->kind);
    }
    RowWriter writer(company, described->name, table.columns);
    if (!writer.isValid())
        return tableFailed(error, path + ": " + writer.error());
    for (qsizetype n = 0; n < table.rows.size(); ++n) {
        QVariantList values;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            bool ok = false;
            values << SampleCellValue(table.rows[n][c], kinds[size_t(c)], &ok);
            if (!ok)
                return tableFailed(error, QStringLiteral("%1 row %2: %3 does not read as its column's kind")
                                              .arg(path)
                                              .arg(n + 1)
                                              .arg(table.columns[c]));
        }
        if (!writer.write(values))
            return tableFailed(error, QStringLiteral("%1 row %2: %3").arg(path).arg(n + 1).arg(writer.error()));
    }
    return true;
}

}  // namespace

bool LoadSampleTables(CZDataSource& company, const QString& folder, QString* error)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return tableFailed(error, "no sample tables in " + folder);
    for (const QString& file : files)
        if (!loadTable(company, dir.filePath(file), error))
            return false;
    return true;
}
