// The gross-profit walk and the ranking rows without a window, on a few sale lines of an
// empty company on both engines: the profit arithmetic, the groups, the item runs, the
// page summaries and the ranking order.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "reports/core/read_columns.h"
#include "reports/profit/core/gross_profit_report.h"
#include "reports/profit/core/gross_profit_walk.h"
#include "reports/profit/core/sales_ranking_report.h"
#include "reports/recording_row_sink.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QStringList kWalkKeys = {
    "SUMDETAIL_WORD", "SUMTOTALDETAIL_WORD", "TRANS_TYPE", "SUM_LIST_PAGE", "NOT_BRAND", "SUM", "SUM_TOTAL",
    "LIST",           "FROM_LIST_TOTAL"};

// The sink of a report whose user layout shows the bill number of each row's line, and
// that can close a page while a row is added.
class LayoutSink : public CRecordingRowSink {
public:
    QMap<int, QString> OwnerRowTexts(const CZRowset& rowset, int) const override
    {
        return {{0, rowset.GetFieldValue(QStringLiteral("DocNo"))}};
    }
    void InsertOwnerTexts(const QMap<int, QString>& texts) override { ownerTexts << texts.value(0); }
    void AddRow(const QString& links, int level, int summary, int weight) override
    {
        if (beforeRow)
            beforeRow(int(rows.size()));
        CRecordingRowSink::AddRow(links, level, summary, weight);
    }
    QStringList ownerTexts;
    std::function<void(int row)> beforeRow;
};

struct Line {
    const char* docNo;
    const char* brand;
    const char* item;
    const char* unit;
    double qty;
    double price;
    double net;
    double cost;
    const char* currency = "";
    double discount = 0;
};

class GrossProfitWalkTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kWalkKeys));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItem",
                                       {{{"Code", "I1"}, {"Name1", "Rice"}}, {{"Code", "I2"}, {"Name1", "Salt"}}}));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItemUnit",
                                       {{{"Code", "U1"}, {"Name", "Bag"}}, {{"Code", "U2"}, {"Name", "Box"}}}));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXItemBrand", {{{"Code", "B1"}, {"Name", "Best"}}}));
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXCurrency", {{{"Code", "USD"}, {"Symbol", "$"}}}));
    }

    void add(const QList<Line>& lines)
    {
        int number = 0;
        for (const Line& l : lines) {
            QString why;
            ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXARInvoiceSub",
                                           {{{"DocNo", l.docNo},
                                             {"LineNumber", ++number},
                                             {"DocDate", QDate(2026, 12, 1)},
                                             {"BrandCode", l.brand},
                                             {"ItemCode", l.item},
                                             {"UnitCode", l.unit},
                                             {"Qty", l.qty},
                                             {"Price", l.price},
                                             {"DiscountAmount", l.discount},
                                             {"Amount", l.net},
                                             {"NetAmount", l.net},
                                             {"SumOfCost", l.cost},
                                             {"CurrencyCode", l.currency},
                                             {"PosStatus", 1}}},
                                           &why))
                << why.toStdString();
        }
    }

    // The member's rows over every kept line.
    // readColumns: the statement as the view runs it without a user's layout.
    QStringList walk(GrossProfitMember member, const GrossProfitSettings& settings = {}, bool readColumns = false)
    {
        const BuiltReportRanges built =
            BuildGrossProfitRanges(member, {}, RangeContext{AppKeyText(), settings.amountPoint, 0, GetParam()});
        const CReportStatement statement =
            readColumns ? WithReadColumns(built.statement, GrossProfitViewFrame(member, settings).readColumns)
                        : built.statement;
        EXPECT_EQ(statement.sql.contains(u'*'), !readColumns) << statement.sql.toStdString();
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(statement.sql, statement.values)) << app.MainDataSource.lastError().toStdString();
        CNameLookups names(app.MainDataSource);
        CGrossProfitWalk walker(member, settings, sink, names, AppKeyText());
        // The engine closes the page while the row is placed: the row's cells wait.
        sink.beforeRow = [&](int row) {
            if (row != pageBreakBeforeRow)
                return;
            pageBreakBeforeRow = -1;
            const QMap<int, QString> cells = sink.TakeCells();
            walker.AddPageSummary();
            sink.RestoreCells(cells);
        };
        walker.Run(rows);
        sink.beforeRow = {};
        return sink.rows;
    }

    // A cell of the first row of the level and summary flag whose text starts so.
    QString cell(int level, int summary, int column, int nth = 0) const
    {
        for (const QString& row : sink.rows) {
            if (!row.startsWith(QStringLiteral("%1 %2 ").arg(level).arg(summary)))
                continue;
            if (nth-- == 0)
                return row.section(u'|', column + 1, column + 1);
        }
        return QStringLiteral("<none>");
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    LayoutSink sink;
    int pageBreakBeforeRow = -1;
};

// A line's profit is its net amount less its cost, its percentage the profit over the net
// amount; every money cell and sum keeps the amount decimals whatever the quantity's.
TEST_P(GrossProfitWalkTest, ProfitArithmetic)
{
    struct Case {
        const char* name;
        double net, cost;
        int qtyPoint, deficit;
        const char *profit, *percent, *totalNet;
    };
    const Case cases[] = {
        {"earned", 200, 150, 2, 1, "50.00", "25.00", "200.00"},
        {"lost, in brackets", 200, 250, 2, 1, "(50.00)", "(25.00)", "200.00"},
        {"lost, with a minus", 200, 250, 2, 0, "-50.00", "-25.00", "200.00"},
        {"given away", 0, 30, 2, 1, "(30.00)", "", ""},
        {"whole quantities keep the satang", 10.25, 5.10, 0, 1, "5.15", "50.24", "10.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(app.MainDataSource.Execute("DELETE FROM KXARInvoiceSub"), 0);
        sink = {};
        app.companyConfig.DeficitStatus = c.deficit;
        add({{"D1", "B1", "I1", "U1", 2, c.net / 2, c.net, c.cost}});
        walk(GrossProfitMember::Brand, {c.qtyPoint, 2, 2, false});
        EXPECT_EQ(cell(1, 0, 12), c.profit);
        EXPECT_EQ(cell(1, 0, 13), c.percent);
        EXPECT_EQ(cell(1, 0, 6), c.qtyPoint == 0 ? "2" : "2.00");  // the quantity's decimals
        EXPECT_EQ(cell(1, 1, 10, 0), c.totalNet);                  // the subtotal
        EXPECT_EQ(cell(1, 1, 12, 2), c.profit);                    // the grand total
        EXPECT_EQ(cell(1, 1, 13, 2), "");                          // totals carry no percentage
    }
}

// With symbols on, the six money cells of a line end in its currency's symbol when they
// are not empty; price, quantity, percentage and totals never do.
TEST_P(GrossProfitWalkTest, CurrencySymbolOnlyOnTheLinesFilledMoneyCells)
{
    add({{"D1", "B1", "I1", "U1", 1, 100, 100, 60, "USD"}, {"D2", "B1", "I1", "U1", 1, 50, 50, 20}});
    walk(GrossProfitMember::Brand, {2, 2, 2, true});
    EXPECT_EQ(sink.rows[1], "1 0 400 |" + sink.rows[1].section(u'|', 1, 1) +
                                "|D1|I1|Rice|Bag|100.00|1.00|100.00$||100.00$|100.00$|60.00$|40.00$|40.00");
    EXPECT_EQ(cell(1, 0, 7, 1), "50.00");  // a line without a currency
    EXPECT_EQ(cell(1, 1, 7), "150.00");
    EXPECT_EQ(sink.links[1], "1,2");  // bill and item number link, though a click opens nothing
}

// Groups break where the key changes (codes without regard to case, as the database
// orders them); an empty key is its own group under the empty-key text; the header, line
// and item rows hand their own line to the user's layout.
TEST_P(GrossProfitWalkTest, GroupsAndTheirTotals)
{
    add({{"D1", "", "I1", "U1", 1, 10, 10, 5},
         {"D2", "B1", "I1", "U1", 1, 20, 20, 5},
         {"D3", "b1", "I2", "U1", 1, 30, 30, 5}});
    const QStringList rows = walk(GrossProfitMember::Brand);
    QStringList heads;
    QStringList totals;
    for (const QString& row : rows) {
        if (row.startsWith("0 0 700"))
            heads << row.section(u'|', 1, 2);
        else if (row.startsWith("1 1 700"))
            totals << row.section(u'|', 4, 4) + "=" + row.section(u'|', 11, 11);
    }
    EXPECT_EQ(heads, (QStringList{"NOT_BRAND|", "B1|Best"}));
    EXPECT_EQ(totals,
              (QStringList{"SUMDETAIL_WORD   1   TRANS_TYPE=10.00", "SUMDETAIL_WORD   2   TRANS_TYPE=50.00",
                           "SUM_LIST_PAGE   3   TRANS_TYPE=60.00", "SUMTOTALDETAIL_WORD   3   TRANS_TYPE=60.00"}));
    EXPECT_EQ(sink.ownerLevels, (QList<int>{0, 1, 0, 1, 1}));
}

// Without a user's layout the statement reads only the columns the walk reads: every
// member's rows are those of the whole lines.
TEST_P(GrossProfitWalkTest, ReadColumnsGiveTheRowsOfTheWholeLines)
{
    add({{"D1", "", "I1", "U1", 1, 10, 10, 5},
         {"D2", "B1", "I1", "U1", 2, 20, 20, 5},
         {"D3", "b1", "I2", "U1", 1, 30, 30, 5}});
    for (GrossProfitMember member : kGrossProfitMembers) {
        sink.rows.clear();
        const QStringList whole = walk(member);
        sink.rows.clear();
        EXPECT_EQ(walk(member, {}, true), whole) << GrossProfitInfoOf(member).reportKey;
        EXPECT_GT(whole.size(), 3);
    }
}

// The item report: one row per run of item, unit and price as written (a price beyond
// the decimals shown starts a run), with the sums of its lines and the user's columns of
// the run's own first line; the grand total counts item rows.
TEST_P(GrossProfitWalkTest, ItemRunsAreOneRowPerItemUnitAndPrice)
{
    add({{"D1", "B1", "I1", "U1", 1, 10, 10, 4},
         {"D2", "B1", "I1", "U1", 2, 10, 20, 8},
         {"D3", "B1", "I1", "U1", 3, 10, 30, 12},
         {"D4", "B1", "I1", "U1", 1, 10.004, 10, 4},
         {"D5", "B1", "I1", "U1", 1, 12, 12, 6},
         {"D6", "B1", "I1", "U2", 1, 12, 12, 0}});
    const QStringList rows = walk(GrossProfitMember::Item);
    EXPECT_EQ(rows.mid(0, 4), (QStringList{"0 0 400 |I1|Rice|Bag|10.00|6.00|60.00||60.00|60.00|24.00|36.00|60.00",
                                           "0 0 400 |I1|Rice|Bag|10.00|1.00|10.00||10.00|10.00|4.00|6.00|60.00",
                                           "0 0 400 |I1|Rice|Bag|12.00|1.00|12.00||12.00|12.00|6.00|6.00|50.00",
                                           "0 0 400 |I1|Rice|Box|12.00|1.00|12.00||12.00|12.00||12.00|100.00"}));
    EXPECT_EQ(sink.ownerTexts, (QStringList{"D1", "D4", "D5", "D6"}));
    EXPECT_EQ(rows.last(), "0 1 700 ||SUMTOTALDETAIL_WORD   4   TRANS_TYPE|||9.00|94.00||94.00|94.00|34.00|60.00|");
    EXPECT_EQ(sink.links[0], "0");
}

// A page the engine closes while a line is added sums the lines above it; the next page
// starts again from 0.
TEST_P(GrossProfitWalkTest, PageSummaryCoversTheLinesAboveIt)
{
    add({{"D1", "B1", "I1", "U1", 1, 1, 1, 0},
         {"D2", "B1", "I1", "U1", 1, 2, 2, 0},
         {"D3", "B1", "I1", "U1", 1, 3, 3, 0},
         {"D4", "B1", "I1", "U1", 1, 4, 4, 0}});
    pageBreakBeforeRow = 4;  // the header and three lines are placed
    const QStringList rows = walk(GrossProfitMember::Brand);
    QStringList pages;
    for (const QString& row : rows)
        if (row.contains("SUM_LIST_PAGE"))
            pages << row.section(u'|', 4, 4) + "=" + row.section(u'|', 8, 8);
    EXPECT_EQ(pages, (QStringList{"SUM_LIST_PAGE   3   TRANS_TYPE=6.00", "SUM_LIST_PAGE   1   TRANS_TYPE=4.00"}));
}

// The ranking statement sums per key, item and unit and ranks by the chosen sum; equal
// sums follow the item and unit codes on both engines; the tax is amount less net.
TEST_P(GrossProfitWalkTest, RankingOrdersEqualSumsByItemAndUnit)
{
    add({{"D1", "B1", "I2", "U1", 1, 50, 50, 0},
         {"D2", "B1", "I1", "U2", 1, 50, 50, 0},
         {"D3", "B1", "I1", "U1", 5, 10, 50, 0},
         {"D4", "B1", "I1", "U1", 1, 10, 10, 0}});
    ASSERT_GE(app.MainDataSource.Execute("UPDATE KXARInvoiceSub SET Amount = NetAmount + 7 WHERE DocNo = 'D1'"), 0);
    for (RankingOption option : {RankingOption::Amount, RankingOption::Quantity}) {
        SCOPED_TRACE(int(option));
        sink = {};
        const BuiltReportRanges built =
            BuildReportRanges(SalesRankingRangeQuery(SalesRankingMember::Brand, option, GetParam()), {},
                              RangeContext{AppKeyText(), 2, 0, GetParam()});
        CZRowset rows(&app.MainDataSource);
        ASSERT_TRUE(rows.Open(built.statement.sql, built.statement.values));
        ReportViewFrame frame = SalesRankingViewFrame(SalesRankingMember::Brand);
        CNameLookups names(app.MainDataSource);
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        const QStringList expected =
            option == RankingOption::Amount
                ? QStringList{"0 0 400 |B1|Best", "1 0 400 ||I1|Rice|Bag|6.00||60.00",
                              "1 0 400 ||I2|Salt|Bag|1.00|7.00|57.00", "1 0 400 ||I1|Rice|Box|1.00||50.00"}
                : QStringList{"0 0 400 |B1|Best", "1 0 400 ||I1|Rice|Bag|6.00||60.00",
                              "1 0 400 ||I1|Rice|Box|1.00||50.00", "1 0 400 ||I2|Salt|Bag|1.00|7.00|57.00"};
        EXPECT_EQ(sink.rows.mid(0, 4), expected);
        EXPECT_EQ(sink.rows[4], "1 1 400 |||SUM 3 LIST||8.00|7.00|167.00");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrossProfitWalkTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace

// The percentage is written without a string where its units show it as FormatAmount
// writes the rounded share: over generated net amounts and costs (small, large, shares
// past a billion per cent), every decimals from 0 to 6, and both ways of showing a loss,
// it reads the same as FormatAmount of XRound.
TEST(GrossProfitPercentText, ReadsAsTheRoundedShareFormatted)
{
    const unsigned seed = 20261218;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    const qint64 magnitudes[] = {10, 1000, 1000000, 10000000000LL};
    CAppContext context;
    for (int deficit : {0, 1}) {
        context.companyConfig.DeficitStatus = deficit;
        for (int decimals = 0; decimals <= 6; ++decimals) {
            for (int i = 0; i < 2000; ++i) {
                const qint64 scale = magnitudes[i % 4];
                const qint64 net = qint64(random() % quint64(2 * scale + 1)) - scale;
                const qint64 cost = qint64(random() % quint64(2 * magnitudes[(i / 4) % 4] + 1)) - magnitudes[(i / 4) % 4];
                const QString expected =
                    net == 0 ? QString()
                             : FormatAmount(XRound(double(net - cost) / double(net) * 100.0, decimals), decimals);
                ASSERT_EQ(GrossProfitPercentText(net, cost, decimals).view().toString(), expected)
                    << "net " << net << " cost " << cost << " decimals " << decimals;
            }
        }
    }
}
