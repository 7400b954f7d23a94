// The sale lines with their bill time without a window: each member's statement and
// condition lines from its ranges, and the walk of its lines (the item's name, the tax
// of the amount less the net amount, the sums) on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "../recording_row_sink.h"
#include "framework/company_app_fixture.h"
#include "framework/core/app_context.h"
#include "reports/core/group_key_order.h"
#include "reports/sales/core/bill_time_reports.h"

namespace {

// The lookup hands each key back as its own text, so expected condition lines read as keys, such
// as FROM_DATE, and need no language texts. With YearBuddhist a typed year is 543 ahead of the
// stored one: 01/12/2569 binds as 2026-12-01.
RangeContext billTimeContext(DbEngine engine = DbEngine::SQLite)
{
    return {[](const QString& key) { return key; }, 2, YearBuddhist, engine};
}

TEST(BillTimeRanges, EachMemberBuildsItsRangesInOneOrder)
{
    // One member with its entered texts and what they should build. The texts are matched to
    // ranges by position, so a range left empty in front of a filled one still needs its {} to
    // hold the place, as the date does in the item-group case.
    struct Case {
        const char* name;
        BillTimeKey key;
        QList<RangeTexts> texts;  // in the order of BillTimeRange
        const char* conditions;   // between the base SELECT and ORDER BY
        QVariantList values;
        QStringList lines;
        const char* orderKey;  // ordered first, empty keys as one
        const char* order;     // after the key
    };
    // A from value alone gives an equality, both ends give a BETWEEN, and a to value alone gives
    // neither a condition nor a line. An empty list of texts counts as nothing entered in each
    // range.
    const Case cases[] = {
        {"nothing", BillTimeKey::Ar, {}, "", {}, {}, "ArCode", ",DocNo,DocDate,ItemCode"},
        {"a to value alone",
         BillTimeKey::Brand,
         {{"", "31/12/2569"}, {"", "I9"}},
         "",
         {},
         {},
         "BrandCode",
         ",DocNo,DocDate,ItemCode"},
        {"dates to STOPDATE",
         BillTimeKey::Cashier,
         {{"01/12/2569", "31/12/2569"}},
         " AND  DocDate BETWEEN ? AND ? ",
         {QDate(2026, 12, 1), QDate(2026, 12, 31)},
         {"FROM_DATE   01/12/2569   STOPDATE   31/12/2569"},
         "CashierCode",
         ",DocNo,DocDate,ItemCode"},
        {"one date",
         BillTimeKey::Depeart,
         {{"01/12/2569", ""}},
         " AND  DocDate = ? ",
         {QDate(2026, 12, 1)},
         {"FROM_DATE   01/12/2569"},
         "DepartCode",
         ",DocNo,DocDate,ItemCode"},
        // The item-group form shows its rows in another order; the lines keep the ranges'.
        {"codes in range order",
         BillTimeKey::Group,
         {{}, {"A'1", ""}, {"S1", "S2"}, {"ก01", ""}, {"D1", ""}, {"K01", "K02"}},
         " AND  ItemCode = ?  AND  SaleCode BETWEEN ? AND ?  AND  GroupCode = ?  AND  DepartCode = ? "
         " AND  CashierCode BETWEEN ? AND ? ",
         {"A'1", "S1", "S2", "ก01", "D1", "K01", "K02"},
         {"FROM_ITEM   A'1", "FROM_SALE_CODE   S1   TO_SALE_CODE   S2", "GROUP_FROM_ITEM   ก01",
          "FROM_DEPART_CODE   D1", "FROMCASHIER   K01   TOCASHIER   K02"},
         "GroupCode",
         ",DocNo,DocDate,ItemCode"},
        {"the item report orders by three columns", BillTimeKey::Item, {}, "", {}, {}, "ItemCode", ",DocNo,DocDate"},
        {"salesperson", BillTimeKey::Sale, {}, "", {}, {}, "SaleCode", ",DocNo,DocDate,ItemCode"},
    };
    // The conditions that hold for each member before a range is added. The text ends in a space
    // and the expected conditions start with one, because the whole statement is compared
    // character by character.
    const QString base = "SELECT * FROM KXARInvoiceSub WHERE TransState = 0 AND IsCancel = 0 AND POSStatus > 0 ";
    for (const Case& c : cases) {
        const BuiltReportRanges built =
            BuildReportRanges(BillTimeRangeQuery(c.key, DbEngine::SQLite), c.texts, billTimeContext());
        // GroupKeyOrder supplies the first ordering term for the engine, so the expected text
        // follows that function and the case names just the key column and the columns after it.
        EXPECT_EQ(built.statement.sql,
                  base + c.conditions + " ORDER BY " + GroupKeyOrder(c.orderKey, DbEngine::SQLite) + c.order)
            << c.name;
        // The bound values must stand in the order of the question marks, dates as QDate and codes
        // as text. The code A'1 is found here and not in the SQL, so its quote cannot end a
        // literal.
        EXPECT_EQ(built.statement.values, c.values) << c.name;
        EXPECT_EQ(built.lines, c.lines) << c.name;
    }
}

// Checks the fixed facts of the members' view and dialog frames, which the walk and the screens
// index into by band and column number.
TEST(BillTimeMembers, KeysCaptionsAndLayoutsFollowTheMemberTable)
{
    const CAppContext app;  // the item's name column by the company's settings
    const ReportViewFrame ar = BillTimeViewFrame(BillTimeKey::Ar);
    const ReportViewFrame brand = BillTimeViewFrame(BillTimeKey::Brand);
    const ReportViewFrame group = BillTimeViewFrame(BillTimeKey::Group);
    // Three members share one report key, so a layout saved under it belongs to them all. What
    // keeps it off the brand report is the loadsUserLayout flag checked below, not the key.
    EXPECT_EQ(ar.reportKey, "REPORTTIME_BYBRAND");
    EXPECT_EQ(group.reportKey, "REPORTTIME_BYBRAND");
    EXPECT_EQ(brand.reportKey, "REPORTTIME_BYBRAND");
    EXPECT_TRUE(ar.loadsUserLayout);
    EXPECT_FALSE(brand.loadsUserLayout);  // always the program's layout
    EXPECT_EQ(BillTimeViewFrame(BillTimeKey::Cashier).userDefineTable, "KXARInvoiceSub");
    EXPECT_EQ(BillTimeViewFrame(BillTimeKey::Cashier).bands[0].columns[0].width, 350);
    // The item report has two columns fewer than the others, 9 against 11, because the item's code
    // and name stand in its group head. Column positions after the document number therefore
    // differ between the two shapes.
    EXPECT_EQ(BillTimeViewFrame(BillTimeKey::Item).bands[1].columns.size(), 9);
    EXPECT_EQ(ar.bands[1].columns.size(), 11);
    EXPECT_EQ(ar.bands[1].indent, 20);
    EXPECT_EQ(ar.bands[1].columns[kBillTimeColTax].align, 0);  // the tax is a text column
    EXPECT_EQ(ar.bands[1].columns[kBillTimeColAmount].align, 2);
    EXPECT_EQ(BillTimeDialogFrame(BillTimeKey::Group, DbEngine::SQLite).pictureFile, "POSRepTRMTimeByBrand.jpg");
    EXPECT_EQ(BillTimeDialogFrame(BillTimeKey::Item, DbEngine::SQLite).title.itemId, "41510");
    EXPECT_EQ(BillTimeDialogFrame(BillTimeKey::Item, DbEngine::SQLite).title.groupId, "41500");
}

// Runs a member's real statement and grouped walk on a company database, once for each engine, and
// hands back the report rows as texts.
class BillTimeWalkTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone.
        // Without this check the inserts below would go on with no company to write to.
        if (IsSkipped() || HasFatalFailure())
            return;
        app.MainDataSource.SetYearType(YearBuddhist);
        app.companyConfig.AmountPoint = 2;
        // The names the walk looks up: items for the name beside the code, and KXSale for the
        // cashier's name in the group head, K01 giving Ann.
        insert("KXItem", {{{"Code", "I1"}, {"Name1", "Rice"}}, {{"Code", "I2"}, {"Name1", "Salt"}}});
        insert("KXSale", {{{"Code", "K01"}, {"Name", "Ann"}}});
    }

    // Adds one sale line of 1 December 2026. IsCancel 0 and PosStatus 1 meet the base conditions,
    // so transState alone decides whether the report takes the line. The bill time keeps its
    // trailing space, which the expected rows show too.
    void line(const char* docNo, const char* item, double qty, double price, double amount, double net,
              const char* cashier = "K01", int transState = 0)
    {
        insert("KXARInvoiceSub", {{{"DocNo", docNo},
                                   {"DocDate", "2026-12-01"},
                                   {"BillTime", "09:00:30 "},
                                   {"ItemCode", item},
                                   {"UnitCode", "EA"},
                                   {"Qty", qty},
                                   {"Price", price},
                                   {"Amount", amount},
                                   {"NetAmount", net},
                                   {"MachineNo", "T1"},
                                   {"CashierCode", cashier},
                                   {"TransState", transState},
                                   {"IsCancel", 0},
                                   {"PosStatus", 1}}});
    }

    // Builds the member's statement with no ranges, so every kept line is read, and walks it into
    // a recording sink.
    QStringList walk(BillTimeKey key)
    {
        const BuiltReportRanges built = BuildReportRanges(BillTimeRangeQuery(key, App().MainDataSource.engine()), {},
                                                          billTimeContext(App().MainDataSource.engine()));
        CZRowset rows(&app.MainDataSource);
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_TRUE(rows.OpenForward(built.statement.sql, built.statement.values));
        ReportViewFrame frame = BillTimeViewFrame(key);
        frame.rows.decimals = 2;
        CRecordingRowSink sink;
        CNameLookups names(app.MainDataSource);
        CGroupedWalk(frame.rows, sink, names, [](const QString& k) { return k; }).Run(rows);
        return sink.rows;
    }
};

// The tax is the amount less its net amount, empty on an exempt line; quantity and price
// show with the amount decimals and are never summed; the item's name beside its code.
TEST_P(BillTimeWalkTest, LinesShowTheirTimeTaxAndItemName)
{
    // Amount 107 less net 100 gives the tax 7.00. The next line has equal amounts, so its tax cell
    // stays empty instead of showing 0.00.
    line("B1", "I1", 1.5, 10.5, 107, 100);
    line("B2", "I2", 2, 5, 10, 10);
    line("B3", "I1", 1, 1, 99, 99, "K01", 1);  // not a sale line
    // Each text starts with the row's level and its summary mark: 0 0 a group head, 1 0 a line, 1
    // 1 a total. The totals count two lines and add 107 and 10 to 117.00. With one cashier on one
    // page, the group, page and grand totals agree.
    EXPECT_EQ(walk(BillTimeKey::Cashier),
              (QStringList{"0 0 400 |K01|Ann", "1 0 400 |01/12/2569|09:00:30 |B1|I1|Rice|T1|7.00|EA|1.50|10.50|107.00",
                           "1 0 400 |01/12/2569|09:00:30 |B2|I2|Salt|T1||EA|2.00|5.00|10.00",
                           "1 1 400 |||SUM 2 LIST||||7.00||||117.00", "1 1 400 |||SUM_LIST_PAGE 2 ||||7.00||||117.00",
                           "1 1 400 |||SUM_TOTAL 2 LIST||||7.00||||117.00"}));
    // The item report leaves the item out of its lines.
    const QStringList items = walk(BillTimeKey::Item);
    // Stops the test before the rows below are indexed, should the walk give fewer.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0], "0 0 400 |I1|Rice");
    EXPECT_EQ(items[1], "1 0 400 |01/12/2569|09:00:30 |B1|T1|7.00|EA|1.50|10.50|107.00");
}

INSTANTIATE_ON_ENGINES(BillTimeWalkTest);

}  // namespace
