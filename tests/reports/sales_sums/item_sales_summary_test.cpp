// The item-sales summaries without a window, on a few sale lines of an empty company on
// both engines: the statements the nine dialogs build (their ranges, bound values and
// condition lines, and the lines they select), and the rows the walk makes of them.

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "framework/company_app_fixture.h"
#include "reports/recording_row_sink.h"
#include "reports/sales/core/item_sales_summary.h"

namespace {

using Key = ItemSalesSummaryKey;

QString keyItself(const QString& key) { return key; }

RangeContext context(DbEngine engine = DbEngine::SQLite) { return {keyItself, 2, YearBuddhist, engine}; }

// The key columns of one sale line.
struct Keys {
    QVariant ar, type, brand, cashier, depart, group, sale;
};

const Keys kFirst{"C'1", "T1", "B1", "K01", "D1", "G1", "S1"};
const Keys kFirstLower{"c'1", "t1", "b1", "k01", "d1", "g1", "s1"};
const Keys kSecond{"C2", "T2", "B2", "K02", "D2", "G2", "S2"};
const Keys kNull{};
const Keys kEmpty{"", "", "", "", "", "", ""};

class ItemSalesSummaryTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXItem", {{{"Code", "A1"}, {"Name1", "Rice"}},
                          {{"Code", "O'K"}, {"Name1", "Okra"}},
                          {{"Code", "ข001"}, {"Name1", "ข้าว"}}});
        insert("KXAr", {{{"Code", "C'1"}, {"Name1", "Chai"}}, {{"Code", "C2"}, {"Name1", "Dao"}}});
        // Quantities tell which lines a range kept: the live ones add up to 1027.
        line(1, "A1", "PC", 1, 100, 93.46, 5, "2026-12-01", kFirst);
        line(2, "A1", "PC", 5, 50.25, 50.25, 0, "2026-12-02", kFirstLower);
        line(3, "A1", "BOX", 9, 12.35, 11.54, 0, "2026-12-01", kSecond);
        line(4, "ข001", "PC", 1000, 1000, 934.58, 0, "2026-12-01", kSecond);
        line(5, "B2", "PC", 2, 20, 20, 0, "2026-12-01", kNull);
        line(6, "B2", "PC", 3, 30, 30, 0, "2026-12-01", kEmpty);
        line(7, "O'K", "PC", 7, 70, 70, 0, "2026-12-03", kFirst);
        // Lines that never count: cancelled, not live, not from the till.
        line(8, "A1", "PC", 100, 999, 999, 0, "2026-12-01", kFirst, {{"IsCancel", 1}});
        line(9, "A1", "PC", 200, 999, 999, 0, "2026-12-01", kFirst, {{"TransState", 1}});
        line(10, "A1", "PC", 400, 999, 999, 0, "2026-12-01", kFirst, {{"PosStatus", 0}});
    }

    void line(int number, const char* item, const char* unit, double qty, double amount, double net, double discount,
              const char* date, const Keys& keys, const QVariantMap& more = {})
    {
        QVariantMap row{{"DocNo", QString("B%1").arg(number)},
                        {"LineNumber", 1},
                        {"DocDate", QDate::fromString(date, Qt::ISODate)},
                        {"ItemCode", item},
                        {"UnitCode", unit},
                        {"Qty", qty},
                        {"Amount", amount},
                        {"NetAmount", net},
                        {"DiscountAmount", discount},
                        {"ArCode", keys.ar},
                        {"CUSTTYPECODE", keys.type},
                        {"BrandCode", keys.brand},
                        {"CashierCode", keys.cashier},
                        {"DepartCode", keys.depart},
                        {"GroupCode", keys.group},
                        {"SaleCode", keys.sale},
                        {"PosStatus", 1}};
        for (auto it = more.begin(); it != more.end(); ++it)
            row[it.key()] = it.value();
        insert("KXARInvoiceSub", {row});
    }

    // The sum of Sum_Qty over the statement's rows, -1 when it fails.
    double selectedQty(const CReportStatement& statement)
    {
        CZRowset rows(&app.MainDataSource);
        if (!rows.Open(statement.sql, statement.values))
            return -1;
        double qty = 0;
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            qty += rows.GetFieldValue(QStringLiteral("Sum_Qty")).toDouble();
        return qty;
    }

    QStringList walk(Key key)
    {
        const BuiltReportRanges built = BuildReportRanges(
            ItemSalesSummaryRangeQuery(key, App().MainDataSource.engine()), {}, context(App().MainDataSource.engine()));
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values));
        ReportViewFrame frame = ItemSalesSummaryViewFrame(key);
        CNameLookups names(app.MainDataSource);
        CRecordingRowSink sink;
        CGroupedWalk(frame.rows, sink, names, keyItself).Run(rows);
        return sink.rows;
    }
};

// The position of the range over that column in the member's dialog; -1 when it has none.
int rangeOver(const ReportRangeQuery& query, const QString& column)
{
    for (int i = 0; i < query.ranges.size(); ++i)
        if (query.ranges[i].column == column)
            return i;
    return -1;
}

// The columns the member's statement takes its ranges over, in order.
TEST(ItemSalesSummaryRanges, EachDialogTakesItsRangesInItsOwnOrder)
{
    const QMap<Key, QString> orders = {
        {Key::Customer, "DocDate ArCode Qty ItemCode Amount CashierCode"},
        {Key::CustomerType, "DocDate CustTypeCode Qty ItemCode Amount CashierCode"},
        {Key::Brand, "DocDate BrandCode Qty ItemCode Amount CashierCode"},
        {Key::Cashier, "DocDate DepartCode Qty ItemCode Amount CashierCode"},
        {Key::Date, "DocDate DepartCode Qty ItemCode Amount CashierCode"},
        {Key::Department, "DocDate DepartCode Qty ItemCode Amount CashierCode"},
        {Key::ItemGroup, "DocDate GroupCode Qty ItemCode Amount CashierCode"},
        {Key::Item, "DocDate Qty DepartCode ItemCode Amount CashierCode"},
        {Key::Salesperson, "DocDate SaleCode Qty ItemCode Amount DepartCode"},
    };
    ASSERT_EQ(ItemSalesSummaryKeys().size(), orders.size());
    for (Key key : ItemSalesSummaryKeys()) {
        const ReportRangeQuery query = ItemSalesSummaryRangeQuery(key, DbEngine::SQLite);
        QStringList columns;
        for (const ReportRange& range : query.ranges)
            columns << range.column;
        EXPECT_EQ(columns.join(' '), orders.value(key)) << int(key);
        EXPECT_EQ(query.fixedLineKeys,
                  key == Key::Salesperson ? QStringList{} : QStringList{"MSG_WARING_BILLDISCOUNT"});
        // Every range bound, in the order taken, and each with its condition line.
        QList<RangeTexts> texts;
        for (int i = 0; i < query.ranges.size(); ++i)
            texts << RangeTexts{query.ranges[i].kind == RangeKind::Date ? "01/12/2569" : "7", ""};
        const BuiltReportRanges built = BuildReportRanges(query, texts, context());
        qsizetype at = 0;
        for (const QString& column : columns) {
            const qsizetype found = built.statement.sql.indexOf(" " + column + " = ?", at);
            EXPECT_GT(found, at) << int(key) << " " << column.toStdString();
            at = found;
        }
        EXPECT_EQ(built.statement.values.size(), 6);
        EXPECT_EQ(built.lines.size(), 6 + query.fixedLineKeys.size());
        EXPECT_EQ(built.lines.filter(QRegularExpression("^FROM_CASHIER  7$")).size(), columns.contains("CashierCode"));
    }
}

// One table over the nine dialogs: what is typed, what it binds, the line it shows and the
// quantity of the lines it keeps.
TEST_P(ItemSalesSummaryTest, TheDialogsBindWhatIsTypedAndSelectSingleLines)
{
    struct Case {
        const char* what;
        const char* column;  // the range typed in
        RangeTexts typed;
        QVariantList values;
        const char* line;  // "" none
        double qty;
    } const cases[] = {
        {"nothing entered", "DocDate", {}, {}, "", 1027},
        {"a to alone", "DocDate", {"", "01/12/2569"}, {}, "", 1027},
        {"a from alone, a Buddhist-era date",
         "DocDate",
         {"01/12/2569", ""},
         {QDate(2026, 12, 1)},
         "FROM_DATE   01/12/2569 ",
         1015},
        {"two dates",
         "DocDate",
         {"01/12/2569", "02/12/2569"},
         {QDate(2026, 12, 1), QDate(2026, 12, 2)},
         "FROM_DATE   01/12/2569   TO_DATE   02/12/2569",
         1020},
        {"equal from and to", "ItemCode", {"a1", "A1"}, {"a1", "A1"}, "FROM_ITEM   a1   TO_ITEM   A1", 15},
        {"a code with an apostrophe", "ItemCode", {"O'K", ""}, {"O'K"}, "FROM_ITEM   O'K", 7},
        {"a Thai code", "ItemCode", {"ข001", ""}, {"ข001"}, "FROM_ITEM   ข001", 1000},
        {"a quantity with a thousands comma", "Qty", {"1,000", ""}, {1000.0}, "FROM_QTY   1,000", 1000},
        {"a quantity range keeps single lines", "Qty", {"2", "6"}, {2.0, 6.0}, "FROM_QTY   2  TO_QTY   6", 10},
        {"a fractional amount", "Amount", {"12.35", ""}, {12.35}, "FROM_AMOUNT   12.35", 9},
        {"a huge number",
         "Amount",
         {"0", "999,999,999,999.99"},
         {0.0, 999999999999.99},
         "FROM_AMOUNT   0   TO_AMOUNT   999,999,999,999.99",
         1027},
    };
    for (Key key : ItemSalesSummaryKeys()) {
        const ReportRangeQuery query = ItemSalesSummaryRangeQuery(key, App().MainDataSource.engine());
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1, %2").arg(int(key)).arg(c.what).toStdString());
            QList<RangeTexts> texts(query.ranges.size());
            texts[rangeOver(query, c.column)] = c.typed;
            const BuiltReportRanges built = BuildReportRanges(query, texts, context());
            EXPECT_EQ(built.statement.values, c.values);
            QStringList lines;
            if (*c.line != '\0')
                lines << c.line;
            lines += query.fixedLineKeys;
            EXPECT_EQ(built.lines, lines);
            EXPECT_DOUBLE_EQ(selectedQty(built.statement), c.qty);
        }
    }
}

// The rows with their letters folded: a key spelled two ways heads its group with either
// spelling.
QStringList folded(QStringList rows)
{
    for (QString& row : rows)
        row = row.toUpper();
    return rows;
}

// By customer: empty keys (NULL and '') are one group and come first; keys spelled in
// two cases are one group; an item sold in two units gives two rows; the tax is the
// amount less the net amount, empty when they are equal; the lines that are cancelled,
// not live or not from the till never count.
TEST_P(ItemSalesSummaryTest, CustomerRowsPutEmptyKeysFirstAndSumEachItemAndUnit)
{
    EXPECT_EQ(
        folded(walk(Key::Customer)),
        folded({"0 0 400 ||", "1 0 400 ||B2|||PC|5.00||50.00", "1 1 400 |||SUM 1 LIST|||5.00||50.00",
                "0 0 400 |C'1|Chai", "1 0 400 ||A1|Rice|6.54|PC|6.00|5.00|150.25", "1 0 400 ||O'K|Okra||PC|7.00||70.00",
                "1 1 400 |||SUM 2 LIST|6.54||13.00|5.00|220.25", "0 0 400 |C2|Dao",
                "1 0 400 ||A1|Rice|0.81|BOX|9.00||12.35", "1 0 400 ||ข001|ข้าว|65.42|PC|1,000.00||1,000.00",
                "1 1 400 |||SUM 2 LIST|66.23||1,009.00||1,012.35",
                "1 1 400 |||SUM_LIST_PAGE 5 |72.77||1,027.00|5.00|1,282.60",
                "1 1 400 |||SUM_TOTAL 5 LIST|72.77||1,027.00|5.00|1,282.60"}));
}

// By item: no group rows, every row at level 0, and three closing rows: the subtotal over
// all rows, the page summary and the grand total. By date: headers of one cell.
TEST_P(ItemSalesSummaryTest, ItemRowsCloseWithThreeRowsAndDateHeadersShowTheDateAlone)
{
    EXPECT_EQ(walk(Key::Item),
              (QStringList{"0 0 400 ||A1|Rice|0.81|BOX|9.00||12.35", "0 0 400 ||A1|Rice|6.54|PC|6.00|5.00|150.25",
                           "0 0 400 ||B2|||PC|5.00||50.00", "0 0 400 ||O'K|Okra||PC|7.00||70.00",
                           "0 0 400 ||ข001|ข้าว|65.42|PC|1,000.00||1,000.00",
                           "0 1 400 |||SUM 5 LIST|72.77||1,027.00|5.00|1,282.60",
                           "0 1 400 |||SUM_LIST_PAGE 5 |72.77||1,027.00|5.00|1,282.60",
                           "0 1 400 |||SUM_TOTAL 5 LIST|72.77||1,027.00|5.00|1,282.60"}));
    EXPECT_EQ(walk(Key::Date).filter(QRegularExpression("^0 0 ")),
              (QStringList{"0 0 400 |01/12/2569", "0 0 400 |02/12/2569", "0 0 400 |03/12/2569"}));
}

// The bands: the group band of each key (one column for the date, none for the item) and
// the tax column laid out as text in the item-group and cashier reports.
TEST(ItemSalesSummaryBands, EachMemberDeclaresItsGroupBandAndTaxColumn)
{
    const QMap<Key, QString> groupBands = {
        {Key::Customer, "AR_CODE AR_NAME"},
        {Key::CustomerType, "ARTYPE_CODE ARTYPE_NAME"},
        {Key::Brand, "BRAND_CODE BRAND_NAME"},
        {Key::Cashier, "CASHIER_CODE CASHIER_NAME"},
        {Key::Date, "DOCDATE"},
        {Key::Department, "DEPARTCODE DEPART_NAME"},
        {Key::ItemGroup, "GROUPCODE GROUPCODE_NAME"},
        {Key::Item, ""},
        {Key::Salesperson, "SALECODE SALE_NAME"},
    };
    CAppContext app;  // the names of items and customers follow the company's settings
    for (Key key : ItemSalesSummaryKeys()) {
        const ReportViewFrame frame = ItemSalesSummaryViewFrame(key);
        QStringList captions;
        if (frame.bands.size() == 2)
            for (const FrameColumn& column : frame.bands[0].columns)
                captions << column.captionKey;
        EXPECT_EQ(captions.join(' '), groupBands.value(key)) << int(key);
        EXPECT_EQ(frame.rows.groups.size(), key == Key::Item ? 0 : 1);
        const FrameColumn tax = frame.bands.last().columns.value(kSumColTax);
        EXPECT_EQ(tax.captionKey, "TAX_AMOUNT");
        EXPECT_EQ(tax.align, key == Key::ItemGroup || key == Key::Cashier ? 0 : 2) << int(key);
    }
}

INSTANTIATE_ON_ENGINES(ItemSalesSummaryTest);

}  // namespace
