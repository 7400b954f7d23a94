/*
 * Loads the defaults and packing rates of a list of items in batches, then answers for each bill
 * line from memory. Read joins the items to their packing rows, so one item may come back in
 * several rows: its own fields are kept once, and the rates of each unit go into a second map. Of
 * puts the two together again for one item and unit. Read has to run before Of, which does no
 * database work.
 */
#include "pos/core/sale_line_items.h"

#include <QSet>
#include <QStringList>

#include "platform/db/zoledb.h"
#include "pos/core/pos_bill.h"

namespace {

// Codes compare as the code columns do: without regard to letter case.
QString itemKey(const QString& code) { return code.trimmed().toLower(); }
QString packingKey(const QString& itemCode, const QString& unitCode)
{
    // The line break keeps different pairs apart: without it, item AB in unit C and item A in unit
    // BC would share one key.
    return itemKey(itemCode) + QLatin1Char('\n') + itemKey(unitCode);
}

// A stored packing rate, read as the rate columns are (two decimals); 1 for none above 0.
double storedRate(const CZRowset& row, const char* column)
{
    if (row.isNull(QLatin1String(column)))
        return 1.0;
    const double rate = row.GetFieldValueDouble(QLatin1String(column), 2);
    // NULL, 0 and a negative rate each become 1, so a missing rate leaves a quantity unscaled.
    return rate > 0 ? rate : 1.0;
}

// Codes bound in one statement: well under what either engine accepts.
constexpr qsizetype kCodesPerRead = 200;

}  // namespace

bool CSaleLineItems::Read(CZDataSource& source, const CPosBill& bill)
{
    QStringList codes;
    // Voided lines hand over their codes too; the other overload drops blanks and repeats.
    for (const CPosBillLine& line : bill.lines())
        codes << line.ItemCode;
    return Read(source, codes);
}

bool CSaleLineItems::Read(CZDataSource& source, const QStringList& itemCodes)
{
    QStringList codes;
    QSet<QString> seen;
    for (const QString& code : itemCodes)
        if (!code.trimmed().isEmpty() && !seen.contains(itemKey(code))) {
            // A1 and a1 share a key, so the first spelling met is the one bound.
            seen.insert(itemKey(code));
            codes << code;
        }
    // 450 different codes make three statements, of 200, 200 and 50. An empty list makes none and
    // Read returns true.
    for (qsizetype from = 0; from < codes.size(); from += kCodesPerRead) {
        const QStringList part = codes.mid(from, kCodesPerRead);
        QVariantList values;
        for (const QString& code : part)
            values << code;
        QStringList marks(part.size(), QStringLiteral("?"));
        CZRowset rows(&source);
        // The LEFT JOIN keeps an item that has no packing row; it comes back with PackingUnit
        // NULL. When a later batch fails, the items of earlier ones stay in the maps.
        if (!rows.Open(QStringLiteral("SELECT i.Code, i.CategoryCode, i.GroupCode, i.BrandCode, i.TypeCode,"
                                      " i.FormatCode, i.DefSaleWHCode, i.DefSaleShelf, i.UnitType,"
                                      " p.UnitCode AS PackingUnit, p.Rate1, p.Rate2"
                                      " FROM KXItem i LEFT JOIN KXStkPacking p ON p.ItemCode = i.Code"
                                      " WHERE i.Code IN (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                       values))
            return false;
        // A successful Open already stands on the first row, so fetching before the first pass
        // would lose it.
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
            const QString code = rows.GetFieldValue(QStringLiteral("Code"));
            const QString key = itemKey(code);
            // The further rows of an item differ in their packing columns only. A second Read on
            // the same object also keeps the entries it finds and does not refresh them.
            if (!m_items.contains(key)) {
                SaleLineItem item;
                item.found = true;
                item.category = rows.GetFieldValue(QStringLiteral("CategoryCode"));
                item.group = rows.GetFieldValue(QStringLiteral("GroupCode"));
                item.brand = rows.GetFieldValue(QStringLiteral("BrandCode"));
                item.type = rows.GetFieldValue(QStringLiteral("TypeCode"));
                item.format = rows.GetFieldValue(QStringLiteral("FormatCode"));
                item.warehouse = rows.GetFieldValue(QStringLiteral("DefSaleWHCode"));
                item.shelf = rows.GetFieldValue(QStringLiteral("DefSaleShelf"));
                m_items.insert(key, item);
                m_singleUnit.insert(key, rows.GetFieldValueInt(QStringLiteral("UnitType")) == 0);
            }
            if (!rows.isNull(QStringLiteral("PackingUnit"))) {
                const QString packing = packingKey(code, rows.GetFieldValue(QStringLiteral("PackingUnit")));
                if (!m_packing.contains(packing))
                    m_packing.insert(packing, {storedRate(rows, "Rate1"), storedRate(rows, "Rate2")});
            }
        }
    }
    return true;
}

SaleLineItem CSaleLineItems::Of(const QString& itemCode, const QString& unitCode) const
{
    SaleLineItem item = m_items.value(itemKey(itemCode));
    // An item of a single unit leaves here with both rates 1 and packingMissing false, even if
    // packing rows were read for it.
    if (!item.found || m_singleUnit.value(itemKey(itemCode)))
        return item;
    const auto rates = m_packing.constFind(packingKey(itemCode, unitCode));
    if (rates != m_packing.cend()) {
        item.packingRate1 = rates->first;
        item.packingRate2 = rates->second;
    } else {
        // The rates stay 1; the flag lets a caller tell this from a stored rate of 1.
        item.packingMissing = true;
    }
    return item;
}
