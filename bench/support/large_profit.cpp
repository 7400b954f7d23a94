/*
 * Inserts the brands and currencies, then sets cost, brand and currency on the bill lines with a
 * single UPDATE, all in one transaction. Brand and currency follow from RowOrder, so no random
 * draw is involved.
 */
#include "bench/support/large_profit.h"

namespace {

bool failed(CZDataSource& company, QString* error)
{
    if (error)
        *error = company.lastError();
    return false;
}

}  // namespace

bool AddLargeProfitFigures(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return failed(company, error);
    for (int b = 0; b < kLargeProfitBrands; ++b) {
        // Codes run from BR10 to BR49; the UPDATE below adds the same 10, so its codes match
        // these.
        const QString code = QStringLiteral("BR%1").arg(b + 10);
        if (company.Execute(QStringLiteral("INSERT INTO KXItemBrand (Code, Name) VALUES (?, ?)"),
                            {code, QStringLiteral("Brand ") + code}) < 0)
            return failed(company, error);
    }
    if (company.Execute(QStringLiteral("INSERT INTO KXCurrency (Code, Symbol) VALUES (?, ?), (?, ?)"),
                        {QStringLiteral("THB"), QStringLiteral("฿"), QStringLiteral("USD"), QStringLiteral("$")}) < 0)
        return failed(company, error);
    // The space in "% 10" keeps arg() from reading it as a marker. RowOrder 85 gives 85 % 40 + 10,
    // so BR15, in THB.
    const QString figures = QStringLiteral(
                                "UPDATE KXARInvoiceSub SET SumOfCost = ROUND(NetAmount * 0.75, 2),"
                                " BrandCode = 'BR' || CAST(RowOrder % %1 + 10 AS TEXT),"
                                " CurrencyCode = CASE WHEN RowOrder % 10 = 0 THEN 'USD' ELSE 'THB' END")
                                .arg(kLargeProfitBrands);
    if (company.Execute(figures) < 0)
        return failed(company, error);
    return tx.Commit() || failed(company, error);
}
