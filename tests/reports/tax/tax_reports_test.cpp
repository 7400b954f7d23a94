// The tax reports without a window: the twelve dialogs' statements and condition lines,
// the walks of the tax invoices and of the VAT split over a few bills of an empty company
// on both engines, the sharing of a bill's discount and the drill-downs.

#include <gtest/gtest.h>

#include <QDate>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/db/zoledb.h"
#include "reports/profit/core/tax_invoice_report.h"
#include "reports/profit/core/vat_split_by_item.h"
#include "reports/profit/core/vat_split_report.h"
#include "reports/profit/core/vat_split_walk.h"
#include "reports/recording_row_sink.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QStringList kKeys = {"SUM",           "LIST",           "SUM_TOTAL",        "SUM_LIST_PAGE",   "MESS_POS_1",
                           "BEGIN_TAXINV",  "END_TAXINV",     "SUM_ITEM_AMOUNT",  "FROM_DATE",       "TO_DATE",
                           "FROM_TAXDATE",  "TO_TAXDATE",     "FROM_AR_CODE",     "TO_AR_CODE",      "FROM_DOCNO",
                           "TO_DOCNO",      "FROM_CUSGROUP",  "TO_CUSGROUP",      "FROM_CUSTGROUP",  "TO_CUSTGROUP",
                           "FROM_CUSTYPE",  "FROM_ITEM",      "FROM_ITEM_BRAND",  "GROUP_FROM_ITEM", "FROM_CASHIER",
                           "TO_CASHIER",    "FROM_SALE_CODE", "FROM_DEPART_CODE", "NO_SPEC_BRAND",   "TAXCASE",
                           "EXCEPTIONTAX",  "ZERO_TAX",       "TO_ITEM_BRAND",    "TO_CUSTYPE",      "TO_ITEM",
                           "GROUP_TO_ITEM", "TO_SALE_CODE",   "TO_DEPART_CODE"};

struct DialogOf {
    const char* name;
    ReportDialogFrame frame;
};

QList<DialogOf> twelveDialogs(DbEngine engine)
{
    return {{"full", TaxInvoiceDialogFrame(TaxInvoiceReport::Full)},
            {"abbreviated", TaxInvoiceDialogFrame(TaxInvoiceReport::Abbreviated)},
            {"cancelled", TaxInvoiceDialogFrame(TaxInvoiceReport::CancelledAbbreviated)},
            {"date", VatSplitDialogFrame(VatSplitMember::Date, engine)},
            {"department", VatSplitDialogFrame(VatSplitMember::Department, engine)},
            {"cashier", VatSplitDialogFrame(VatSplitMember::Cashier, engine)},
            {"salesperson", VatSplitDialogFrame(VatSplitMember::Salesperson, engine)},
            {"customer group", VatSplitDialogFrame(VatSplitMember::CustomerGroup, engine)},
            {"customer type", VatSplitDialogFrame(VatSplitMember::CustomerType, engine)},
            {"brand", VatSplitDialogFrame(VatSplitMember::Brand, engine)},
            {"item group", VatSplitDialogFrame(VatSplitMember::ItemGroup, engine)},
            {"item", VatSplitByItemDialogFrame()}};
}

class TaxReportsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.companyConfig.QtyPoint = 0;
        app.MainDataSource.SetYearType(YearBuddhist);
    }

    void insert(const char* table, const QVariantMap& row)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, {row}, &why)) << why.toStdString();
    }

    // A bill header; its stored amounts are 1..8 times base so each column is told apart.
    void bill(const char* docNo, const char* date, int posStatus, int cancelled, const char* taxNo, const char* arCode,
              double base = 1, double discount = -1)
    {
        insert("KXArInvoice", {{"DocNo", docNo},
                               {"DocDate", date},
                               {"PosStatus", posStatus},
                               {"IsCancel", cancelled},
                               {"TaxNo", taxNo},
                               {"ArCode", arCode},
                               {"ArName", QStringLiteral("Stored ") + arCode},
                               {"SumOfItemAmount", base},
                               {"DiscountAmount", discount < 0 ? 2 * base : discount},
                               {"BeforeTaxAmount", 3 * base},
                               {"TaxAmount", 4 * base},
                               {"TotalAmount", 5 * base},
                               {"NetDebtAmount", 6 * base},
                               {"ExceptTaxAmount", 7 * base},
                               {"ZeroTaxAmount", 8 * base},
                               {"NetAmount", 9 * base}});
    }

    // A sale line of a saved bill; a voided one when cancelled.
    void line(const char* docNo, const char* date, int taxKind, double amount, double net, const QVariant& brand,
              const char* item = "P1", int cancelled = 0)
    {
        insert("KXARInvoiceSub", {{"DocNo", docNo},
                                  {"DocDate", date},
                                  {"ItemCode", item},
                                  {"UnitCode", "U1"},
                                  {"Qty", 1},
                                  {"ExceptTax", taxKind},
                                  {"Amount", amount},
                                  {"NetAmount", net},
                                  {"BrandCode", brand},
                                  {"PosStatus", 1},
                                  {"TransState", 0},
                                  {"IsCancel", cancelled}});
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist}; }

    // The report's rows as the recording sink writes them, over its dialog's statement.
    QStringList walk(const ReportViewFrame& frame, const ReportRangeQuery& query, const QList<RangeTexts>& texts = {})
    {
        const BuiltReportRanges built = BuildReportRanges(query, texts, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << built.statement.sql.toStdString();
        CNameLookups names(app.MainDataSource);
        CRecordingRowSink sink;
        const std::unique_ptr<CReportWalk> walk = frame.makeWalk(sink, names, AppKeyText(), 2);
        walk->Run(rows);
        links = sink.links;
        return sink.rows;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList links;
};

// Every dialog: nothing entered, a to value alone, the dates, the codes of each kind with
// an apostrophe and Thai letters; each statement runs on the engine.
TEST_P(TaxReportsTest, TheTwelveDialogsBuildBoundStatementsAndTheirLines)
{
    struct Case {
        const char* dialog;       // "" every dialog
        QList<RangeTexts> texts;  // by range
        const char* conditions;   // between the base SELECT and the tail
        QVariantList values;
        QStringList lines;
    };
    const QDate first(2026, 12, 1);
    const QDate last(2026, 12, 31);
    const Case cases[] = {
        {"", {}, "", {}, {}},
        {"", {{"", "31/12/2569"}, {"", "Z"}, {"", "Z"}, {"", "Z"}}, "", {}, {}},
        {"", {{"01/12/2569", ""}}, " AND  DocDate = ? ", {first}, {"FROM_DATE   01/12/2569 "}},
        {"",
         {{"01/12/2569", "31/12/2569"}},
         " AND  DocDate BETWEEN ? AND ? ",
         {first, last},
         {"FROM_DATE   01/12/2569   TO_DATE   31/12/2569"}},
        // The tax dates filter the bill date too, alone or with the dates.
        {"full",
         {{}, {"01/12/2569", "31/12/2569"}},
         " AND  DocDate BETWEEN ? AND ? ",
         {first, last},
         {"FROM_TAXDATE   01/12/2569   TO_TAXDATE   31/12/2569"}},
        {"abbreviated",
         {{"01/12/2569", ""}, {"01/12/2569", "31/12/2569"}},
         " AND  DocDate = ?  AND  DocDate BETWEEN ? AND ? ",
         {first, first, last},
         {"FROM_DATE   01/12/2569 ", "FROM_TAXDATE   01/12/2569   TO_TAXDATE   31/12/2569"}},
        {"cancelled",
         {{}, {}, {"O'Neil", "ลูกค้า9"}, {"ABB'1", ""}},
         " AND  ArCode BETWEEN ? AND ?  AND  DocNo = ? ",
         {"O'Neil", "ลูกค้า9", "ABB'1"},
         {"FROM_AR_CODE   O'Neil   TO_AR_CODE   ลูกค้า9", "FROM_DOCNO   ABB'1"}},
        {"customer type",
         {{}, {"ท'1", ""}, {"G'1", "G9"}},
         " AND  CustTypeCode = ?  AND  CustGroupCode BETWEEN ? AND ? ",
         {"ท'1", "G'1", "G9"},
         {"FROM_CUSTYPE   ท'1", "FROM_CUSGROUP  G'1   TO_CUSGROUP  G9"}},
        {"customer group", {{}, {}, {"G'1", ""}}, " AND  CustGroupCode = ? ", {"G'1"}, {"FROM_CUSTGROUP  G'1"}},
        {"brand",
         {{}, {"สินค้า'1", ""}, {"B1", "B2"}, {"G1", ""}},
         " AND  ItemCode = ?  AND  BrandCode BETWEEN ? AND ?  AND  GroupCode = ? ",
         {"สินค้า'1", "B1", "B2", "G1"},
         {"FROM_ITEM   สินค้า'1", "FROM_ITEM_BRAND  B1   TO_ITEM_BRAND  B2", "GROUP_FROM_ITEM  G1"}},
        {"cashier",
         {{}, {"D'1", ""}, {"S1", ""}, {"K'1", "K9"}},
         " AND  DepartCode = ?  AND  SaleCode = ?  AND  CashierCode BETWEEN ? AND ? ",
         {"D'1", "S1", "K'1", "K9"},
         {"FROM_DEPART_CODE   D'1", "FROM_SALE_CODE   S1", "FROM_CASHIER  K'1   TO_CASHIER  K9"}},
    };
    for (const DialogOf& dialog : twelveDialogs(GetParam())) {
        const ReportRangeQuery& query = dialog.frame.query;
        for (const Case& c : cases) {
            if (*c.dialog != '\0' && QLatin1String(c.dialog) != QLatin1String(dialog.name))
                continue;
            const BuiltReportRanges built = BuildReportRanges(query, c.texts, context());
            const std::string name = std::string(dialog.name) + " / " + std::to_string(&c - cases);
            EXPECT_EQ(built.statement.sql, query.baseSelect + c.conditions + query.tail) << name;
            EXPECT_EQ(built.statement.values, c.values) << name;
            EXPECT_EQ(built.lines, c.lines) << name;
            CZRowset rows(&app.MainDataSource);
            EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << name;
        }
        // A date the program cannot read stops the dialog at that range.
        EXPECT_FALSE(FindUnreadableDate(query, {{"01/12/2569", "31/12/2569"}}, YearBuddhist)) << dialog.name;
        const std::optional<RangeEditRef> bad = FindUnreadableDate(query, {{"01/12/2569", "31/13/2569"}}, YearBuddhist);
        ASSERT_TRUE(bad) << dialog.name;
        EXPECT_EQ(bad->range, 0) << dialog.name;
        EXPECT_TRUE(bad->to) << dialog.name;
    }
}

// The ranges pick the bills the reports list: the date and tax-date pair narrow together,
// a customer and a bill number pick one bill.
TEST_P(TaxReportsTest, RangesPickTheRowsOfEachReport)
{
    bill("F1", "2026-12-01", 2, 0, "IV1", "C'1");
    bill("F2", "2026-12-02", 3, 0, "IV2", "C2");
    bill("A1", "2026-12-01", 1, 0, "", "C'1");
    bill("A2", "2026-12-03", 1, 1, "", "C2");
    line("A1", "2026-12-01", 0, 10.7, 10, "B1");
    line("F2", "2026-12-02", 1, 5, 5, "B2");
    struct Case {
        ReportDialogFrame frame;
        QList<RangeTexts> texts;
        int rows;
    };
    const Case cases[] = {
        {TaxInvoiceDialogFrame(TaxInvoiceReport::Full), {}, 2},
        {TaxInvoiceDialogFrame(TaxInvoiceReport::Full), {{"01/12/2569", "02/12/2569"}, {"02/12/2569", ""}}, 1},
        {TaxInvoiceDialogFrame(TaxInvoiceReport::Full), {{}, {}, {"C'1", ""}}, 1},
        {TaxInvoiceDialogFrame(TaxInvoiceReport::Abbreviated), {{}, {}, {}, {"A1", ""}}, 1},
        {TaxInvoiceDialogFrame(TaxInvoiceReport::CancelledAbbreviated), {}, 1},
        {VatSplitDialogFrame(VatSplitMember::Brand, GetParam()), {}, 2},
        {VatSplitDialogFrame(VatSplitMember::Brand, GetParam()), {{}, {}, {"B2", ""}}, 1},
        {VatSplitByItemDialogFrame(), {{"01/12/2569", ""}}, 1},
    };
    for (const Case& c : cases) {
        const BuiltReportRanges built = BuildReportRanges(c.frame.query, c.texts, context());
        CZRowset rows(&app.MainDataSource);
        ASSERT_TRUE(rows.Open(built.statement.sql, built.statement.values));
        EXPECT_EQ(rows.GetRecordCount(), c.rows) << built.statement.sql.toStdString();
    }
}

// The full report: days with their invoices and customers, a cancelled invoice marked,
// counted and without amounts, abbreviated bills left out; the stored name on the bill;
// the net column the bill's net owed, as in the abbreviated reports (not NetAmount).
TEST_P(TaxReportsTest, FullTaxInvoicesListTheStoredAmountsAndMarkTheCancelled)
{
    bill("F1", "2026-12-01", 2, 0, "IV1", "C1", 1);
    bill("F2", "2026-12-01", 3, 1, "IV2", "C2", 10);
    bill("F3", "2026-12-02", 2, 0, "IV3", "C1", 100);
    bill("A1", "2026-12-01", 1, 0, "", "C1", 1000);
    const QStringList rows =
        walk(TaxInvoiceViewFrame(TaxInvoiceReport::Full), TaxInvoiceRangeQuery(TaxInvoiceReport::Full));
    EXPECT_EQ(rows, (QStringList{
                        "0 0 400 |01/12/2569",
                        "1 0 400 ||01/12/2569|IV1|F1",
                        "2 0 400 ||C1|Stored C1|1.00|2.00|3.00|4.00|6.00|7.00|8.00|6.00",
                        "1 0 400 ||01/12/2569|IV2|MESS_POS_1 F2",
                        "2 0 400 ||C2|Stored C2",
                        "2 1 400 |||SUM 2 LIST|1.00|2.00|3.00|4.00|6.00|7.00|8.00|6.00",
                        "0 0 400 |02/12/2569",
                        "1 0 400 ||02/12/2569|IV3|F3",
                        "2 0 400 ||C1|Stored C1|100.00|200.00|300.00|400.00|600.00|700.00|800.00|600.00",
                        "2 1 400 |||SUM 1 LIST|100.00|200.00|300.00|400.00|600.00|700.00|800.00|600.00",
                        "2 1 400 |||SUM_LIST_PAGE 3 |101.00|202.00|303.00|404.00|606.00|707.00|808.00|606.00",
                        "2 1 400 |||SUM_TOTAL 3 LIST|101.00|202.00|303.00|404.00|606.00|707.00|808.00|606.00",
                    }));
    EXPECT_EQ(links.mid(1, 4), (QStringList{"3", "1", "3", "1"}));
}

// The abbreviated reports: the name from the customer record, the total amount and the
// net owed in their columns, and the closing rows with the first and last numbers (the
// bill number where no tax-invoice number was given) and the sum of the total amounts.
TEST_P(TaxReportsTest, AbbreviatedReportsCloseWithTheFirstAndLastNumbers)
{
    insert("KXAr", {{"Code", "C1"}, {"Name1", "Record C1"}});
    bill("A2", "2026-12-01", 1, 0, "", "C1", 1);
    bill("A1", "2026-12-01", 1, 0, "", "C9", 10);
    bill("A3", "2026-12-02", 1, 0, "T3", "C1", 100);
    bill("X1", "2026-12-02", 1, 1, "", "C1", 1000);
    bill("X2", "2026-12-03", 1, 1, "", "C1", 1);
    const QStringList rows =
        walk(TaxInvoiceViewFrame(TaxInvoiceReport::Abbreviated), TaxInvoiceRangeQuery(TaxInvoiceReport::Abbreviated));
    ASSERT_EQ(rows.size(), 15) << rows.join('\n').toStdString();
    EXPECT_EQ(rows[1], "1 0 400 ||01/12/2569|A1");
    EXPECT_EQ(rows[2], "2 0 400 ||C9||10.00|20.00|30.00|40.00|50.00|70.00|80.00|60.00");
    EXPECT_EQ(rows[4], "2 0 400 ||C1|Record C1|1.00|2.00|3.00|4.00|5.00|7.00|8.00|6.00");
    EXPECT_EQ(
        rows.mid(11),
        (QStringList{"2 1 400 |||SUM_TOTAL 3 LIST|111.00|222.00|333.00|444.00|555.00|777.00|888.00|666.00",
                     "2 0 400 |||BEGIN_TAXINV|A1", "2 0 400 |||END_TAXINV|T3", "2 0 400 |||SUM_ITEM_AMOUNT|555.00"}));
    EXPECT_EQ(links[1], "2");

    const QStringList cancelled = walk(TaxInvoiceViewFrame(TaxInvoiceReport::CancelledAbbreviated),
                                       TaxInvoiceRangeQuery(TaxInvoiceReport::CancelledAbbreviated));
    ASSERT_EQ(cancelled.size(), 13) << cancelled.join('\n').toStdString();
    EXPECT_EQ(cancelled[1], "1 0 400 ||02/12/2569||X1");
    EXPECT_EQ(links[1], "3");
    EXPECT_EQ(cancelled.mid(10), (QStringList{"2 0 400 |||BEGIN_TAXINV|X1", "2 0 400 |||END_TAXINV|X2",
                                              "2 0 400 |||SUM_ITEM_AMOUNT|5,005.00"}));
}

TEST_P(TaxReportsTest, NoBillsGiveOnlyAnEmptyPageSummary)
{
    EXPECT_EQ(
        walk(TaxInvoiceViewFrame(TaxInvoiceReport::Abbreviated), TaxInvoiceRangeQuery(TaxInvoiceReport::Abbreviated)),
        QStringList{"2 1 400 |||SUM_LIST_PAGE 0 ||||||||"});
    EXPECT_TRUE(walk(VatSplitViewFrame(VatSplitMember::Brand), VatSplitRangeQuery(VatSplitMember::Brand, GetParam()))
                    .isEmpty());
}

// The VAT split by brand and by date over tax kinds 0, 1, 2 and 9, a bill of two tax kinds
// and two brands with a discount (its shares add up to it), the keys "." and empty (NULL
// and '' alike); a voided line counts nowhere.
TEST_P(TaxReportsTest, VatSplitCountsEachBillDiscountOnce)
{
    insert("KXItemBrand", {{"Code", "A"}, {"Name", "Brand A"}});
    bill("B1", "2026-12-01", 1, 0, "", "C1", 1, 10);
    line("B1", "2026-12-01", 0, 107, 100, "A");
    line("B1", "2026-12-01", 1, 50, 50, "B");
    bill("B2", "2026-12-01", 1, 0, "", "C1", 1, 0);
    line("B2", "2026-12-01", 2, 20, 20, "A");
    line("B2", "2026-12-01", 9, 5, 5, ".");
    bill("B3", "2026-12-02", 1, 0, "", "C1", 1, 1);
    line("B3", "2026-12-02", 0, 10.7, 10, "");
    line("B3", "2026-12-02", 0, 5.35, 5, QVariant());
    line("B3", "2026-12-02", 0, 999, 999, "A", "P1", 1);
    struct Case {
        VatSplitMember member;
        QStringList rows;
    };
    const Case cases[] = {
        {VatSplitMember::Brand,
         {"0 0 400 |NO_SPEC_BRAND||16.05|1.05|||1.00|15.05", "0 0 400 |.|||||||",
          "0 0 400 |A|Brand A|107.00|7.00||20.00|6.82|120.18", "0 0 400 |B||||50.00||3.18|46.82",
          "0 1 400 ||SUM_TOTAL 4 LIST|123.05|8.05|50.00|20.00|11.00|182.05"}},
        {VatSplitMember::Date,
         {"0 0 400 |01/12/2569|107.00|7.00|50.00|20.00|10.00|167.00", "0 0 400 |02/12/2569|16.05|1.05|||1.00|15.05",
          "0 1 400 |SUM_TOTAL 2 LIST|123.05|8.05|50.00|20.00|11.00|182.05"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(VatSplitViewFrame(c.member), VatSplitRangeQuery(c.member, GetParam())), c.rows);
    // A range that leaves a bill's lines out leaves out their share.
    EXPECT_EQ(walk(VatSplitViewFrame(VatSplitMember::Brand), VatSplitRangeQuery(VatSplitMember::Brand, GetParam()),
                   {{}, {}, {"B", ""}}),
              (QStringList{"0 0 400 |B||||50.00||3.18|46.82", "0 1 400 ||SUM_TOTAL 1 LIST|||50.00||3.18|46.82"}));
}

// Bills without a discount (one with no header at all) add to the same key and tax kind as
// a discounted bill's rows, whose shares still add up to its discount.
TEST_P(TaxReportsTest, VatSplitAddsUndiscountedBillsToTheSharedRows)
{
    bill("D1", "2026-12-01", 1, 0, "", "C1", 1, 3);
    line("D1", "2026-12-01", 0, 107, 100, "A");
    line("D1", "2026-12-01", 1, 100, 100, "A");
    bill("N1", "2026-12-01", 1, 0, "", "C1", 1, 0);
    line("N1", "2026-12-01", 0, 53.5, 50, "A");
    line("N2", "2026-12-02", 1, 20, 20, "A");
    EXPECT_EQ(walk(VatSplitViewFrame(VatSplitMember::Brand), VatSplitRangeQuery(VatSplitMember::Brand, GetParam())),
              (QStringList{"0 0 400 |A||160.50|10.50|120.00||3.00|277.50",
                           "0 1 400 ||SUM_TOTAL 1 LIST|160.50|10.50|120.00||3.00|277.50"}));
}

// The summary by item: one row per item, unit and bill, the item master's tax case, the
// unit's name, the VAT in the amount, and the page summary right before the grand total;
// a voided line counts nowhere.
TEST_P(TaxReportsTest, SummaryByItemShowsTheMastersTaxCase)
{
    insert("KXItem", {{"Code", "P1"}, {"Name1", "Rice"}, {"EXCEPTTAX", 1}});
    insert("KXItemUnit", {{"Code", "U1"}, {"Name", "Bag"}});
    line("B1", "2026-12-01", 0, 107, 100, "A");
    line("B2", "2026-12-01", 0, 53.5, 50, "A");
    line("B2", "2026-12-01", 0, 10, 10, "A", "P9");
    line("B2", "2026-12-01", 0, 999, 999, "A", "P1", 1);
    EXPECT_EQ(
        walk(VatSplitByItemViewFrame(), VatSplitByItemRangeQuery()),
        (QStringList{"0 0 400 |P1|Rice|EXCEPTIONTAX|Bag|1||7.00|107.00",
                     "0 0 400 |P1|Rice|EXCEPTIONTAX|Bag|1||3.50|53.50", "0 0 400 |P9||TAXCASE|Bag|1|||10.00",
                     "0 1 400 ||SUM_LIST_PAGE 3 |||||10.50|170.50", "0 1 400 ||SUM_TOTAL 3 LIST|||||10.50|170.50"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxReportsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// Shares of a bill's discount, in satang: by amount, cut, what is left on the largest
// row; a bill of total 0 on its first row; lines left out keep their share.
TEST(TaxReportsDiscountShare, SharesAddUpToTheDiscount)
{
    struct Case {
        QList<qint64> amounts;
        qint64 discount;
        qint64 lineTotal;
        QList<qint64> shares;
    };
    const Case cases[] = {
        {{10700, 5000}, 1000, 15700, {682, 318}},
        {{100, 100, 100}, 100, 300, {34, 33, 33}},
        {{1070, 535}, 100, 1605, {67, 33}},
        {{0, 0}, 500, 0, {500, 0}},
        {{3333}, 100, 10000, {33}},  // the lines left out are the larger part
        {{6667}, 100, 10000, {67}},  // the row is the larger part
        {{5000, 20000}, 0, 25000, {0, 0}},
        {{999999999999, 1}, 999999999999, 1000000000000, {999999999999, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareBillDiscount(c.amounts, c.discount, c.lineTotal), c.shares) << c.discount;
}

// A bill number (a cancelled invoice's too) asks for the sale screen on that bill, a
// customer code for the customer; nothing else asks for anything.
TEST(TaxReportsDrillDown, BillNumbersAndCustomerCodesOpenTheirForms)
{
    struct Case {
        TaxInvoiceReport report;
        int column;
        int level;
        const char* text;
        int command;  // 0: nothing
        const char* column_;
        const char* value;
    };
    const Case cases[] = {
        {TaxInvoiceReport::Full, kTaxColDocNo, kTaxInvoiceLevel, "F1", kCmdFrontStoreSale, "DocNo", "F1"},
        {TaxInvoiceReport::Full, kTaxColDocNo, kTaxInvoiceLevel, "Cancelled F2", kCmdFrontStoreSale, "DocNo", "F2"},
        {TaxInvoiceReport::Full, kTaxColNumber, kTaxInvoiceLevel, "IV1", 0, "", ""},
        {TaxInvoiceReport::Full, kTaxColArCode, kTaxCustomerLevel, "C'1", kCmdCustomersAndMembers, "Code", "C'1"},
        {TaxInvoiceReport::Full, kTaxColArCode, kTaxCustomerLevel, " ", 0, "", ""},
        {TaxInvoiceReport::Abbreviated, kTaxColNumber, kTaxInvoiceLevel, "A1", kCmdFrontStoreSale, "DocNo", "A1"},
        {TaxInvoiceReport::Abbreviated, kTaxColDocNo, kTaxInvoiceLevel, "A1", 0, "", ""},
        {TaxInvoiceReport::CancelledAbbreviated, kTaxColDocNo, kTaxInvoiceLevel, "X1", kCmdFrontStoreSale, "DocNo",
         "X1"},
        {TaxInvoiceReport::CancelledAbbreviated, 0, kTaxDayLevel, "01/12/2569", 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto drillDown = TaxInvoiceDrillDown(c.report, c.column, c.level, c.text, "Cancelled");
        ASSERT_EQ(drillDown.has_value(), c.command != 0) << c.text;
        if (!drillDown)
            continue;
        EXPECT_EQ(drillDown->command, c.command) << c.text;
        EXPECT_EQ(drillDown->record.column, c.column_) << c.text;
        EXPECT_EQ(drillDown->record.value.toString(), c.value) << c.text;
    }
}

}  // namespace
