/*
 * Runs two INSERT ... SELECT statements over TRMPRICELIST in one transaction, choosing rows by
 * RowOrder so that the same till table gives the same result.
 */
#include "bench/support/large_prices.h"

namespace {

bool pricesFailed(CZDataSource& company, QString* error)
{
    if (error)
        *error = company.lastError();
    return false;
}

}  // namespace

bool AddLargePriceLists(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return pricesFailed(company, error);
    // RowOrder 10 is a multiple of both 5 and 10, so it gets the raised price here and the pack
    // band below.
    const QString copied = QStringLiteral(
        "INSERT INTO KXPRICELIST (ItemCode, UnitCode, LineNumber, FromQty, ToQty, SalePrice1, SalePrice2, SalePrice3)"
        " SELECT ItemCode, UnitCode, 1, FromQty, ToQty,"
        " CASE WHEN RowOrder % 5 = 0 THEN SalePrice1 + 1 ELSE SalePrice1 END, SalePrice2, SalePrice3"
        " FROM TRMPRICELIST");
    const QString packs = QStringLiteral(
        "INSERT INTO KXPRICELIST (ItemCode, UnitCode, LineNumber, FromQty, ToQty, SalePrice1, SalePrice2, SalePrice3)"
        " SELECT ItemCode, UnitCode, 2, 12, 99999, SalePrice1 * 0.9, SalePrice2 * 0.9, SalePrice3 * 0.9"
        " FROM TRMPRICELIST WHERE RowOrder % 10 = 0");
    if (company.Execute(copied) < 0 || company.Execute(packs) < 0)
        return pricesFailed(company, error);
    return tx.Commit() || pricesFailed(company, error);
}
