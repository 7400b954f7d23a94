/*
 * Prices an item by trying up to three sources in turn: its own promotion, a promotion over its
 * group, then the price list. One answer is passed through all the steps, each adding to what the
 * earlier ones left, so their order decides both the price and the order of the discount words.
 * The search stops early only at a promotion with a price above 0. Both public lookups run the
 * same path and differ in the variant, which decides whether the barcode is compared and whether
 * open attribute ranges match.
 */
#include "masters/prices/core/sale_price.h"

#include <QStringList>
#include <QVariantList>
#include <array>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/company_config.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/pos_config.h"
#include "framework/core/settings_values.h"
#include "platform/db/zoledb.h"

namespace {

// Barcode adds the barcode test where the query has one, and drops the clause that lets open
// attribute ranges match.
enum class Variant { Item, Barcode };

// Bounds the accepted levels and sizes the column table in listPrice, so the two must change
// together.
constexpr int kPriceLevels = 8;

// A text to bind: an absent value is compared as the empty text, never as NULL.
QString bound(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The defaults stand for a customer that is not found: no group and the first price level.
struct Customer {
    QString group;
    int level = 1;
};

// The customer's group and price level; the query's level, when it names a column of the
// price list, stands for every customer.
Customer customerOf(const CPriceBook& book, const QString& code, int priceLevel)
{
    Customer customer;
    CZRowset row(&book.Source);
    if (row.Open(QStringLiteral("SELECT GroupCode, PriceLevel FROM KXAr WHERE Code = ?"), {bound(code)}) &&
        !row.IsEOF()) {
        customer.group = row.GetFieldValue(QStringLiteral("GroupCode"));
        customer.level = row.GetFieldValueInt(QStringLiteral("PriceLevel"));
    }
    // A stored level outside 1 to 8 falls back to 1 before the query's level is looked at: a
    // stored 9 becomes 1, and a query level of 3 then makes it 3. The group stays the customer's
    // own either way.
    if (customer.level < 1 || customer.level > kPriceLevels)
        customer.level = 1;
    if (priceLevel >= 1 && priceLevel <= kPriceLevels)
        customer.level = priceLevel;
    return customer;
}

// The promotion's word goes before what the word already holds.
void joinWord(QString* word, const QString& promotionWord)
{
    *word = word->isEmpty() ? promotionWord : promotionWord + QLatin1Char(',') + *word;
}

// Takes the first row of a promotion query, if any.
bool takePromotion(const CPriceBook& book, const QString& sql, const QVariantList& values, CSalePrice* answer)
{
    CZRowset row(&book.Source);
    // Without a row the answer is left untouched, so the next source starts from what was there.
    if (!row.Open(sql, values) || row.IsEOF())
        return false;
    answer->Price = row.GetFieldValueDouble(QStringLiteral("SalePrice"), book.Company.PricePoint);
    joinWord(&answer->DiscountWord, row.GetFieldValue(QStringLiteral("DiscountWord")));
    // Stays 1 even when the row has no price and the price later comes from the list.
    answer->Promotion = 1;
    return true;
}

// A promotion row applies to the customers of its group range, or to all when the range
// is open.
const QString kCustomerGroupRange = QStringLiteral(
    " AND (? >= FromARGroup AND ? <= ToARGroup OR COALESCE(FromARGroup, '') = ''"
    " OR COALESCE(ToARGroup, '') = '')");

// Takes the first row by RowOrder whose unit, quantity, date and customer group ranges all fit;
// both ends of each range are included.
void promotionPrice(const CPriceBook& book, const CSalePriceQuery& query, Variant variant, const Customer& customer,
                    CSalePrice* answer)
{
    const bool byBarcode = variant == Variant::Barcode && !query.BarCode.isEmpty();
    QString sql = QStringLiteral("SELECT DiscountWord, SalePrice FROM TRMPromoPrice WHERE ItemCode = ?");
    QVariantList values{bound(query.ItemCode)};
    if (byBarcode) {
        sql += QStringLiteral(" AND BarCode = ?");
        values << query.BarCode;
    }
    sql += QStringLiteral(" AND UnitCode = ? AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate") +
           kCustomerGroupRange + QStringLiteral(" ORDER BY RowOrder LIMIT 1");
    // The placeholders are positional, so quantity, date and group are each bound twice, in the
    // order the conditions name them.
    values << bound(query.UnitCode) << query.Quantity << query.Quantity << query.WorkDate << query.WorkDate
           << bound(customer.group) << bound(customer.group);
    takePromotion(book, sql, values, answer);
}

// Ties a field of the query to the two columns of TRMPromoGroup that bound it.
struct AttributeRange {
    QString CSalePriceQuery::*code;
    const char* from;
    const char* to;
};

constexpr std::array<AttributeRange, 4> kAttributeRanges{{
    {&CSalePriceQuery::TypeCode, "FromItemType", "ToItemType"},
    {&CSalePriceQuery::ColorCode, "FromColor", "ToColor"},
    {&CSalePriceQuery::CategoryCode, "FromCategory", "ToCategory"},
    {&CSalePriceQuery::BrandCode, "FromBrand", "ToBrand"},
}};

// Builds the statement and its value list side by side; a condition added to one needs its values
// added to the other at the same point.
void promotionGroup(const CPriceBook& book, const CSalePriceQuery& query, Variant variant, const Customer& customer,
                    CSalePrice* answer)
{
    QString sql =
        QStringLiteral(
            "SELECT DiscountWord, SalePrice FROM TRMPromoGroup WHERE ? >= StartItemGroup AND ? <= StopItemGroup"
            " AND ? >= FromQty AND ? <= ToQty AND ? >= FromDate AND ? <= ToDate") +
        kCustomerGroupRange;
    QVariantList values{bound(query.GroupCode), bound(query.GroupCode), query.Quantity,        query.Quantity,
                        query.WorkDate,         query.WorkDate,         bound(customer.group), bound(customer.group)};
    // Each attribute the item has narrows the promotion to the ranges holding it.
    for (const AttributeRange& range : kAttributeRanges) {
        const QString& code = query.*range.code;
        // An attribute the item lacks adds no condition, so a promotion limited to certain brands
        // still matches an item without a brand.
        if (code.isEmpty())
            continue;
        const QString from = QLatin1String(range.from), to = QLatin1String(range.to);
        // The equality tests let a code equal to one end match even when the other end is NULL,
        // where BETWEEN alone would not be true.
        sql += QStringLiteral(" AND (%1 = ? OR %2 = ? OR ? BETWEEN %1 AND %2").arg(from, to);
        if (variant == Variant::Item)
            sql += QStringLiteral(" OR COALESCE(%1, '') = '' OR COALESCE(%2, '') = ''").arg(from, to);
        sql += QLatin1Char(')');
        // One value for each of the three placeholders above; the open-range clause has none, so
        // the count is the same for both variants.
        values << code << code << code;
    }
    sql += QStringLiteral(" ORDER BY RowOrder LIMIT 1");
    takePromotion(book, sql, values, answer);
}

void listPrice(const CPriceBook& book, const CSalePriceQuery& query, Variant variant, const Customer& customer,
               CSalePrice* answer)
{
    static const std::array<QString, kPriceLevels> columns{QStringLiteral("SalePrice1"), QStringLiteral("SalePrice2"),
                                                           QStringLiteral("SalePrice3"), QStringLiteral("SalePrice4"),
                                                           QStringLiteral("SalePrice5"), QStringLiteral("SalePrice6"),
                                                           QStringLiteral("SalePrice7"), QStringLiteral("SalePrice8")};
    // customerOf keeps the level within 1 to 8, which keeps this index in range. The column name
    // is put into the statement as text because a placeholder cannot stand for a column.
    const QString& column = columns[size_t(customer.level - 1)];
    QString sql = QStringLiteral("SELECT %1, FromQty FROM TRMPriceList WHERE ItemCode = ?").arg(column);
    QVariantList values{bound(query.ItemCode)};
    if (variant == Variant::Barcode && !query.BarCode.isEmpty()) {
        sql += QStringLiteral(" AND BarCode = ?");
        values << query.BarCode;
    }
    // The tier holding the quantity (the first stored); for a quantity between two tiers or
    // past the last, the tier below it (the nearest end below): the price of the quantity
    // already reached holds until the next tier begins. A quantity below every tier has none.
    sql += QStringLiteral(
        " AND UnitCode = ? AND FromQty IS NOT NULL AND ToQty IS NOT NULL"
        " ORDER BY CASE WHEN ? >= FromQty AND ? <= ToQty THEN 0 WHEN ? > ToQty THEN 1 ELSE 2 END,"
        " CASE WHEN ? > ToQty THEN ToQty ELSE 0 END DESC, RowOrder LIMIT 1");
    // With tiers 1 to 5 and 10 to 20, quantity 7 ranks the first tier 1 and the second 2, so the
    // first is taken. Quantity 25 ranks both 1, and the higher end, 20, wins. Quantity 0.5 ranks
    // both 2, and RowOrder decides.
    values << bound(query.UnitCode) << query.Quantity << query.Quantity << query.Quantity << query.Quantity;
    CZRowset row(&book.Source);
    // No row means no usable tier for the unit, so BelowEveryTier stays false and the price is
    // left as it was.
    if (!row.Open(sql, values) || row.IsEOF())
        return;
    // Tells a tier that was reached from one that only came first because every tier begins above
    // the quantity, as with 0.5 in the example.
    if (query.Quantity >= row.GetFieldValueDouble(QStringLiteral("FromQty"), 6))
        answer->Price = row.GetFieldValueDouble(column, book.Company.PricePoint);
    else
        answer->BelowEveryTier = true;
}

CSalePrice lookup(const CPriceBook& book, const CSalePriceQuery& query, Variant variant, const MemberCheck& checkMember)
{
    CSalePrice answer;
    const CPosConfig& pos = book.Pos;
    // The tests run from cheapest to dearest: the item is read only in member mode 1, and the
    // member check is called only for an item marked for it and when the caller passed one. The
    // member word goes in first so that promotion words are put before it.
    if (pos.MemberMode == 1 &&
        SettingInt(GetFieldByKey(book.Source, QStringLiteral("KXItem"), QStringLiteral("Code"),
                                 QStringLiteral("PROMOMEMBER"), query.ItemCode)) == 1 &&
        checkMember && checkMember())
        answer.DiscountWord = pos.MEMBERDISC;

    const Customer customer = customerOf(book, query.CustomerCode, query.PriLev);
    // A promotion without a price keeps its word but does not end the search. With member word M,
    // an item promotion A at price 0 and a group promotion B at 50, the answer is 50 with the
    // words B,A,M, and the price list is not read.
    const auto settled = [&answer] { return answer.Promotion == 1 && answer.Price > 0; };
    promotionPrice(book, query, variant, customer, &answer);
    if (!settled())
        promotionGroup(book, query, variant, customer, &answer);
    if (!settled())
        listPrice(book, query, variant, customer, &answer);
    return answer;
}

}  // namespace

// The book holds references to the application's own objects, not copies, so it must not outlive
// them.
CPriceBook AppPriceBook()
{
    CAppContext& app = App();
    return {app.MainDataSource, app.companyConfig, app.posConfig};
}

CSalePrice LookupSalePrice(const CPriceBook& book, const CSalePriceQuery& query, const MemberCheck& checkMember)
{
    return lookup(book, query, Variant::Item, checkMember);
}

// With an empty barcode the barcode tests fall away, but the stricter matching of open attribute
// ranges remains.
CSalePrice LookupSalePriceByBarcode(const CPriceBook& book, const CSalePriceQuery& query,
                                    const MemberCheck& checkMember)
{
    return lookup(book, query, Variant::Barcode, checkMember);
}

double LeastListPrice(CZDataSource& source, const QString& itemCode, const QString& unitCode)
{
    CZRowset least(&source);
    // Prices of 0 are left out so that they cannot become the least: of 0, 12 and 9 the answer is
    // 9. MIN gives one row even when nothing matches, so the end-of-rows test does not cover that
    // case.
    if (!least.Open(QStringLiteral("SELECT MIN(SalePrice1) AS Least FROM TRMPriceList"
                                   " WHERE ItemCode = ? AND UnitCode = ? AND SalePrice1 > 0"),
                    {bound(itemCode), bound(unitCode)}) ||
        least.IsEOF())
        return 0;
    return least.GetFieldValueDouble(QStringLiteral("Least"), source.decimals());
}
