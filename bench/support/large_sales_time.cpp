/*
 * Derives the cashier from the machine number in the bill headers and lines, both in one
 * transaction so that they agree.
 */
#include "bench/support/large_sales_time.h"

namespace {

bool spreadFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

}  // namespace

bool SpreadLargeCompanyCashiers(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return spreadFailed(error, tx.lastError());
    // The till's number follows its one-letter prefix.
    for (const char* table : {"KXArInvoice", "KXARInvoiceSub"}) {
        // SUBSTR counts from 1, so position 2 drops the prefix: L1 becomes K01.
        const QString sql =
            QStringLiteral("UPDATE %1 SET CashierCode = 'K0' || SUBSTR(MachineNo, 2)").arg(QLatin1String(table));
        if (tx.Execute(sql) < 0)
            return spreadFailed(error, tx.lastError());
    }
    return tx.Commit() || spreadFailed(error, tx.lastError());
}
