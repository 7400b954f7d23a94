/*
 * Writes one bill, header first and then its lines, in a transaction that is committed only if
 * each insert adds exactly one row. The lines take their items from the start of the generated
 * range, so line n sells item n. Units are copied from the item table, and quantity and price are
 * the same on every line.
 */
#include "bench/support/large_goodsreturn.h"

#include <QDate>

#include "bench/support/large_company.h"

namespace {

// Three at 10 make 30 per line, so a bill of 5 lines totals 150. The header's total is computed
// from the same constants and stays equal to the sum of its lines.
constexpr double kQty = 3;
constexpr double kPrice = 10;
// The first member that the company generator writes, number 0.
const char* const kMember = "M000000";

}  // namespace

bool AddLargeGoodsReturnBill(CZDataSource& company, const QString& billNo, int lines, QString* error)
{
    // The default first day, whatever first day the company itself was generated with.
    const QDate day = LargeCompanySize().firstDay;
    CZTransaction tx(company);
    bool ok =
        tx.StartTransaction() &&
        company.Execute(QStringLiteral("INSERT INTO KXArInvoice (DocNo, DocDate, ArCode, ArName, ArAddress,"
                                       " TaxRate, TotalAmount, NetDebtAmount, BILLBALANCE, PosStatus,"
                                       " IsCreditnote, IsCancel, ExchangeRate) VALUES (?, ?, ?, ?, ?, 7, ?, ?,"
                                       " ?, 1, 0, 0, 1)"),
                        {billNo, day, QLatin1String(kMember), QStringLiteral("สมาชิก 0"), QStringLiteral("1 Bench Road"),
                         lines * kQty * kPrice, lines * kQty * kPrice, lines * kQty * kPrice}) == 1;
    // The insert selects from KXItem, so an item that does not exist adds no row and fails the
    // comparison with 1; asking for more lines than there are items therefore ends in an abort.
    // CnQty gets the full quantity, as on the generated bills.
    for (int n = 0; ok && n < lines; ++n)
        ok = company.Execute(QStringLiteral("INSERT INTO KXARInvoiceSub (DocNo, DocDate, LineNumber, ArCode, ItemCode,"
                                            " UnitCode, WHCode, ShelfCode, Qty, CnQty, Price, Amount, NetAmount,"
                                            " HomeAmount, PriceStatus, ExceptTax, PosStatus, TransState, IsCancel,"
                                            " IsProcess, PackingRate1, ExchangeRate) SELECT ?, ?, ?, ?, Code,"
                                            " DefSaleUnitCode, 'WH1', 'S01', ?, ?, ?, ?, ?, ?, '0', 0, 1, 0, 0, 1, 1, 1"
                                            " FROM KXItem WHERE Code = ?"),
                             {billNo, day, n, QLatin1String(kMember), kQty, kQty, kPrice, kQty * kPrice, kQty * kPrice,
                              kQty * kPrice, LargeItemCode(n)}) == 1;
    if (!ok) {
        // The message is taken before Abort, which could overwrite it.
        if (error)
            *error = company.lastError();
        tx.Abort();
        return false;
    }
    if (!tx.Commit()) {
        if (error)
            *error = tx.lastError();
        return false;
    }
    return true;
}
