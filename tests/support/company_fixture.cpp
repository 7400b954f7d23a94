#include "company_fixture.h"

#include "platform/admin/company_schema.h"
#include "platform/admin/row_writer.h"

namespace testdb {

namespace {

bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

}  // namespace

bool makeCompany(CZDataSource& db, QString* why)
{
    return ApplyCompanySchema(db, why);
}

bool insertRows(CZDataSource& db, const QString& table, const QList<QVariantMap>& rows,
                QString* why)
{
    CZTransaction tx(db);
    if (!tx.StartTransaction())
        return fail(why, tx.lastError());
    for (const QVariantMap& row : rows) {
        RowWriter writer(db, table, row.keys());
        if (!writer.write(row.values()))
            return fail(why, writer.error());
    }
    return tx.Commit() || fail(why, tx.lastError());
}

}  // namespace testdb
