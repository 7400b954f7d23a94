// The sale-line reports and the bills with their lines without a window, on a few lines
// and bills of an empty company on both engines: what every dialog's ranges build and
// select, the shapes of the rows the walks make, and where a click leads.

#include <gtest/gtest.h>

#include <QDate>

#include "../recording_row_sink.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/db/zoledb.h"
#include "reports/sales/core/rep_trm_invoice_report.h"
#include "reports/sales/core/sale_line_reports.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QString kQuoted = QStringLiteral("O'Neil");
const QString kThai = QStringLiteral("ก001");

const QStringList kKeys = {"SUM",
                           "LIST",
                           "SUM_TOTAL",
                           "SUM_LIST_PAGE",
                           "MSG_WARING_BILLDISCOUNT",
                           "FROM_DATE",
                           "TO_DATE",
                           "FROM_AR_CODE",
                           "GROUP_FROM_ITEM",
                           "GROUP_TO_ITEM",
                           "FROM_ITEM",
                           "FROM_CASHIER",
                           "FROM_CUSTTYPE_CODE",
                           "FROM_SALE_CODE",
                           "FROM_ITEM_BRAND",
                           "FROM_SHIFT",
                           "FROM_DEPART_CODE",
                           "FROM_MACHINE_CODE"};

class SaleLinesTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXAr", {{{"Code", "C1"}, {"Name1", "Somchai"}}});
        insert("KXItem", {{{"Code", "I1"}, {"Name1", "Rice"}}, {{"Code", "I2"}, {"Name1", "Tea"}}});
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // A sale line; every code column holds code, the customer arCode.
    void addLine(const char* docNo, const char* date, const QVariant& arCode, const QString& code, const QString& item,
                 double amount, double net, int posStatus = 1, int cancelled = 0, int transState = 0)
    {
        insert("KXARInvoiceSub", {{{"DocNo", docNo},
                                   {"DocDate", date},
                                   {"ArCode", arCode},
                                   {"ItemCode", item},
                                   {"GroupCode", code},
                                   {"BrandCode", code},
                                   {"CustTypeCode", code},
                                   {"CashierCode", code},
                                   {"SaleCode", code},
                                   {"DepartCode", code},
                                   {"MachineNo", "T1"},
                                   {"UnitCode", "EA"},
                                   {"Qty", 2},
                                   {"Price", amount / 2},
                                   {"Amount", amount},
                                   {"NetAmount", net},
                                   {"PosStatus", posStatus},
                                   {"IsCancel", cancelled},
                                   {"TransState", transState}}});
    }

    // A bill whose every code column holds code.
    void addBill(const char* docNo, const char* date, const QString& shift, const QString& code, double cash,
                 double change = 0, double credit = 0, double charge = 0, double coupon = 0, int cancelled = 0)
    {
        insert("KXArInvoice", {{{"DocNo", docNo},
                                {"DocDate", date},
                                {"CashierCode", code},
                                {"ShiftCode", shift},
                                {"SaleCode", code},
                                {"MachineNo", code},
                                {"DepartCode", code},
                                {"DiscountAmount", 5},
                                {"SumCashAmount", cash},
                                {"ChangeAmount", change},
                                {"CreditBaseAmount", credit},
                                {"SumCreditAmount", credit},
                                {"ChargeAmount", charge},
                                {"CoupongAmount", coupon},
                                {"PosStatus", 1},
                                {"IsCancel", cancelled}}});
    }

    int rowsOf(const CReportStatement& statement)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(statement.sql, statement.values)) << statement.sql.toStdString();
        return rows.GetRecordCount();
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// The ten dialogs, one table: each range filled alone with a quoted code, a Thai code, a
// date in the Buddhist era, equal bounds, or a to value alone; what is bound, what the
// condition lines say, and which rows come back. Cancelled and unsaved rows never do.
TEST_P(SaleLinesTest, EveryDialogBindsItsRangesAndSelectsTheirRows)
{
    addLine("B1", "2026-12-01", kQuoted, kQuoted, kQuoted, 10, 9);
    addLine("B2", "2026-12-02", kThai, kThai, kThai, 20, 18);
    addLine("B3", "2026-12-02", "C1", "C1", "C1", 30, 28);
    addLine("X1", "2026-12-01", kQuoted, kQuoted, kQuoted, 99, 90, 1, 1);     // cancelled
    addLine("X2", "2026-12-01", kQuoted, kQuoted, kQuoted, 99, 90, 0);        // never saved by the till
    addLine("X3", "2026-12-01", kQuoted, kQuoted, kQuoted, 99, 90, 1, 0, 1);  // not a sale line
    addBill("B1", "2026-12-01", kQuoted, kQuoted, 10);
    addBill("B2", "2026-12-02", kThai, kThai, 20);
    addBill("B3", "2026-12-02", "C1", "C1", 30);
    addBill("X1", "2026-12-01", kQuoted, kQuoted, 99, 0, 0, 0, 0, 1);

    struct Dialog {
        QString name;
        ReportDialogFrame frame;
        QStringList closing;  // the lines every run ends with
    };
    QList<Dialog> dialogs;
    for (const SaleLineReport& report : SaleLineReports())
        dialogs << Dialog{report.layoutKey,
                          SaleLineDialogFrame(report.key, App().MainDataSource.engine()),
                          {"MSG_WARING_BILLDISCOUNT"}};
    dialogs << Dialog{"bills", BillsWithLinesDialogFrame(), {}};
    ASSERT_EQ(dialogs.size(), 10);

    for (const Dialog& dialog : dialogs) {
        const ReportRangeQuery& query = dialog.frame.query;
        ASSERT_EQ(query.ranges.size(), 6) << dialog.name.toStdString();
        ASSERT_EQ(query.ranges[0].kind, RangeKind::Date) << dialog.name.toStdString();
        auto build = [&](int range, const RangeTexts& typed) {
            QList<RangeTexts> texts(6);
            texts[range] = typed;
            return BuildReportRanges(query, texts, context());
        };
        const std::string at = dialog.name.toStdString();

        const BuiltReportRanges none = BuildReportRanges(query, {}, context());
        EXPECT_EQ(none.lines, dialog.closing) << at;
        EXPECT_TRUE(none.statement.values.isEmpty()) << at;
        EXPECT_EQ(rowsOf(none.statement), 3) << at;

        const BuiltReportRanges day = build(0, {"02/12/2569", ""});
        EXPECT_EQ(day.statement.values, QVariantList{QDate(2026, 12, 2)}) << at;
        EXPECT_EQ(day.lines, QStringList{"FROM_DATE   02/12/2569 "} + dialog.closing) << at;
        EXPECT_EQ(rowsOf(day.statement), 2) << at;
        const BuiltReportRanges same = build(0, {"01/12/2569", "01/12/2569"});
        EXPECT_TRUE(same.statement.sql.contains("DocDate BETWEEN ? AND ?")) << at;
        EXPECT_EQ(rowsOf(same.statement), 1) << at;
        EXPECT_EQ(build(0, {"", "01/12/2569"}).lines, dialog.closing) << at;

        for (int range = 1; range < 6; ++range) {
            const ReportRange& declared = query.ranges[range];
            const std::string where = at + " " + declared.column.toStdString();
            const QString gap = declared.kind == RangeKind::Cashier ? "  " : "   ";
            for (const QString& code : {kQuoted, kThai}) {
                const BuiltReportRanges one = build(range, {code, ""});
                EXPECT_EQ(one.statement.values, QVariantList{code}) << where;
                EXPECT_FALSE(one.statement.sql.contains(code)) << where;
                EXPECT_EQ(one.lines.value(0), declared.fromKey + gap + code) << where;
                EXPECT_EQ(rowsOf(one.statement), 1) << where;
            }
            const BuiltReportRanges both = build(range, {"C1", "C1"});
            EXPECT_EQ(both.statement.values, (QVariantList{"C1", "C1"})) << where;
            EXPECT_EQ(rowsOf(both.statement), 1) << where;
            EXPECT_TRUE(build(range, {"", "C1"}).statement.values.isEmpty()) << where;
        }
    }
    // The item-group range spaces its two-bound line its own way.
    const ReportDialogFrame byCustomer = SaleLineDialogFrame(SaleLineKey::Customer, App().MainDataSource.engine());
    QList<RangeTexts> groups(6);
    groups[2] = {"G1", "G9"};
    EXPECT_EQ(BuildReportRanges(byCustomer.query, groups, context()).lines.value(0),
              "GROUP_FROM_ITEM   G1  GROUP_TO_ITEM   G9");
}

// A date the year type cannot read is refused before the statement is built: the from
// date, or the to date of a range that takes part; a to date alone is no part of the run.
TEST(SaleLineDates, AnUnreadableDateIsFoundInTheRangeThatTakesPart)
{
    const ReportRangeQuery query = SaleLineRangeQuery(SaleLineKey::Date, DbEngine::SQLite);
    struct Case {
        RangeTexts date;
        int range;
        bool to;
    };
    const Case cases[] = {
        {{"31/02/2569", ""}, 0, false},
        {{"01/12/2569", "12/2569"}, 0, true},
        {{"", "nonsense"}, -1, false},
        {{"29/02/2567", "31/12/2569"}, -1, false},  // a leap day of the Buddhist year 2567
    };
    for (const Case& c : cases) {
        const std::optional<RangeEditRef> found = FindUnreadableDate(query, {c.date}, YearBuddhist);
        EXPECT_EQ(found ? found->range : -1, c.range) << c.date.from.toStdString() << " " << c.date.to.toStdString();
        if (found)
            EXPECT_EQ(found->to, c.to);
    }
}

// By customer: the empty keys (NULL and '') first as one group with an empty header, a code
// spelled two ways one group under its first spelling and name; each group's subtotal of
// tax and amount, the page summary and the grand total; a bold header where the member
// table says so; the customer code is the header's link.
TEST_P(SaleLinesTest, RowsOfOneKeyFromHeaderToGrandTotal)
{
    addLine("B1", "2026-12-01", "C1", "x", "I1", 30, 28);
    addLine("B2", "2026-12-01", QVariant(), "x", "I2", 10, 9.35);
    addLine("B3", "2026-12-02", "c1", "x", "I2", 5, 4.5);
    addLine("B4", "2026-12-02", "", "x", "I1", 20, 18.69);

    auto walk = [&](SaleLineKey key) {
        const BuiltReportRanges built =
            BuildReportRanges(SaleLineRangeQuery(key, App().MainDataSource.engine()), {}, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(built.statement.sql, built.statement.values));
        ReportViewFrame frame = SaleLineViewFrame(key);
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        sink = CRecordingRowSink();
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        return sink.rows;
    };
    EXPECT_EQ(
        walk(SaleLineKey::Customer),
        (QStringList{
            "0 0 400 ||", "1 0 400 ||01/12/2569|B2|I2|Tea|T1|0.65|EA|2.00|5.00|10.00",
            "1 0 400 ||02/12/2569|B4|I1|Rice|T1|1.31|EA|2.00|10.00|20.00", "1 1 400 |||SUM 2 LIST||||1.96||||30.00",
            "0 0 400 |C1|Somchai", "1 0 400 ||01/12/2569|B1|I1|Rice|T1|2.00|EA|2.00|15.00|30.00",
            "1 0 400 ||02/12/2569|B3|I2|Tea|T1|0.50|EA|2.00|2.50|5.00", "1 1 400 |||SUM 2 LIST||||2.50||||35.00",
            "1 1 400 |||SUM_LIST_PAGE 4 ||||4.46||||65.00", "1 1 400 |||SUM_TOTAL 4 LIST||||4.46||||65.00"}));
    EXPECT_EQ(sink.links.value(0), "0");

    // By item: ten columns without the item's, the item's name in its bold header only.
    const QStringList byItem = walk(SaleLineKey::Item);
    ASSERT_EQ(byItem.size(), 10);
    EXPECT_EQ(byItem[0], "0 0 700 |I1|Rice");
    EXPECT_EQ(byItem[1], "1 0 400 ||01/12/2569|B1|T1|2.00|EA|2.00|15.00|30.00");
    EXPECT_EQ(byItem[9], "1 1 400 |||SUM_TOTAL 4 LIST||4.46||||65.00");
    // By date: the date alone in its bold header.
    EXPECT_EQ(walk(SaleLineKey::Date).value(0), "0 0 700 |01/12/2569");
}

// Runs cut by the shift as the bills come by date and number (A, B, A: three runs), the
// payment split of each bill, the bill discount shown but summed nowhere, and each bill's
// live lines in item order only when the lines are asked for.
TEST_P(SaleLinesTest, BillsComeInRunsOfOneShiftWithTheirLinesWhenAsked)
{
    insert("KXSale", {{{"Code", "K1"}, {"Name", "Mali"}}});
    addBill("B1", "2026-12-01", "A", "K1", 100, 20, 50, 2, 10);
    addBill("B2", "2026-12-01", "B", "K1", 10);
    addBill("B3", "2026-12-02", "a", "K1", 30);
    addLine("B1", "2026-12-01", "C1", "x", "I2", 30, 28);
    addLine("B1", "2026-12-01", "C1", "x", "I1", 20, 18);
    addLine("B1", "2026-12-01", "C1", "x", "I1", 99, 90, 1, 1);  // voided
    addLine("B3", "2026-12-02", "C1", "x", "I1", 30, 28);

    auto walk = [&](bool showLines) {
        const BuiltReportRanges built = BuildReportRanges(BillsWithLinesRangeQuery(), {}, context());
        CZRowset bills(&app.MainDataSource);
        EXPECT_TRUE(bills.Open(built.statement.sql, built.statement.values));
        const CReportStatement linesStatement = BillLinesStatement(built.statement);
        CZRowset lines(&app.MainDataSource);
        EXPECT_TRUE(lines.Open(linesStatement.sql, linesStatement.values)) << linesStatement.sql.toStdString();
        CNameLookups names(app.MainDataSource);
        sink = CRecordingRowSink();
        CBillsWithLinesWalk walker(sink, names, AppKeyText(), 2);
        walker.Run(bills, showLines ? &lines : nullptr);
        EXPECT_EQ(walker.BillCount(), 3);
        return sink.rows;
    };
    const QStringList plain = walk(false);
    EXPECT_EQ(plain, (QStringList{"0 0 400 |K1|Mali|A",
                                  "1 0 400 ||01/12/2569|B1|5.00|120.00|20.00|100.00|50.00|2.00|52.00|10.00|162.00",
                                  "1 1 400 |||SUM 1 LIST||120.00|20.00|100.00|50.00|2.00|52.00|10.00|162.00",
                                  "0 0 400 |K1|Mali|B", "1 0 400 ||01/12/2569|B2|5.00|10.00||10.00|||||10.00",
                                  "1 1 400 |||SUM 1 LIST||10.00||10.00|||||10.00", "0 0 400 |K1|Mali|a",
                                  "1 0 400 ||02/12/2569|B3|5.00|30.00||30.00|||||30.00",
                                  "1 1 400 |||SUM 1 LIST||30.00||30.00|||||30.00",
                                  "1 1 400 |||SUM_LIST_PAGE 3 ||160.00|20.00|140.00|50.00|2.00|52.00|10.00|202.00",
                                  "1 1 400 |||SUM_TOTAL 3 LIST||160.00|20.00|140.00|50.00|2.00|52.00|10.00|202.00"}));
    EXPECT_EQ(sink.links.value(1), "2");  // the bill number leads to the bill

    const QStringList withLines = walk(true);
    ASSERT_EQ(withLines.size(), plain.size() + 3);
    EXPECT_TRUE(withLines[2].startsWith("2 0 400 ||I1|Rice|2.00|EA|10.00||20.00")) << withLines[2].toStdString();
    EXPECT_TRUE(withLines[3].startsWith("2 0 400 ||I2|Tea|")) << withLines[3].toStdString();
    EXPECT_TRUE(withLines[4].startsWith("1 1 400 |||SUM 1 LIST")) << withLines[4].toStdString();
    EXPECT_TRUE(withLines[10].startsWith("2 0 400 ||I1|Rice|")) << withLines[10].toStdString();
}

TEST(SaleLineDrillDowns, OnlyACustomerCodeOrABillNumberLeadsAnywhere)
{
    struct Case {
        SaleLineKey key;
        int column, level;
        QString text;
        int command;  // 0: nowhere
    };
    const Case cases[] = {
        {SaleLineKey::Customer, 0, kSaleLineGroupLevel, kQuoted, kCmdCustomersAndMembers},
        {SaleLineKey::Customer, 0, kSaleLineGroupLevel, " ", 0},
        {SaleLineKey::Customer, 3, kSaleLineLevel, "I1", 0},
        {SaleLineKey::Brand, 0, kSaleLineGroupLevel, "B1", 0},
        {SaleLineKey::Cashier, 0, kSaleLineGroupLevel, "K1", 0},
        {SaleLineKey::Item, 0, kSaleLineGroupLevel, "I1", 0},
    };
    for (const Case& c : cases) {
        const auto drill = SaleLineDrillDown(c.key, c.column, c.level, c.text);
        EXPECT_EQ(drill ? drill->command : 0, c.command) << c.text.toStdString();
        if (drill)
            EXPECT_EQ(drill->record.value.toString(), c.text);
    }
    const auto bill = BillsWithLinesDrillDown(kBillColDocNo, kBillsBillLevel, "B1");
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->command, kCmdFrontStoreSale);
    EXPECT_EQ(bill->record.column, "DocNo");
    EXPECT_FALSE(BillsWithLinesDrillDown(kBillColDocNo, kBillsLineLevel, "B1"));
    EXPECT_FALSE(BillsWithLinesDrillDown(kBillColDate, kBillsBillLevel, "01/12/2569"));
    EXPECT_FALSE(BillsWithLinesDrillDown(kBillColDocNo, kBillsBillLevel, ""));
}

INSTANTIATE_TEST_SUITE_P(Engines, SaleLinesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
