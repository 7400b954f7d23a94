/*
 * Copies the sample files into company tables and tells beforehand what that would replace. A
 * file's base name finds its table in the company schema, whose column kinds decide how each
 * cell's text is converted before it is bound. TransferSampleData puts one transaction around
 * emptying and refilling every table, with CopySampleTable doing the filling. PlanSampleTransfer
 * only reads, so it has to run before the transfer to count the rows about to go.
 * ResetTillAfterSampleTransfer changes this workstation's settings, which the database transaction
 * does not cover.
 */
#include "masters/setup/core/sample_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "masters/core/workstation_till.h"
#include "platform/admin/sample_company_tsv.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"

namespace {

// Always returns false, so a caller can record the reason and leave in one statement. A null error
// is allowed.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString sampleFile(const QString& folder, const QString& table)
{
    const QDir dir(folder);
    // Names are compared in code because a file system may tell letter case apart: "kxbank.tsv"
    // serves KXBank. If two files differ only in case, the first in the listing is used.
    for (const QString& file : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        if (QFileInfo(file).completeBaseName().compare(table, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return {};
}

// The kinds of data the sample holds, as the user knows them, each with its tables.
struct SampleKind {
    const char* key;
    QStringList tables;
};
// The order here is the order of the plan's kinds. A table belongs under one kind only, since
// SampleTableKind stops at the first that lists it.
const SampleKind kSampleKinds[] = {
    {"SAMPLE_KIND_COMPANY", {"KXConfigurations", "TRmConfig"}},
    {"SAMPLE_KIND_MACHINES", {"TRmMachine"}},
    {"SAMPLE_KIND_SHIFTS", {"TRmShift"}},
    {"SAMPLE_KIND_STAFF", {"KXSale"}},
    {"SAMPLE_KIND_DEPARTMENTS", {"KXDepartment"}},
    {"SAMPLE_KIND_WAREHOUSES", {"KXWarehouse", "KXShelf", "KXStklocation"}},
    {"SAMPLE_KIND_ITEMS",
     {"KXItem", "KXItemUnit", "KXItemGroup", "KXItemBrand", "KXItemCategory", "KXItemFormat", "KXItemType", "KXItemSet",
      "KXITEMSUBSTITUTE", "KXITEMACCGROUP", "KXItemWarehouse", "KXStkPacking", "KXStkWarehouse"}},
    {"SAMPLE_KIND_PRICES",
     {"KXBarCodeMaster", "KXPRICELIST", "KXPricelist_Log", "KXPromoPrice", "KXPromoPrice_log", "TRMPriceList",
      "TRMPromoGroup", "TRMPromoPrice", "TRMPromotion", "TRMPromotionSub1", "TRMPromotionSub2", "TRMItemPromotion"}},
    {"SAMPLE_KIND_CUSTOMERS", {"KXAr", "KXARGroup", "KXCustType", "KXSaleArea"}},
    {"SAMPLE_KIND_PAYMENTS", {"KXCoupon", "TRMCreditType", "KXBank", "KXBankBook", "KXBankBranch", "KXCurrency"}},
    {"SAMPLE_KIND_ACCOUNTS",
     {"KXChartofAccount", "KXGLBook", "KXGLFormat", "KXGLFormatSub", "KXPeriod", "KXProject", "KXAP"}},
    {"SAMPLE_KIND_DOCUMENTS", {"KXSysTRFind", "KXSysTRFom", "KXSysTRFormat", "TRMReturnDesc"}},
};

}  // namespace

QStringList SampleTableNames(const QString& folder)
{
    QStringList names;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        names << QFileInfo(file).completeBaseName();
    return names;
}

QStringList SampleColumnTexts(const QString& folder, const QString& table, const QString& column)
{
    SampleTable sample;
    const QString path = sampleFile(folder, table);
    // The reader gets no error string, so an unreadable file looks the same to the caller as a
    // missing one: an empty list.
    if (path.isEmpty() || !ReadSampleTable(path, sample, nullptr))
        return {};
    QStringList texts;
    for (qsizetype index = 0; index < sample.columns.size(); ++index)
        if (sample.columns[index].compare(column, Qt::CaseInsensitive) == 0)
            for (const QStringList& row : sample.rows)
                texts << row.value(index);
    // There is one text per row, repeats and empty texts included, because value() gives an empty
    // string for a row too short to reach the column.
    return texts;
}

bool CopySampleTable(CZDataSource& company, const QString& folder, const QString& table, QString* error,
                     const SampleRowFilter& filter)
{
    const QString path = sampleFile(folder, table);
    // Tested before the schema, so a table without a sample file succeeds even when the schema
    // does not know it.
    if (path.isEmpty())
        return true;
    SampleTable sample;
    if (!ReadSampleTable(path, sample, error))
        return false;
    const SchemaTable* described = CompanySchema().table(table);
    if (!described)
        return fail(error, QStringLiteral("no table %1 in the company schema").arg(table));
    // All columns are resolved before the first insert, so an unknown column stops the copy with
    // no row written. The list runs parallel to sample.columns, and the cell loop relies on that.
    std::vector<const SchemaColumn*> columns;
    for (const QString& name : sample.columns) {
        const SchemaColumn* column = described->column(name);
        if (!column)
            return fail(error, QStringLiteral("no column %1 in %2").arg(name, described->name));
        columns.push_back(column);
    }
    qsizetype filterColumn = -1;
    if (!filter.column.isEmpty()) {
        // The filter's column must be spelled exactly as in the sample's header, letter case
        // included; only its values are compared without regard to case.
        filterColumn = sample.columns.indexOf(filter.column);
        if (filterColumn < 0)
            return fail(error, QStringLiteral("no column %1 in the sample %2").arg(filter.column, described->name));
    }
    CMakeSQLScript script;
    for (qsizetype row = 0; row < sample.rows.size(); ++row) {
        if (filterColumn >= 0 && !filter.values.contains(sample.rows[row].value(filterColumn), Qt::CaseInsensitive))
            continue;
        // One script serves all rows, so the previous row's fields have to be emptied before new
        // ones are added.
        script.ClearFieldDataTemp();
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c]->kind == SchemaColumnKind::Auto)
                continue;  // the database numbers the rows itself
            bool ok = false;
            const QVariant value = SampleCellValue(sample.rows[row][qsizetype(c)], columns[c]->kind, &ok);
            // The row in the message counts from 1 over all rows of the sample, those the filter
            // passed over included.
            if (!ok)
                return fail(error, QStringLiteral("%1 row %2: %3 does not read as its column's kind")
                                       .arg(described->name)
                                       .arg(row + 1)
                                       .arg(columns[c]->name));
            script.AddFieldValue(columns[c]->name, value);
        }
        if (!script.InsertDB(company, described->name))
            return fail(error,
                        QStringLiteral("%1 row %2: %3").arg(described->name).arg(row + 1).arg(script.lastError()));
    }
    return true;
}

bool TransferSampleData(CZDataSource& company, const QString& folder, const SampleTransferProgress& progress,
                        QString* error)
{
    const QStringList tables = SampleTableNames(folder);
    if (tables.isEmpty())
        return fail(error, QStringLiteral("no sample tables in ") + folder);
    // Covers all tables together: when the fifth table fails, the four already refilled are not
    // committed either.
    CZTransaction transaction(company);
    if (!transaction.StartTransaction())
        return fail(error, company.lastError());
    for (int done = 0; done < tables.size(); ++done) {
        // From here on the schema's spelling of the name is used, both in the SQL and for the
        // progress display, and not the file's.
        const SchemaTable* described = CompanySchema().table(tables[done]);
        if (!described)
            return fail(error, QStringLiteral("no table %1 in the company schema").arg(tables[done]));
        if (progress)
            progress(described->name, done, int(tables.size()));
        if (company.Execute(QStringLiteral("DELETE FROM ") + described->name) < 0)
            return fail(error, company.lastError());
        if (!CopySampleTable(company, folder, described->name, error))
            return false;
    }
    if (!transaction.Commit())
        return fail(error, company.lastError());
    // A last call after the commit, with no table name. For three tables, done runs 0, 1, 2 and
    // ends here at 3 of 3.
    if (progress)
        progress({}, int(tables.size()), int(tables.size()));
    return true;
}

QString SampleTableKind(const QString& table)
{
    // "kxshelf" gives SAMPLE_KIND_WAREHOUSES.
    for (const SampleKind& kind : kSampleKinds)
        if (kind.tables.contains(table, Qt::CaseInsensitive))
            return QString::fromLatin1(kind.key);
    return {};
}

CSampleTransferPlan PlanSampleTransfer(CZDataSource& company, const QString& folder)
{
    // Adds up rows per kind: 4 in KXWarehouse and 6 in KXShelf make 10 for SAMPLE_KIND_WAREHOUSES.
    // A table that cannot be counted adds nothing.
    QHash<QString, qint64> rowsOfKind;
    for (const QString& table : SampleTableNames(folder)) {
        const SchemaTable* described = CompanySchema().table(table);
        CZRowset rows(&company);
        if (described && rows.Open(QStringLiteral("SELECT COUNT(*) FROM ") + described->name) && !rows.IsEOF())
            rowsOfKind[SampleTableKind(table)] += rows.value(0).toLongLong();
    }
    CSampleTransferPlan plan;
    // Walks the kinds and not the hash, whose order is not fixed. Tables of no named kind were
    // summed under an empty key, which no kind has, so they stay out of the plan.
    for (const SampleKind& kind : kSampleKinds) {
        const QString key = QString::fromLatin1(kind.key);
        if (rowsOfKind.value(key) > 0)
            plan.replaced << CSampleKindRows{key, rowsOfKind.value(key)};
    }
    const QString machine = StoredTillMachine();
    plan.resetsTill = TillMachineIsCompanys(company, machine);
    if (!plan.resetsTill)
        plan.keptMachine = machine;
    return plan;
}

bool ResetTillAfterSampleTransfer()
{
    const std::pair<const char*, const char*> values[] = {
        {"CashierCode", ""}, {"WorkStatus", "1"}, {"WorkNo", ""}, {"MachineCode", ""}, {"MachineNo", ""}};
    bool all = true;
    // The write stands before "&& all" so that it runs even after an earlier one failed. The other
    // way round, the first failure would leave the remaining settings unwritten.
    for (const auto& [name, value] : values)
        all = SetRegValue(QString::fromLatin1(kRegSettingsKey), QLatin1String(name), QLatin1String(value)) && all;
    return all;
}
