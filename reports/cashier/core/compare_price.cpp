#include "reports/cashier/core/compare_price.h"

#include "reports/cashier/core/compare_price_walk.h"
#include "reports/core/group_key_order.h"

namespace {

// The tag of a price row: the till's (0) or the back office's (1).
constexpr char kPriceRows[] =
    "SELECT ITEMCODE, UNITCODE, FROMQTY, TOQTY, %1 AS SALEPRICE, 1 AS PRICETYPE FROM KXPRICELIST"
    " UNION SELECT ITEMCODE, UNITCODE, FROMQTY, TOQTY, %1 AS SALEPRICE, 0 AS PRICETYPE FROM TRMPRICELIST";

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
    ReportRangeQuery query = ComparePriceRangeQuery();
    query.baseSelect = QStringLiteral(
                           "SELECT KXItem.Code, KXItem.Name1, PRICES.UNITCODE, PRICES.FROMQTY, PRICES.TOQTY,"
                           " PRICES.SALEPRICE, PRICES.PRICETYPE FROM KXItem LEFT JOIN (") +
                       QLatin1String(kPriceRows).arg(SalePriceColumn(level)) +
                       QStringLiteral(") PRICES ON PRICES.ITEMCODE = KXItem.Code ");
    query.tail = QStringLiteral(" ORDER BY KXItem.Code, ") + GroupKeyOrder(QStringLiteral("PRICES.UNITCODE")) +
                 QStringLiteral(", PRICES.FROMQTY, PRICES.TOQTY, PRICES.PRICETYPE");
    return BuildReportRanges(query, texts, context);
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
