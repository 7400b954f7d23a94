// The price-change and shift reports without a window: the statements their dialogs'
// ranges build, and the rows the frame's walk makes of them, on a few rows of an empty
// company on both engines, checked against independent sums.

#include <gtest/gtest.h>

#include <QDate>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/price_change_reports.h"
#include "reports/cashier/core/shift_report.h"
#include "reports/cashier/core/shift_report_ranges.h"
#include "reports/recording_row_sink.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QStringList kKeys = {"SUM",        "LIST",       "SUM_TOTAL",    "SUM_LIST_PAGE",     "FROM_DATE",
                           "TO_DATE",    "FROM_SHIFT", "TO_SHIFT",     "FROM_MACHINE_CODE", "TO_MACHINE_CODE",
                           "FROM_DOCNO", "TO_DOCNO",   "FROM_CASHIER", "TO_CASHIER"};

// The seven dialogs' statements.
struct DialogCase {
    const char* name;
    ReportRangeQuery query;
    const char* table;  // what the range columns are qualified with
};

QList<DialogCase> dialogs()
{
    return {{"price by item", PriceChangeDialogFrame(PriceChangeKey::ByItem, App().MainDataSource.engine()).query, ""},
            {"price by cashier", PriceChangeDialogFrame(PriceChangeKey::ByCashier, App().MainDataSource.engine()).query,
             ""},
            {"close money", ShiftCloseDialogFrame(ShiftCloseKind::Money).query, "TRMCashierShift."},
            {"close sales", ShiftCloseDialogFrame(ShiftCloseKind::Sales).query, "TRMCashierShift."},
            {"close work", ShiftCloseDialogFrame(ShiftCloseKind::Work).query, "TRMCashierShift."},
            {"open", OpenShiftDialogFrame().query, "TRMCashierShift."}};
}

class ShiftReportsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXSale", {{{"Code", "K01"}, {"Name", "Somchai"}}, {{"Code", "S09"}, {"Name", "Supervisor"}}});
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    // The report's rows over the statement of its ranges.
    QStringList walk(const ReportRangeQuery& query, ReportViewFrame frame, const QList<RangeTexts>& texts = {})
    {
        const BuiltReportRanges built = BuildReportRanges(query, texts, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values))
            << app.MainDataSource.lastError().toStdString();
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        sink = CRecordingRowSink{};
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        return sink.rows;
    }

    // One number of an independent statement, at two decimals.
    QString sum(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(sql)) << sql.toStdString();
        return QString::number(rows.value(0).toDouble(), 'f', 2);
    }

    void addShift(const char* docNo, const char* date, int status, const QVariantMap& amounts = {},
                  const char* cashier = "K01", const char* machineNo = "1")
    {
        QVariantMap row{{"DocNo", docNo},       {"DocDate", date},        {"CashierCode", cashier},
                        {"ShiftCode", "01"},    {"MachineNo", machineNo}, {"MachineCode", "POS-01"},
                        {"ShiftStatus", status}};
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            row.insert(it.key(), it.value());
        insert("TRMCashierShift", {row});
    }

    // A front-store bill of cashier K01, shift 01.
    void addBill(const char* docNo, const char* date, const char* machineNo, const char* workNo, double cash,
                 double change, double credit, double coupon, int posStatus = 1, int cancelled = 0)
    {
        QVariantMap row{{"DocNo", docNo},         {"DocDate", date},           {"CashierCode", "K01"},
                        {"ShiftCode", "01"},      {"MachineNo", machineNo},    {"SumCashAmount", cash},
                        {"ChangeAmount", change}, {"SumCreditAmount", credit}, {"CoupongAmount", coupon},
                        {"PosStatus", posStatus}, {"IsCancel", cancelled}};
        if (workNo)
            row.insert("WorkNo", workNo);
        insert("KXArInvoice", {row});
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// Every dialog builds its five ranges alike: bound values, the condition lines as typed,
// pieces in the statement's order, and a statement each engine runs.
TEST_P(ShiftReportsTest, DialogsBuildTheSharedRangesBound)
{
    struct Case {
        const char* name;
        QList<RangeTexts> texts;  // date, shift, machine, document number, cashier
        QStringList pieces;       // column and comparison, the column unqualified
        QVariantList values;
        QStringList lines;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"to alone", {{"", "31/12/2569"}, {"", "02"}, {"", "POS-09"}, {"", "B9"}, {"", "K09"}}, {}, {}, {}},
        {"one date", {{"01/12/2569", ""}}, {"DocDate = ?"}, {QDate(2026, 12, 1)}, {"FROM_DATE   01/12/2569 "}},
        {"cashier pair",
         {{}, {}, {}, {}, {"K01", "K09"}},
         {"CashierCode BETWEEN ? AND ?"},
         {"K01", "K09"},
         {"FROM_CASHIER  K01   TO_CASHIER  K09"}},
        {"apostrophe and Thai codes in order",
         {{"01/12/2569", "31/12/2569"}, {"กะ'1", ""}, {"เครื่อง", ""}, {"B'1", "B9"}, {"K'01", ""}},
         {"DocDate BETWEEN ? AND ?", "ShiftCode = ?", "MACHINECODE = ?", "DocNo BETWEEN ? AND ?", "CashierCode = ?"},
         {QDate(2026, 12, 1), QDate(2026, 12, 31), "กะ'1", "เครื่อง", "B'1", "B9", "K'01"},
         {"FROM_DATE   01/12/2569   TO_DATE   31/12/2569", "FROM_SHIFT   กะ'1", "FROM_MACHINE_CODE   เครื่อง",
          "FROM_DOCNO   B'1   TO_DOCNO   B9", "FROM_CASHIER  K'01"}},
    };
    for (const DialogCase& dialog : dialogs()) {
        for (const Case& c : cases) {
            const BuiltReportRanges built = BuildReportRanges(dialog.query, c.texts, context());
            QString conditions;
            for (const QString& piece : c.pieces)
                conditions += QStringLiteral(" AND  ") + dialog.table + piece + u' ';
            EXPECT_EQ(built.statement.sql, dialog.query.baseSelect + conditions + dialog.query.tail)
                << dialog.name << " / " << c.name;
            EXPECT_EQ(built.statement.values, c.values) << dialog.name << " / " << c.name;
            EXPECT_EQ(built.lines, c.lines) << dialog.name << " / " << c.name;
            CZRowset rows(&app.MainDataSource);
            EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values))
                << dialog.name << " / " << c.name << ": " << app.MainDataSource.lastError().toStdString();
        }
    }
}

// The lines re-priced at the till, under their item: the approver by name, the unit's
// name, the difference of amount and amount before VAT; lines not re-priced or not saved
// by the till left out. Under their cashier the approver shows as a code.
TEST_P(ShiftReportsTest, PriceChangesListTheRepricedLinesWithTheirApprover)
{
    insert("KXItem", {{{"Code", "A1"}, {"Name1", "Rice"}}, {{"Code", "B2"}, {"Name1", "Soap"}}});
    insert("KXItemUnit", {{{"Code", "U1"}, {"Name", "Bag"}}});
    const auto line = [](const char* docNo, const char* item, double qty, double price, double amount, double net,
                         int modified, int posStatus) {
        return QVariantMap{
            {"DocNo", docNo},        {"DocDate", "2026-12-01"}, {"ItemCode", item}, {"CashierCode", "K01"},
            {"USERCODE", "S09"},     {"MachineNo", "1"},        {"UnitCode", "U1"}, {"Qty", qty},
            {"Price", price},        {"Amount", amount},        {"NetAmount", net}, {"UserModify", modified},
            {"PosStatus", posStatus}};
    };
    insert("KXARInvoiceSub", {line("B1", "A1", 2, 60, 120, 100, 1, 1), line("B2", "A1", 1, 53.5, 53.5, 50, 1, 1),
                              line("B2", "B2", 1, 10, 10, 9.35, 1, 1), line("B3", "A1", 1, 99, 99, 90, 0, 1),
                              line("B4", "A1", 1, 99, 99, 90, 1, 0)});
    EXPECT_EQ(
        walk(PriceChangeRangeQuery(PriceChangeKey::ByItem, App().MainDataSource.engine()),
             PriceChangeViewFrame(PriceChangeKey::ByItem)),
        (QStringList{"0 0 400 |A1|Rice", "1 0 400 ||01/12/2569|B1|Somchai|Supervisor|1|20.00|Bag|2.00|60.00|120.00",
                     "1 0 400 ||01/12/2569|B2|Somchai|Supervisor|1|3.50|Bag|1.00|53.50|53.50",
                     "1 1 400 |||SUM 2 LIST||||23.50||||173.50", "0 0 400 |B2|Soap",
                     "1 0 400 ||01/12/2569|B2|Somchai|Supervisor|1|0.65|Bag|1.00|10.00|10.00",
                     "1 1 400 |||SUM 1 LIST||||0.65||||10.00", "1 1 400 |||SUM_LIST_PAGE 3 ||||24.15||||183.50",
                     "1 1 400 |||SUM_TOTAL 3 LIST||||24.15||||183.50"}));
    const QString repriced = "FROM KXARInvoiceSub WHERE UserModify = 1 AND PosStatus > 0";
    EXPECT_EQ(sink.rows.last().split('|').value(7), sum("SELECT SUM(Amount - NetAmount) " + repriced));
    EXPECT_EQ(sink.rows.last().split('|').value(11), sum("SELECT SUM(Amount) " + repriced));

    const QStringList byCashier = walk(PriceChangeRangeQuery(PriceChangeKey::ByCashier, App().MainDataSource.engine()),
                                       PriceChangeViewFrame(PriceChangeKey::ByCashier));
    ASSERT_EQ(byCashier.size(), 7);
    EXPECT_EQ(byCashier[0], "0 0 400 |K01|Somchai");
    EXPECT_EQ(byCashier[1], "1 0 400 ||01/12/2569|B1|A1|Rice|S09|1|20.00|Bag|2.00|60.00|120.00");
    EXPECT_EQ(byCashier[6], "1 1 400 |||SUM_TOTAL 3 LIST|||||24.15||||183.50");
}

// Closed shifts only, in date and number order: the money view computes the cash in the
// till and the cash received per row (opening change 500, cash sales 1,200 and change 80
// give 500, 1,700 and 1,280); each total is the sum of its stored column; counts show in
// the amount decimals and zero as an empty cell.
TEST_P(ShiftReportsTest, ClosedShiftsShowTheirStoredFiguresAndTheirSums)
{
    addShift("W2", "2026-12-02", 1,
             {{"BeginAmount", 500},
              {"CashAmount", 1200},
              {"ChangeAmount", 80},
              {"CreditAmount", 300.25},
              {"CreditCharge", 6.01},
              {"DraftAmount", 0},
              {"SaleCount", 12},
              {"DisCount", 0},
              {"CashPayCount", 9},
              {"OtherPayCount", 3},
              {"SumOfItemAmount", 1500.25},
              {"NetAmount", 1490.25}});
    addShift("W1", "2026-12-01", 1,
             {{"BeginAmount", 1000}, {"CashAmount", 0.1}, {"ChangeAmount", 0.2}, {"SaleCount", 1}});
    addShift("W3", "2026-12-01", 0, {{"BeginAmount", 7}});  // still open
    const QStringList money = walk(ShiftCloseRangeQuery(), ShiftCloseViewFrame(ShiftCloseKind::Money));
    EXPECT_EQ(money, (QStringList{"0 0 400 |01/12/2569|W1|01|POS-01|K01|Somchai|1,000.00|1,000.10|0.30|0.20|||",
                                  "0 0 400 |02/12/2569|W2|01|POS-01|K01|Somchai|500.00|1,700.00|1,280.00|80.00|"
                                  "300.25|6.01|",
                                  "0 1 400 ||||||SUM_LIST_PAGE 2 |1,500.00|2,700.10|1,280.30|80.20|300.25|6.01|",
                                  "0 1 400 ||||||SUM_TOTAL 2 LIST|1,500.00|2,700.10|1,280.30|80.20|300.25|6.01|"}));
    EXPECT_EQ(sink.links.value(0), "1");
    const QString closed = " FROM TRMCashierShift WHERE ShiftStatus = 1";
    const QStringList total = money.last().split('|');
    EXPECT_EQ(total.value(7).remove(','), sum("SELECT SUM(BeginAmount)" + closed));
    EXPECT_EQ(total.value(8).remove(','), sum("SELECT SUM(CashAmount + BeginAmount)" + closed));
    EXPECT_EQ(total.value(9).remove(','), sum("SELECT SUM(CashAmount + ChangeAmount)" + closed));

    EXPECT_EQ(walk(ShiftCloseRangeQuery(), ShiftCloseViewFrame(ShiftCloseKind::Work)).value(1),
              "0 0 400 |02/12/2569|W2|01|POS-01|K01|Somchai|12.00||9.00|3.00");
    EXPECT_EQ(walk(ShiftCloseRangeQuery(), ShiftCloseViewFrame(ShiftCloseKind::Sales)).last(),
              "0 1 400 ||||||SUM_TOTAL 2 LIST|1,500.25|||||1,490.25");
}

// Each open shift sums the bills that carry its number, on any day, and the bills that
// carry none by its cashier, shift, machine number and date; voided bills, bills the
// till did not save, other machines, other days and other shifts' bills are left out; a
// shift without bills shows empty sums.
TEST_P(ShiftReportsTest, OpenShiftsSumTheirOwnBills)
{
    addShift("W1", "2026-12-13", 0, {{"BeginAmount", 500}});
    addShift("W2", "2026-12-13", 0, {{"BeginAmount", 300}}, "K01", "2");
    addShift("W3", "2026-12-13", 0, {{"BeginAmount", 100}}, "S09");
    addShift("W0", "2026-12-13", 1, {{"BeginAmount", 900}});  // closed
    addBill("B1", "2026-12-13", "1", "W1", 100, 10, 0, 0);
    addBill("B2", "2026-12-14", "1", "W1", 50, 0, 25.5, 5);      // after midnight, same shift
    addBill("B3", "2026-12-13", "1", nullptr, 20, 1, 0, 0);      // no shift number: by its keys
    addBill("B4", "2026-12-13", "1", "W1", 999, 9, 9, 9, 1, 1);  // voided
    addBill("B5", "2026-12-13", "1", "W1", 999, 9, 9, 9, 0);     // not saved by the till
    addBill("B6", "2026-12-13", "2", nullptr, 40, 0, 0, 0);      // the other machine: W2's
    addBill("B7", "2026-12-12", "1", nullptr, 999, 9, 9, 9);     // the day before
    addBill("B8", "2026-12-13", "1", "W0", 999, 9, 9, 9);        // the closed shift's
    // A shift without a shift code takes the bills without one, NULL and '' alike.
    insert("TRMCashierShift", {{{"DocNo", "W4"},
                                {"DocDate", "2026-12-13"},
                                {"CashierCode", "K01"},
                                {"MachineNo", "1"},
                                {"MachineCode", "POS-01"},
                                {"ShiftStatus", 0}}});
    insert("KXArInvoice", {{{"DocNo", "B9"},
                            {"DocDate", "2026-12-13"},
                            {"CashierCode", "K01"},
                            {"ShiftCode", ""},
                            {"MachineNo", "1"},
                            {"SumCashAmount", 7},
                            {"PosStatus", 1}}});
    EXPECT_EQ(walk(OpenShiftRangeQuery(), OpenShiftViewFrame()),
              (QStringList{"0 0 400 |13/12/2569|W1|01|POS-01|K01|Somchai|500.00|170.00|11.00|25.50|5.00",
                           "0 0 400 |13/12/2569|W2|01|POS-01|K01|Somchai|300.00|40.00|||",
                           "0 0 400 |13/12/2569|W3|01|POS-01|S09|Supervisor|100.00||||",
                           "0 0 400 |13/12/2569|W4||POS-01|K01|Somchai||7.00|||",
                           "0 1 400 ||||||SUM_LIST_PAGE 4 |900.00|217.00|11.00|25.50|5.00",
                           "0 1 400 ||||||SUM_TOTAL 4 LIST|900.00|217.00|11.00|25.50|5.00"}));
    // A range narrows the shifts listed, not the bills summed.
    EXPECT_EQ(walk(OpenShiftRangeQuery(), OpenShiftViewFrame(), {{}, {}, {}, {"W1", ""}}).value(0),
              "0 0 400 |13/12/2569|W1|01|POS-01|K01|Somchai|500.00|170.00|11.00|25.50|5.00");
    EXPECT_EQ(sink.rows.size(), 3);
}

TEST(OpenShiftDrillDown, OnlyAShiftNumberOpensTheShiftForm)
{
    const std::optional<ReportDrillDown> drill = OpenShiftDrillDown(kShiftColDocNo, 0, "W1");
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->command, kCmdCashierShiftOpenClose);
    EXPECT_EQ(drill->record.column, "DocNo");
    EXPECT_EQ(drill->record.value.toString(), "W1");
    EXPECT_FALSE(OpenShiftDrillDown(kShiftColDocNo, 0, ""));
    EXPECT_FALSE(OpenShiftDrillDown(kShiftColCashier, 0, "K01"));
    EXPECT_FALSE(OpenShiftDrillDown(kShiftColDocNo, 1, "W1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftReportsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
