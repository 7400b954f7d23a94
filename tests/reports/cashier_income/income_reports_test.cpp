// The cash handed in reports without a window: the statements their ranges build, the
// walk of the hand-ins under each key (newer style), and where their clicks lead, on a few
// hand-ins of an empty company on both engines.

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "../recording_row_sink.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/income_reports.h"
#include "reports/core/group_key_order.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

// Each key is loaded as its own text, so the expected rows and range lines show keys instead of
// translated words. The %1 takes the group's row count, as in "GROUP_ROW_COUNT 2 rows".
const QStringList kIncomeKeys = {"GROUP_TOTAL",    "GROUP_ROW_COUNT %1 rows",
                                 "FROM_DATE",      "TODATE",
                                 "FROM_CASHIERNO", "TO_CASHIERNO",
                                 "FROM_DEPT",      "TO_DEPT",
                                 "START_NO",       "STOP_NO",
                                 "FROM_SHIFTNO",   "TO_SHIFTNO"};

// Each test gets its own company, application context and recording sink. The tests add hand-ins,
// then either compare the built statements or walk the rows into the sink and compare what it
// recorded.
class IncomeReportsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        // Comes first because the inserts below need the open company; where none can be made, the
        // test is skipped.
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kIncomeKeys));
        app.companyConfig.AmountPoint = 2;
        // Dates are typed and shown in Buddhist years, 543 ahead of the stored ones: 2026-12-01
        // appears as 01/12/2569.
        app.MainDataSource.SetYearType(YearBuddhist);
        // These names fill the second cell of the cashier group headers, as in "K01|Anong".
        insert("KXSale", {{{"Code", "K01"}, {"Name", "Anong"}}, {{"Code", "K02"}, {"Name", "Boon"}}});
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        // The assertion ends only this helper, not the calling test, so the database's reason is
        // put into the message.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // A hand-in; a null cashier when cashier is null.
    void addIncome(const char* docNo, const char* date, const QVariant& cashier, double cash, double credit = 0,
                   double coupon = 0, const char* workNo = "W1")
    {
        // Shift, department and remark are the same for every hand-in, so by shift all of them
        // fall into the one group S1. A credit or coupon left at zero shows as an empty cell, not
        // as 0.00.
        insert("TRMCashierInc", {{{"DocNo", docNo},
                                  {"DocDate", date},
                                  {"CashierCode", cashier},
                                  {"ShiftCode", "S1"},
                                  {"DeptCode", "D1"},
                                  {"WorkNo", workNo},
                                  {"CashAmount", cash},
                                  {"CreditAmount", credit},
                                  {"CouponAmount", coupon},
                                  {"MyDescription", "ok"}}});
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    // Runs the whole path without entered ranges: build the statement, read it forward, and let
    // the grouped walk write into the sink. The sink is not emptied here, so a second call in one
    // test would add to the first one's rows.
    QStringList walk(IncomeKey key, int stopAfter = -1)
    {
        const BuiltReportRanges built =
            BuildReportRanges(IncomeRangeQuery(key, App().MainDataSource.engine()), {}, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(built.statement.sql, built.statement.values));
        ReportViewFrame frame = IncomeViewFrame(key);
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        // Must be set before the walk runs; the default of -1 lets it go through to the end.
        sink.stopAfterSteps = stopAfter;
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        return sink.rows;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

TEST_P(IncomeReportsTest, RangesOpenWithWhereThenAndInTheStatementsOrder)
{
    struct Case {
        const char* name;
        QList<RangeTexts> texts;  // by IncomeRange
        const char* conditions;
        QVariantList values;
        QStringList lines;
    };
    // A range counts only when its from side is filled: from alone gives an equality, both sides
    // give BETWEEN, and to alone gives neither condition nor printed line. The first condition
    // present opens the WHERE, whichever range it belongs to. Values are bound in the order of
    // their placeholders, so the apostrophe in IN'1 never enters the SQL.
    const Case cases[] = {
        {"nothing entered", {}, "", {}, {}},
        {"to alone", {{"", "31/12/2569"}, {"", "K9"}, {"", "D9"}, {"", "IN9"}, {"", "S9"}}, "", {}, {}},
        {"one date", {{"01/12/2569", ""}}, " WHERE (DocDate = ?) ", {QDate(2026, 12, 1)}, {"FROM_DATE   01/12/2569"}},
        {"a code first opens the WHERE",
         {{}, {}, {}, {"IN'1", "IN9"}},
         " WHERE (DocNo BETWEEN ? AND ?) ",
         {"IN'1", "IN9"},
         {"START_NO   IN'1   STOP_NO   IN9"}},
        {"date, cashier, department, number, shift",
         {{"01/12/2569", "31/12/2569"}, {"แคชเชียร์", ""}, {"ก'1", "ฮ9"}, {"IN1", ""}, {"S1", "S2"}},
         " WHERE (DocDate BETWEEN ? AND ?)  AND (CashierCode = ?)  AND (DeptCode BETWEEN ? AND ?)  AND (DocNo = ?) "
         " AND (ShiftCode BETWEEN ? AND ?) ",
         {QDate(2026, 12, 1), QDate(2026, 12, 31), "แคชเชียร์", "ก'1", "ฮ9", "IN1", "S1", "S2"},
         {"FROM_DATE   01/12/2569   TODATE   31/12/2569", "FROM_CASHIERNO   แคชเชียร์", "FROM_DEPT   ก'1   TO_DEPT   ฮ9",
          "START_NO   IN1", "FROM_SHIFTNO   S1   TO_SHIFTNO   S2"}},
    };
    // The group key leads the order, since the walk needs a group's rows together, and its
    // expression depends on the engine. Shift and department sort by cashier next, before date and
    // number.
    const QMap<IncomeKey, QString> orders = {
        {IncomeKey::Cashier, " ORDER BY " + GroupKeyOrder("CashierCode", GetParam()) + ", DocDate, DocNo"},
        {IncomeKey::Shift, " ORDER BY " + GroupKeyOrder("ShiftCode", GetParam()) + ", CashierCode, DocDate, DocNo"},
        {IncomeKey::Department,
         " ORDER BY " + GroupKeyOrder("DeptCode", GetParam()) + ", CashierCode, DocDate, DocNo"}};
    // Every report is checked with every case. A report without an entry in the map above would
    // get an empty order and fail the comparison.
    for (const IncomeReport& report : IncomeReports()) {
        for (const Case& c : cases) {
            const BuiltReportRanges built =
                BuildReportRanges(IncomeRangeQuery(report.key, App().MainDataSource.engine()), c.texts, context());
            EXPECT_EQ(built.statement.sql,
                      QString("SELECT * FROM TRMCashierInc ") + c.conditions + orders.value(report.key))
                << c.name;
            EXPECT_EQ(built.statement.values, c.values) << c.name;
            EXPECT_EQ(built.lines, c.lines) << c.name;
            CZRowset rows(&app.MainDataSource);
            // The table is empty here, so this checks only that the engine accepts the statement
            // with its bound values.
            EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << c.name;
        }
    }
    // 32 December does not exist, so the date range must be reported.
    const std::optional<RangeEditRef> unreadable = FindUnreadableDate(
        IncomeRangeQuery(IncomeKey::Shift, App().MainDataSource.engine()), {{"32/12/2569", ""}}, YearBuddhist);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->range, kIncomeRangeDate);
}

// Empty cashiers (NULL and '' alike) come first as one group; each group closes with its
// count and sums; the detail shows the amounts, the shift and the remark.
TEST_P(IncomeReportsTest, HandInsGroupUnderTheirKeyWithCountedSubtotals)
{
    // Added out of order on purpose: K02 comes first here but last in the expected rows, so the
    // order must come from the statement.
    addIncome("IN3", "2026-12-02", "K02", 30.25, 5, 1);
    addIncome("IN1", "2026-12-01", "K01", 10);
    addIncome("IN2", "2026-12-02", "K01", 20, 0, 2.5, "W2");
    addIncome("IN4", "2026-12-01", QVariant(), 4);
    addIncome("IN5", "2026-12-03", "", 6);
    QStringList rows = walk(IncomeKey::Cashier);
    // Inside the empty group the engines order NULL and '' each their own way.
    std::sort(rows.begin() + 1, rows.begin() + 3);
    // Each row reads level, summary flag, weight, then its cells. For K01 the subtotal adds 10 and
    // 20 to 30.00 and shows the one coupon, 2.50, while its credit sum of zero stays empty.
    EXPECT_EQ(
        rows,
        (QStringList{"0 0 700 ||", "1 0 400 |01/12/2569|IN4|W1|S1|4.00|||ok", "1 0 400 |03/12/2569|IN5|W1|S1|6.00|||ok",
                     "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 2 rows||10.00||", "0 0 700 |K01|Anong",
                     "1 0 400 |01/12/2569|IN1|W1|S1|10.00|||ok", "1 0 400 |02/12/2569|IN2|W2|S1|20.00||2.50|ok",
                     "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 2 rows||30.00||2.50", "0 0 700 |K02|Boon",
                     "1 0 400 |02/12/2569|IN3|W1|S1|30.25|5.00|1.00|ok",
                     "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1 rows||30.25|5.00|1.00"}));
    EXPECT_EQ(sink.links[1], "1,2");  // the hand-in and shift numbers of a detail row
    EXPECT_EQ(sink.links[3], "");
    // Headers and details have an entry each, subtotals have none: eight entries for eleven rows.
    EXPECT_EQ(sink.ownerLevels, (QList<int>{0, 1, 1, 0, 1, 1, 0, 1}));
}

// A run the user stops has no subtotal for the group it stopped in; by shift the detail
// has no shift column and a shift's hand-ins stay in cashier order.
TEST_P(IncomeReportsTest, AStoppedRunLeavesTheLastGroupOpen)
{
    // Both hand-ins share shift S1 and the date, so cashier order alone puts IN2 of K01 before IN1
    // of K02. Stopping after one step then leaves the header and IN2, without a subtotal.
    addIncome("IN1", "2026-12-01", "K02", 10);
    addIncome("IN2", "2026-12-01", "K01", 20);
    EXPECT_EQ(walk(IncomeKey::Shift, 1), (QStringList{"0 0 700 |S1|", "1 0 400 |01/12/2569|IN2|W1|20.00|||ok"}));
}

// A plain test without the fixture, as the drill-down is worked out from column, level and cell
// text alone and needs no company.
TEST(IncomeDrillDownTest, NumbersOfADetailRowOpenTheirForms)
{
    struct Case {
        int column;
        int level;
        const char* text;
        int command;  // 0: nothing opens
    };
    // The text is trimmed before it is judged: " IN1 " opens the form for IN1, while a lone space
    // counts as empty and opens nothing.
    const Case cases[] = {
        {kIncomeColDocNo, kIncomeDetailLevel, " IN1 ", kCmdSalesIncomeCashIn},
        {kIncomeColWorkNo, kIncomeDetailLevel, "W1", kCmdCashierShiftOpenClose},
        {kIncomeColDocNo, kIncomeDetailLevel, "", 0},    // an empty number
        {kIncomeColWorkNo, kIncomeDetailLevel, " ", 0},  // an empty shift number
        {kIncomeColDocNo, kIncomeGroupLevel, "K01", 0},  // a header
        {kIncomeColDate, kIncomeDetailLevel, "01/12/2569", 0},
        {4, kIncomeDetailLevel, "10.00", 0},
    };
    for (const Case& c : cases) {
        const std::optional<ReportDrillDown> drill = IncomeDrillDown(c.column, c.level, c.text);
        // Must be a fatal check, because the lines below dereference the result.
        ASSERT_EQ(drill.has_value(), c.command != 0) << c.column << "/" << c.level << "/" << c.text;
        if (!drill)
            continue;
        EXPECT_EQ(drill->command, c.command);
        // Both forms find their record by DocNo, also when the clicked cell holds the shift
        // number.
        EXPECT_EQ(drill->record.column, "DocNo");
        EXPECT_EQ(drill->record.value.toString(), QString(c.text).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IncomeReportsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
