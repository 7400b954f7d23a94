/*
 * Sets tax kind, net amount, brand and bill discount on existing bills with two UPDATE statements
 * in one transaction.
 */
#include "bench/support/large_tax.h"

bool AddLargeTaxKinds(CZDataSource& company, QString* error)
{
    // Lines with ExceptTax 0 have the 7 percent tax taken out, so 107 becomes 100.00; kinds 1 and
    // 2 keep the full amount. Brands run from BR0 to BR19.
    const char* const statements[] = {
        "UPDATE KXARInvoiceSub SET ExceptTax = RowOrder % 3,"
        " NetAmount = CASE WHEN RowOrder % 3 = 0 THEN ROUND(Amount * 100 / 107, 2) ELSE Amount END,"
        " BrandCode = 'BR' || CAST(RowOrder % 20 AS TEXT)",
        "UPDATE KXArInvoice SET DiscountAmount = 5 WHERE RowOrder % 4 = 0",
    };
    CZTransaction tx(company);
    if (!tx.StartTransaction()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    for (const char* statement : statements) {
        if (company.Execute(QLatin1String(statement), QVariantList{}) < 0) {
            if (error)
                *error = company.lastError();
            return false;
        }
    }
    if (tx.Commit())
        return true;
    if (error)
        *error = tx.lastError();
    return false;
}
