#include "reports/cashier/core/compare_price.h"

#include "reports/cashier/core/compare_price_walk.h"
#include "reports/core/group_key_order.h"

namespace {

// One table's price rows beside the items of the ranges, tagged with the table: the till's
// (0) or the back office's (1); an item without a row of the table comes once with empty
// price columns and no tag. The unit is selected as GroupKeyOrder orders it, because the
// two tables' rows are put together with UNION ALL, which orders by its columns' positions
// only.
QString priceRows(const char* table, int tag, const QString& priceColumn, DbEngine engine)
{
    return QStringLiteral(
               "SELECT KXItem.Code, KXItem.Name1, %1 AS UNITCODE, PRICES.FROMQTY, PRICES.TOQTY, PRICES.%2 AS SALEPRICE,"
               " CASE WHEN PRICES.ITEMCODE IS NULL THEN NULL ELSE %3 END AS PRICETYPE"
               " FROM KXItem LEFT JOIN %4 PRICES ON PRICES.ITEMCODE = KXItem.Code")
        .arg(GroupKeyOrder(QStringLiteral("PRICES.UNITCODE"), engine), priceColumn, QString::number(tag),
             QLatin1String(table));
}

// Item code, unit (the empty ones first), quantities, then the till's row before the back
// office's within a band.
constexpr char kPriceOrder[] = " ORDER BY 1, 3, 4, 5, 7";

ReportRange itemRange(const char* column, const char* fromKey, const char* toKey)
{
    return {RangeKind::Code, QLatin1String(column), QLatin1String(fromKey), QLatin1String(toKey)};
}

}  // namespace

QString SalePriceColumn(int level)
{
    static const char* const kColumns[kComparePriceLevels] = {"SALEPRICE1", "SALEPRICE2", "SALEPRICE3", "SALEPRICE4",
                                                           "SALEPRICE5", "SALEPRICE6", "SALEPRICE7", "SALEPRICE8"};
    return QLatin1String(kColumns[level >= 0 && level < kComparePriceLevels ? level : 0]);
}

QStringList PriceLevelChoices(const ReportKeyText& text)
{
    QStringList choices;
    for (int level = 1; level <= kComparePriceLevels; ++level)
        choices << text(QStringLiteral("COMPARE_PRICE_LEVEL")).arg(level);
    return choices;
}

ReportRangeQuery ComparePriceRangeQuery()
{
    ReportRangeQuery query;
    query.ranges = {
        itemRange("KXItem.BrandCode", "FROM_ITEMBRAND", "TO_ITEMBRAND"),
        itemRange("KXItem.CategoryCode", "FROM_ITEMCATEGORY", "TO_ITEMCATEGORY"),
        itemRange("KXItem.Code", "FROM_ITEMCODE", "TO_ITEMCODE"),
        itemRange("KXItem.FormatCode", "FROM_ITEMFORMAT", "TO_ITEMFORMAT"),
        itemRange("KXItem.GroupCode", "FROM_ITEMGROUP", "TO_ITEMGROUP"),
        itemRange("KXItem.TypeCode", "FROM_ITEMTYPE", "TO_ITEMTYPE"),
    };
    query.join = RangeJoin::ParenthesizedWhere;
    return query;
}

BuiltReportRanges BuildComparePriceQuery(const QList<RangeTexts>& texts, int level, const RangeContext& context)
{
    // Each table is read along its item index beside the items in code order, so the rows
    // come sorted item by item without a sort of the whole result; both halves take the
    // same ranges.
    const BuiltReportRanges items = BuildReportRanges(ComparePriceRangeQuery(), texts, context);
    const QString column = SalePriceColumn(level);
    BuiltReportRanges built = items;
    built.statement.sql = priceRows("KXPRICELIST", 1, column, context.engine) + items.statement.sql +
                          QStringLiteral(" UNION ALL ") + priceRows("TRMPRICELIST", 0, column, context.engine) +
                          items.statement.sql + QLatin1String(kPriceOrder);
    built.statement.values += items.statement.values;
    return built;
}

NameLookup CompareUnitNames() { return {QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name")}; }

ReportViewFrame ComparePriceViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("RepComparePrice");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("47100")};
    frame.bands = {{{{QStringLiteral("COMPARE_ITEM_CODE"), 300}, {QStringLiteral("COMPARE_ITEM_NAME"), 1500}}, 0},
                   {{{QStringLiteral("COMPARE_UNIT"), 500},
                     {QStringLiteral("COMPARE_FROM_QTY"), 400, 2},
                     {QStringLiteral("COMPARE_TO_QTY"), 400, 2},
                     {QStringLiteral("COMPARE_TILL_PRICE"), 400, 2},
                     {QStringLiteral("COMPARE_OFFICE_PRICE"), 400, 2}},
                    40}};
    frame.asksOnFirstShow = true;
    frame.rows.style = ReportStyle::Newer;
    frame.preloadedNames = {CompareUnitNames()};
    frame.makeWalk = [](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int) {
        return std::make_unique<CComparePriceWalk>(sink, names, std::move(text));
    };
    return frame;
}
