/*
 * Decides whether a sale line can be covered from stock, in a fixed order: convert the quantity to
 * stock units, check the shelf, add up the stock, then compare. The shelf tests come before the
 * sum because they refuse with a message of their own, while a plain shortage only returns false.
 * All reads go to the main data source with bound values. The placeholder helper fills the message
 * texts.
 */
#include "pos/core/stock_check.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"

namespace {

// The first value of the first row as text; empty when the query fails or finds none.
QString firstValue(const QString& sql, const QVariantList& values)
{
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(sql, values) || rows.IsEOF())
        return {};
    return rows.GetFieldValue(1);
}

// The quantity in the item's stock units: one unit of a packing is Rate1 / Rate2 of them.
double inStockUnits(const QString& item, const QString& unit, double quantity)
{
    const CCompanyConfig& company = App().companyConfig;
    // Items with another UnitType are returned as they came, without rounding.
    if (SettingInt(firstValue(QStringLiteral("SELECT UnitType FROM KXItem WHERE Code = ?"), {item})) != 1)
        return quantity;
    double rate1 = 1;
    double rate2 = 1;
    CZRowset packing(&App().MainDataSource);
    if (packing.Open(QStringLiteral("SELECT Rate1, Rate2 FROM KXStkPacking WHERE ItemCode = ? AND UnitCode = ?"),
                     {item, unit}) &&
        !packing.IsEOF()) {
        // The rates are read with the decimals of amounts, while the converted result is rounded
        // to those of quantities.
        rate1 = packing.GetFieldValueDouble(QStringLiteral("Rate1"), company.AmountPoint);
        rate2 = packing.GetFieldValueDouble(QStringLiteral("Rate2"), company.AmountPoint);
    }
    // With Rate1 12 and Rate2 1, 3 packs become 12 / 1 * 3 = 36 stock units. A Rate2 of 0 would
    // divide by zero, so the quantity then stays unconverted; a missing packing row leaves both
    // rates at 1.
    if (rate2 != 0)
        quantity = rate1 / rate2 * quantity;
    return XRound(quantity, company.QtyPoint);
}

}  // namespace

QString FillTextPlaceholders(const QString& format, const QStringList& values)
{
    QString filled;
    qsizetype next = 0;
    for (qsizetype at = 0; at < format.size(); ++at) {
        if (format[at] == u'%' && at + 1 < format.size() && format[at + 1] == u's') {
            // QStringList::value gives an empty string past the end of the list, so surplus
            // placeholders need no test of their own.
            filled += values.value(next++);
            ++at;
        } else {
            filled += format[at];
        }
    }
    return filled;
}

bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf, const QString& unitCode,
                       double quantity)
{
    const CCompanyConfig& company = App().companyConfig;
    const QString item = itemCode.toUpper();
    quantity = inStockUnits(item, unitCode, quantity);

    const bool byShelf = App().posConfig.checkstocklevel == 1;
    if (byShelf && shelf.isEmpty()) {
        ShowMessage(AppText("CHECK_STOCK_NOT_SET_SHELFCODE"));
        return false;
    }
    if (!shelf.isEmpty()) {
        CZRowset count(&App().MainDataSource);
        if (count.Open(QStringLiteral("SELECT COUNT(*) AS countlocation FROM kxitemwarehouse "
                                      "WHERE itemcode = ? AND whcode = ? AND shelfcode = ?"),
                       {item, warehouse, shelf}) &&
            !count.IsEOF() && count.GetFieldValueInt(QStringLiteral("countlocation")) == 0) {
            // The values follow the order of the placeholders in the text: item, warehouse, shelf.
            ShowMessage(FillTextPlaceholders(AppText("NOT_MATCH_WH_AND_SHELF"), {item, warehouse, shelf}));
            return false;
        }
    }

    QString sql = QStringLiteral("SELECT SUM(qty) AS SumQty FROM KXStklocation WHERE ItemCode = ? AND WHCode = ?");
    QVariantList values{item, warehouse};
    if (byShelf) {
        sql += QStringLiteral(" AND shelfcode = ?");
        values << shelf;
    }
    sql += QStringLiteral(" GROUP BY ItemCode, WHCode");
    CZRowset stock(&App().MainDataSource);
    // Because of the GROUP BY, an item without stock rows gives no row at all rather than a NULL
    // sum, and counts as 0 on hand.
    const double onHand = stock.Open(sql, values) && !stock.IsEOF()
                              ? stock.GetFieldValueDouble(QStringLiteral("SumQty"), company.QtyPoint)
                              : 0;

    if (onHand >= quantity)
        return true;
    // With QtyPoint 2 the shortage is rounded to one decimal: 0.04 becomes 0 and passes, 0.06
    // becomes 0.1 and is refused. With QtyPoint 0 there is no decimal to drop, so two are used.
    const double shortfall = XRound(quantity - onHand, company.QtyPoint >= 1 ? company.QtyPoint - 1 : 2);
    return AmountsEqual(shortfall, 0, 2);
}
