// The held bills, goods received, return coupons and price comparison without a window:
// the statements their dialogs build, and the walks of a few rows of an empty company
// into the report's rows, on both engines.

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/cn_coupon_report.h"
#include "reports/cashier/core/compare_price.h"
#include "reports/cashier/core/held_bill_report.h"
#include "reports/cashier/core/stock_in_report.h"
#include "reports/core/group_key_order.h"
#include "reports/recording_row_sink.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

// Checks report statements and the rows walked from them, with no view or dialog involved. A test
// puts rows into a scratch company, builds a statement from the texts a user would type, and walks
// its result set into a recording sink whose rows are compared as plain strings. The sink belongs
// to the fixture and keeps growing, so a test that walks twice clears it in between. In a recorded
// row the first number is the level, the second is 1 on a summary row, and the cells follow,
// separated by bars. The tests are repeated for each database engine.
const QStringList kKeys = {"SUM",
                           "LIST",
                           "SUM_TOTAL",
                           "SUM_LIST_PAGE",
                           "GROUP_TOTAL",
                           "GROUP_ROW_COUNT %1",
                           "STOCKIN_PAGE_LINES %1",
                           "CNCOUPON_ROW_COUNT %1",
                           "CNCOUPON_USED",
                           "CNCOUPON_UNUSED",
                           "CNCOUPON_CANCELLED",
                           "CNCOUPON_ALL",
                           "CNCOUPON_STATUS",
                           "COMPARE_PRICE_LEVEL %1",
                           "FROM_DATE",
                           "TO_DATE",
                           "FROM_EXPIRDATE",
                           "FROM_CASHIER",
                           "TO_CASHIER",
                           "FROM_SALE_CODE",
                           "TO_SALE_CODE",
                           "FROM_MACHINE_CODE",
                           "TO_MACHINE_CODE",
                           "FROM_DOCNO",
                           "FROM_DEPART_CODE",
                           "CNCOUPON_FROM_CODE",
                           "CNCOUPON_FROM_BEGIN",
                           "CNCOUPON_FROM_NO",
                           "CNCOUPON_TO_NO",
                           "FROM_ITEMCODE",
                           "TO_ITEMCODE",
                           "FROM_ITEMGROUP"};

// The engine is the test parameter, so a test body has to hold for each of them: SQL written here
// and the expected texts may not depend on one engine's dialect or number format.
class StockReportsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        // Loads each key as its own text, so expected rows and lines show keys instead of
        // translated wording. A key that takes a number carries its %1 here, which is how
        // GROUP_ROW_COUNT %1 comes out as "GROUP_ROW_COUNT 2". A key newly used by one of these
        // reports has to be added to the list.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        // Typed and shown dates count Buddhist years, 543 ahead of the Gregorian ones: 01/12/2569
        // in a text is 2026-12-01 in a table.
        app.MainDataSource.SetYearType(YearBuddhist);
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        // An ASSERT leaves just the function it stands in. When an insert fails the test is marked
        // failed but its body goes on, so later mismatches in the same test may merely follow from
        // this one.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << table << ": " << why.toStdString();
    }

    // Two decimals and Buddhist years, matching what SetUp gives the company and its data source.
    // A static function has no fixture object, so the data source is reached through App() instead
    // of the member.
    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    // The rows of a report's walk over the statement.
    QStringList walk(const ReportViewFrame& frame, const CReportStatement& statement)
    {
        // Opens the statement with its bound values in order, as a view would get them from its
        // dialog. The result set must stay alive until the walk has run, since the walk reads from
        // it.
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(statement.sql, statement.values)) << app.MainDataSource.lastError().toStdString();
        CNameLookups names(app.MainDataSource);
        // A copy, because the decimals are set on it and the frame passed in is const.
        ReportViewFrame run = frame;
        run.rows.decimals = 2;
        // A frame that brings its own walk is run with that one; any other goes through the
        // general grouped walk over its row description. Both write to the same sink, so
        // expectations look alike whichever is taken.
        std::unique_ptr<CReportWalk> walk = run.makeWalk
                                                ? run.makeWalk(sink, names, AppKeyText(), 2)
                                                : std::make_unique<CGroupedWalk>(run.rows, sink, names, AppKeyText());
        walk->Run(rows);
        // Returns everything the sink holds, not just this walk's rows. Without sink.rows.clear()
        // before a second walk, the first report's rows would stand in front of the second's.
        return sink.rows;
    }

    // Declared before the application context, so it is destroyed after it: members go in reverse
    // order, and the data source inside app is gone before the scratch database is.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// One table over the four dialogs' statements: what stands between the base SELECT and
// the tail, the bound values and the condition lines; each statement runs on the engine.
TEST_P(StockReportsTest, DialogsBuildBoundConditionsAndTheirLines)
{
    // One dialog's input and the three things built from it. The texts are matched to ranges by
    // position, so an empty pair {} stands for a range left blank and keeps the later ones in
    // their places; trailing blank ranges may be left off.
    struct Case {
        const char* name;
        std::function<BuiltReportRanges(const QList<RangeTexts>&)> build;
        QList<RangeTexts> texts;
        const char* conditions;  // the statement's text after the base SELECT
        QVariantList values;
        QStringList lines;
    };
    const auto held = [](const QList<RangeTexts>& t) { return BuildReportRanges(HoldBillRangeQuery(), t, context()); };
    const auto stock = [](const QList<RangeTexts>& t) { return BuildReportRanges(StockInRangeQuery(), t, context()); };
    // The choice is captured by value, because the inner function is called long after this one
    // has returned.
    const auto coupons = [](int choice) {
        return [choice](const QList<RangeTexts>& t) { return BuildCnCouponQuery(t, choice, context()); };
    };
    const auto prices = [](int level) {
        return [level](const QList<RangeTexts>& t) { return BuildComparePriceQuery(t, level, context()); };
    };
    // Column positions that close the price statement. The loop adds them to the expected text of
    // the price cases, while the other cases write out their own ORDER BY.
    const QString priceTail = " ORDER BY 1, 3, 4, 5, 7";
    // What the cases pin down: a from value alone gives "= ?", both give BETWEEN, and a to value
    // alone gives neither condition nor line. Held bills and prices open with WHERE at the first
    // used range, whichever that is; stock and coupons continue with AND. Coupon values start with
    // two zeros even when no range is filled, and the status comes last. Quotes and Thai letters
    // must arrive as bound values, never inside the SQL.
    const Case cases[] = {
        {"held: nothing", held, {}, " ORDER BY DocDate, DocNo,CashierCode", {}, {}},
        {"held: a to value alone",
         held,
         {{"", "31/12/2569"}, {}, {"", "K9"}},
         " ORDER BY DocDate, DocNo,CashierCode",
         {},
         {}},
        {"held: where then and",
         held,
         {{}, {"01/12/2569", ""}, {}, {}, {"S'1", "ส02"}, {"POS-01", "POS-02"}},
         " WHERE  ExpireDate = ?  AND  SaleCode BETWEEN ? AND ?  AND  MachineCode BETWEEN ? AND ?  ORDER BY DocDate, "
         "DocNo,CashierCode",
         {QDate(2026, 12, 1), "S'1", "ส02", "POS-01", "POS-02"},
         {"FROM_EXPIRDATE   01/12/2569 ", "FROM_SALE_CODE   S'1   TO_SALE_CODE   ส02",
          "FROM_MACHINE_CODE   POS-01  TO_MACHINE_CODE   POS-02"}},
        {"held: cashier lines",
         held,
         {{}, {}, {"K1", "K2"}},
         " WHERE  CashierCode BETWEEN ? AND ?  ORDER BY DocDate, DocNo,CashierCode",
         {"K1", "K2"},
         {"FROM_CASHIER  K1   TO_CASHIER  K2"}},
        {"stock: every range with and",
         stock,
         {{"01/12/2569", "02/12/2569"}, {"TR'01", ""}, {"แผนก1", ""}},
         " AND  KXStkTransfer.DocDate BETWEEN ? AND ?  AND  KXStkTransfer.DocNo = ?  AND  KXStkTransfer.DepartCode = ?"
         "  ORDER BY KXStkTransfer.DocDate, KXStkTransfer.DocNo, KXStkTransfSub.ItemCode, KXStkTransfSub.UnitCode",
         {QDate(2026, 12, 1), QDate(2026, 12, 2), "TR'01", "แผนก1"},
         {"FROM_DATE   01/12/2569   TO_DATE   02/12/2569", "FROM_DOCNO   TR'01", "FROM_DEPART_CODE   แผนก1"}},
        {"coupons: used, the first entry",
         coupons(kCouponChoiceUsed),
         {},
         "AND (KXCOUPON.COUPONSTATUS = ?) ORDER BY KXCOUPON.CODE ",
         {0, 0, 1},
         {"CNCOUPON_STATUS   CNCOUPON_USED"}},
        {"coupons: not yet used is status 0",
         coupons(kCouponChoiceUnused),
         {{"CN'1", ""}, {"", "9"}, {"01/12/2569", ""}},
         " AND (KXCOUPON.CODE = ?)  AND (KXCOUPON.BEGINDATE = ?) AND (KXCOUPON.COUPONSTATUS = ?) ORDER BY KXCOUPON.CODE ",
         {0, 0, "CN'1", QDate(2026, 12, 1), 0},
         {"CNCOUPON_FROM_CODE   CN'1", "CNCOUPON_FROM_BEGIN   01/12/2569", "CNCOUPON_STATUS   CNCOUPON_UNUSED"}},
        {"coupons: cancelled, both bounds",
         coupons(kCouponChoiceCancelled),
         {{}, {"0001", "0009"}},
         " AND (KXCOUPON.STARTNO BETWEEN ? AND ?) AND (KXCOUPON.COUPONSTATUS = ?) ORDER BY KXCOUPON.CODE ",
         {0, 0, "0001", "0009", 2},
         {"CNCOUPON_FROM_NO   0001  CNCOUPON_TO_NO  0009", "CNCOUPON_STATUS   CNCOUPON_CANCELLED"}},
        {"coupons: show all has no status condition but its line",
         coupons(kCouponChoiceAll),
         {},
         "ORDER BY KXCOUPON.CODE ",
         {0, 0},
         {"CNCOUPON_STATUS   CNCOUPON_ALL"}},
        {"prices: nothing", prices(0), {}, "", {}, {}},
        {"prices: where opens the first used range",
         prices(7),
         {{}, {"", "C9"}, {"I'1", "ไอ9"}, {}, {"G1", ""}},
         " WHERE (KXItem.Code BETWEEN ? AND ?)  AND (KXItem.GroupCode = ?) ",
         {"I'1", "ไอ9", "G1", "I'1", "ไอ9", "G1"},  // once for each table's half
         {"FROM_ITEMCODE   I'1   TO_ITEMCODE   ไอ9", "FROM_ITEMGROUP   G1"}},
    };
    for (const Case& c : cases) {
        const BuiltReportRanges built = c.build(c.texts);
        // Price statements are recognised by their opening text, so a change to the start of that
        // SELECT would drop the tail from the expected text.
        const bool isPrice = built.statement.sql.startsWith("SELECT KXItem.Code");
        const QString tail = isPrice ? priceTail : QString();
        // Compares the end of the statement, which leaves the base SELECT free to change. For a
        // case expecting no conditions an extra one in front of the ORDER BY would still match
        // here; the comparison of the bound values is what catches it.
        EXPECT_TRUE(built.statement.sql.endsWith(QString::fromUtf8(c.conditions) + tail))
            << c.name << ": " << built.statement.sql.toStdString();
        EXPECT_EQ(built.statement.values, c.values) << c.name;
        EXPECT_EQ(built.lines, c.lines) << c.name;
        // The tables are empty, so the rows do not matter: opening proves that the engine accepts
        // the SQL together with the number and types of its values.
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values))
            << c.name << ": " << app.MainDataSource.lastError().toStdString();
    }
    // The level picks its column from the fixed list; out of range, the first.
    EXPECT_TRUE(BuildComparePriceQuery({}, 7, context()).statement.sql.contains("SALEPRICE8 AS SALEPRICE"));
    // Levels count from 0 while the columns count from 1, so 7 reads SALEPRICE8. A level of 99
    // falls back to SALEPRICE1 and never reaches the statement as a column name.
    EXPECT_TRUE(BuildComparePriceQuery({}, 99, context()).statement.sql.contains("SALEPRICE1 AS SALEPRICE"));
    // A choice of -1 stays -1 and is not turned into one of the stored statuses 0, 1 or 2, which
    // would filter the coupons silently.
    EXPECT_EQ(CnCouponStatusOfChoice(-1), -1);
}

// The finder reports which range is wrong and on which side, so that a dialog can point to it
// before any statement is built.
TEST_P(StockReportsTest, UnreadableDatesAreFound)
{
    // The from date of the second range is readable and its to date is not, so the result must
    // name the to side and not just the range.
    const auto found = FindUnreadableDate(HoldBillRangeQuery(), {{}, {"01/12/2569", "3x/12/2569"}}, YearBuddhist);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->range, kHoldRangeExpiry);
    EXPECT_TRUE(found->to);
    EXPECT_TRUE(FindUnreadableDate(StockInRangeQuery(), {{"99/99/2569", ""}}, YearBuddhist));
    EXPECT_TRUE(FindUnreadableDate(CnCouponRangeQuery(), {{}, {}, {}, {"today", ""}}, YearBuddhist));
    // The same word on the to side with an empty from is not reported. In the statement cases a to
    // value alone adds no condition, so such a text has nothing to spoil.
    EXPECT_FALSE(FindUnreadableDate(CnCouponRangeQuery(), {{}, {}, {}, {"", "today"}}, YearBuddhist));
}

// Each held bill with its customer's name; the page summary and the closing total sum
// the net amounts exactly.
TEST_P(StockReportsTest, HeldBillsAreListedWithTheirTotals)
{
    // Customer ZZ of bill H2 has no row here: the bill must still be listed, with an empty name
    // cell, rather than vanish in a join.
    insert("KXAr", {{{"Code", "C1"}, {"Name1", "Somchai"}}});
    // Inserted with the later bill first, so the expected order can come only from the statement's
    // ORDER BY. The amounts 0.1 and 100.2 have no exact binary form, yet both totals must read
    // 100.30.
    insert("TRMHoldingBill",
           {{{"DocNo", "H2"}, {"DocDate", "2026-12-02"}, {"ArCode", "ZZ"}, {"NetDebtAmount", 0.1}},
            {{"DocNo", "H1"}, {"DocDate", "2026-12-01"}, {"ArCode", "C1"}, {"NetDebtAmount", 100.2}}});
    const BuiltReportRanges built = BuildReportRanges(HoldBillRangeQuery(), {}, context());
    EXPECT_EQ(walk(HoldBillViewFrame(), built.statement),
              (QStringList{"0 0 400 |01/12/2569|H1|Somchai|100.20", "0 0 400 |02/12/2569|H2||0.10",
                           "0 1 400 |||SUM_LIST_PAGE 2 |100.30", "0 1 400 |||SUM_TOTAL 2 LIST|100.30"}));
}

// Documents in order with their lines that are not cancelled, each closed by its
// subtotal when it has lines; a document without lines shows its header alone; cancelled
// documents are left out; item names come from the first barcode row of the item.
TEST_P(StockReportsTest, GoodsReceivedListDocumentsWithTheirLines)
{
    insert("KXDepartment", {{{"Code", "D1"}, {"Name", "Grocery"}}});
    // Two barcode rows for A1 must not double its line: one name is taken, "Rice 5kg". Item B1 of
    // document T4 has no barcode row and is shown with an empty name.
    insert("TRMBarCodeMaster", {{{"ItemCode", "A1"}, {"ItemName", "Rice 5kg"}},
                                {{"ItemCode", "A1"}, {"ItemName", "Rice (pack)"}},
                                {{"ItemCode", "A2"}, {"ItemName", "Sugar"}}});
    // Department D9 does not exist, so T2 keeps its code beside an empty name. T3 is cancelled as
    // a whole.
    insert("KXStkTransfer", {{{"DocNo", "T1"}, {"DocDate", "2026-12-01"}, {"DepartCode", "D1"}},
                             {{"DocNo", "T2"}, {"DocDate", "2026-12-02"}, {"DepartCode", "D9"}},
                             {{"DocNo", "T3"}, {"DocDate", "2026-12-02"}, {"DepartCode", "D1"}, {"IsCancel", 1}},
                             {{"DocNo", "T4"}, {"DocDate", "2026-12-03"}, {"DepartCode", "D1"}}});
    // Covers both ways a line is dropped. T1's BOX line of A1 and T2's single line are cancelled
    // themselves; T3's line is not, but its document is. T1 also has A2 before A1, so the item
    // order is put to the test.
    insert("KXStkTransfSub",
           {{{"DocNo", "T1"}, {"ItemCode", "A2"}, {"UnitCode", "BOX"}, {"Qty", 1.5}, {"SumOfCost", 7.25}},
            {{"DocNo", "T1"}, {"ItemCode", "A1"}, {"UnitCode", "PCS"}, {"Qty", 2}, {"SumOfCost", 10}},
            {{"DocNo", "T1"}, {"ItemCode", "A1"}, {"UnitCode", "BOX"}, {"Qty", 9}, {"SumOfCost", 90}, {"IsCancel", 1}},
            {{"DocNo", "T2"}, {"ItemCode", "A1"}, {"UnitCode", "PCS"}, {"Qty", 5}, {"SumOfCost", 50}, {"IsCancel", 1}},
            {{"DocNo", "T3"}, {"ItemCode", "A1"}, {"UnitCode", "PCS"}, {"Qty", 7}, {"SumOfCost", 70}},
            {{"DocNo", "T4"}, {"ItemCode", "B1"}, {"UnitCode", "PCS"}, {"Qty", 3}, {"SumOfCost", 4}}});
    const BuiltReportRanges built = BuildReportRanges(StockInRangeQuery(), {}, context());
    // T1 sums 2.00 + 1.50 = 3.50 and 10.00 + 7.25 = 17.25; T4 adds 3.00 and 4.00, which gives 6.50
    // and 21.25 at the end. The counts are of lines, 2 + 1 = 3, so T2 adds nothing to them and
    // gets no subtotal.
    EXPECT_EQ(walk(StockInViewFrame(), built.statement),
              (QStringList{"0 0 400 |01/12/2569|T1|D1|Grocery", "1 0 400 ||A1|Rice 5kg|PCS|2.00|10.00",
                           "1 0 400 ||A2|Sugar|BOX|1.50|7.25", "1 1 400 |||SUM 2 LIST||3.50|17.25",
                           "0 0 400 |02/12/2569|T2|D9|", "0 0 400 |03/12/2569|T4|D1|Grocery",
                           "1 0 400 ||B1||PCS|3.00|4.00", "1 1 400 |||SUM 1 LIST||3.00|4.00",
                           "1 1 400 |||STOCKIN_PAGE_LINES 3||6.50|21.25", "1 1 400 |||SUM_TOTAL 3 LIST||6.50|21.25"}));
    // The first three rows are T1's header and its two lines, and all three must carry the same
    // link.
    EXPECT_EQ(sink.links.mid(0, 3), (QStringList{"1", "1", "1"}));
}

// With headers but not a single line there is nothing to total: the page summary still appears,
// counting 0 with empty amount cells, and no closing total follows it.
TEST_P(StockReportsTest, GoodsReceivedWithoutLinesEndWithAnEmptyPageSummary)
{
    insert("KXStkTransfer", {{{"DocNo", "T1"}, {"DocDate", "2026-12-01"}, {"DepartCode", ""}}});
    const BuiltReportRanges built = BuildReportRanges(StockInRangeQuery(), {}, context());
    EXPECT_EQ(walk(StockInViewFrame(), built.statement),
              (QStringList{"0 0 400 |01/12/2569|T1||", "1 1 400 |||STOCKIN_PAGE_LINES 0|||"}));
}

// Return coupons only: a used coupon's value used is the sum of all its return-coupon
// receipts; an unused coupon and a used one without receipts use nothing; a cancelled one
// keeps its whole value as remaining.
TEST_P(StockReportsTest, ReturnCouponsShowTheSumOfTheirReceipts)
{
    // Together the coupons cover the three statuses, a used coupon without receipts (R4), and one
    // of another type (G1), which must not be listed although it is used and has a receipt.
    insert("KXCOUPON",
           {{{"Code", "R1"},
             {"StartNo", "001"},
             {"Name", "Return"},
             {"CouponType", 0},
             {"CouponVal", 100},
             {"CouponStatus", 1}},
            {{"Code", "R2"}, {"StartNo", "002"}, {"CouponType", 0}, {"CouponVal", 50}, {"CouponStatus", 0}},
            {{"Code", "R3"}, {"StartNo", "003"}, {"CouponType", 0}, {"CouponVal", 80}, {"CouponStatus", 2}},
            {{"Code", "R4"}, {"StartNo", "004"}, {"CouponType", 0}, {"CouponVal", 40}, {"CouponStatus", 1}},
            {{"Code", "G1"}, {"StartNo", "005"}, {"CouponType", 1}, {"CouponVal", 10}, {"CouponStatus", 1}}});
    // R1 has receipts on two bills, 30.1 + 20.2 = 50.30, leaving 49.70 of its 100. The receipt of
    // 9 names the same coupon code but another coupon type; counting it would give 59.30.
    insert("KXCOUPONRECEIVE", {{{"DocNo", "B1"}, {"CouponCode", "R1"}, {"CouponType", 0}, {"CouponVal", 30.1}},
                               {{"DocNo", "B2"}, {"CouponCode", "R1"}, {"CouponType", 0}, {"CouponVal", 20.2}},
                               {{"DocNo", "B3"}, {"CouponCode", "R1"}, {"CouponType", 1}, {"CouponVal", 9}},
                               {{"DocNo", "B3"}, {"CouponCode", "G1"}, {"CouponType", 1}, {"CouponVal", 10}}});
    const BuiltReportRanges all = BuildCnCouponQuery({}, kCouponChoiceAll, context());
    // A value used of nothing is shown as an empty cell, not as 0.00. The footer counts 4, one for
    // each coupon and not one for each receipt.
    EXPECT_EQ(walk(CnCouponViewFrame(), all.statement),
              (QStringList{"0 0 400 |R1|001|Return|||100.00|50.30|49.70|CNCOUPON_USED",
                           "0 0 400 |R2|002||||50.00||50.00|CNCOUPON_UNUSED",
                           "0 0 400 |R3|003||||80.00||80.00|CNCOUPON_CANCELLED",
                           "0 0 400 |R4|004||||40.00||40.00|CNCOUPON_USED", "0 1 400 |||CNCOUPON_ROW_COUNT 4"}));
    sink.rows.clear();
    const BuiltReportRanges used = BuildCnCouponQuery({}, kCouponChoiceUsed, context());
    const QStringList usedRows = walk(CnCouponViewFrame(), used.statement);
    // R1, R4 and the footer. R4 belongs here because the status decides, not whether receipts
    // exist.
    ASSERT_EQ(usedRows.size(), 3);
    EXPECT_TRUE(usedRows[0].startsWith("0 0 400 |R1|"));
    EXPECT_TRUE(usedRows[1].startsWith("0 0 400 |R4|"));
}

// Per item: the bands of both tables merged into one row each (the till's price, then the
// back office's), a band of one table with the other cell empty, equal rows of one table
// once; an item without prices gets one empty row; the footer counts the bands.
TEST_P(StockReportsTest, PricesAreComparedBandByBand)
{
    insert("KXItem", {{{"Code", "I1"}, {"Name1", "Item one"}},
                      {{"Code", "I2"}, {"Name1", "Item two"}},
                      {{"Code", "I3"}, {"Name1", "Item three"}}});
    // PCS is the one unit with a name, so the BOX band of I3 shows how a missing unit is handled:
    // an empty cell, and the band kept.
    insert("KXItemUnit", {{{"Code", "PCS"}, {"Name", "Piece"}}});
    // The first two rows are equal and must give one band. The band 11 to 99 exists in this table
    // alone, so its till price has to stay empty.
    insert("KXPRICELIST",
           {{{"ItemCode", "I1"},
             {"UnitCode", "PCS"},
             {"FromQty", 1},
             {"ToQty", 10},
             {"SalePrice1", 10},
             {"SalePrice8", 18}},
            {{"ItemCode", "I1"},
             {"UnitCode", "PCS"},
             {"FromQty", 1},
             {"ToQty", 10},
             {"SalePrice1", 10},
             {"SalePrice8", 18}},
            {{"ItemCode", "I1"}, {"UnitCode", "PCS"}, {"FromQty", 11}, {"ToQty", 99}, {"SalePrice1", 9}}});
    insert("TRMPRICELIST",
           {{{"ItemCode", "I1"},
             {"UnitCode", "PCS"},
             {"FromQty", 1},
             {"ToQty", 10},
             {"SalePrice1", 11},
             {"SalePrice8", 19}},
            {{"ItemCode", "I3"}, {"UnitCode", "BOX"}, {"FromQty", 1}, {"ToQty", 1}, {"SalePrice1", 5}}});
    const QStringList rows = walk(ComparePriceViewFrame(), BuildComparePriceQuery({}, 0, context()).statement);
    // I1 takes a header, two bands and a footer; I2 and I3 take a header, one row and a footer
    // each: 4 + 3 + 3 = 10.
    ASSERT_EQ(rows.size(), 10) << rows.join('\n').toStdString();
    EXPECT_EQ(rows[0], "0 0 700 |I1|Item one");
    EXPECT_TRUE(rows[1].startsWith("1 0 400 |Piece|1.00|10.00|")) << rows[1].toStdString();
    // Prices are read back as numbers, so the check does not depend on how many decimals the text
    // has. Section 0 is the part before the first bar, which makes section 4 the fourth cell.
    EXPECT_EQ(rows[1].section('|', 4, 4).toDouble(), 11);  // the till's
    EXPECT_EQ(rows[1].section('|', 5, 5).toDouble(), 10);  // the back office's
    EXPECT_TRUE(rows[2].startsWith("1 0 400 |Piece|11.00|99.00||")) << rows[2].toStdString();
    EXPECT_EQ(rows[2].section('|', 5, 5).toDouble(), 9);
    EXPECT_EQ(rows[3], "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 2");
    EXPECT_EQ(rows[4], "0 0 700 |I2|Item two");
    // Five empty cells for the item without prices. The footer after it counts 0, so this filler
    // row is not taken for a band.
    EXPECT_EQ(rows[5], "1 0 400 |||||");
    EXPECT_EQ(rows[6], "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 0");
    EXPECT_EQ(rows[7], "0 0 700 |I3|Item three");
    EXPECT_TRUE(rows[8].startsWith("1 0 400 ||1.00|1.00|")) << rows[8].toStdString();  // a unit without a name
    EXPECT_TRUE(rows[8].endsWith("|")) << rows[8].toStdString();                       // no back-office price
    EXPECT_EQ(rows[9], "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1");

    sink.rows.clear();
    const QStringList level8 = walk(ComparePriceViewFrame(), BuildComparePriceQuery({}, 7, context()).statement);
    // Index 7 reads SalePrice8 from both tables, 19 at the till and 18 in the back office, against
    // 11 and 10 at index 0. A level applied to one table only would fail here.
    EXPECT_EQ(level8[1].section('|', 4, 4).toDouble(), 19);
    EXPECT_EQ(level8[1].section('|', 5, 5).toDouble(), 18);

    // A range narrows both tables' rows: items outside it come from neither.
    for (const char* code : {"I1", "I3"}) {
        // The sink still holds the previous walk, and one[0] has to be this item's header.
        sink.rows.clear();
        const QStringList one =
            walk(ComparePriceViewFrame(), BuildComparePriceQuery({{}, {}, {code, ""}}, 0, context()).statement);
        ASSERT_FALSE(one.isEmpty()) << code;
        // Picks out the item headers and expects a single one. I1 has prices in both tables and I3
        // just at the till, so a half of the statement that ignored the range would bring in a
        // second item.
        EXPECT_EQ(one.filter(QRegularExpression("^0 0 ")), QStringList{one[0]}) << one.join('\n').toStdString();
        EXPECT_TRUE(one[0].startsWith(QStringLiteral("0 0 700 |%1|").arg(code))) << one[0].toStdString();
    }

    // Quantities stored apart that read alike are one band; the next item's equal values
    // read the same texts.
    insert("KXItem", {{{"Code", "I4"}, {"Name1", "Item four"}}, {{"Code", "I5"}, {"Name1", "Item five"}}});
    // 1.001 here and 1.004 at the till both read 1.00 with two decimals. Bands are merged by what
    // the reader sees, so I4 must get one row with both prices.
    insert("KXPRICELIST",
           {{{"ItemCode", "I4"}, {"UnitCode", "PCS"}, {"FromQty", 1.001}, {"ToQty", 5}, {"SalePrice1", 7}},
            {{"ItemCode", "I5"}, {"UnitCode", "PCS"}, {"FromQty", 1.001}, {"ToQty", 5}, {"SalePrice1", 7}}});
    insert("TRMPRICELIST",
           {{{"ItemCode", "I4"}, {"UnitCode", "PCS"}, {"FromQty", 1.004}, {"ToQty", 5}, {"SalePrice1", 8}}});
    sink.rows.clear();
    const QStringList alike =
        walk(ComparePriceViewFrame(), BuildComparePriceQuery({{}, {}, {"I4", "I5"}}, 0, context()).statement);
    // Two items of header, one band and footer. Without the merge I4 would have two bands and the
    // count would be 7.
    ASSERT_EQ(alike.size(), 6) << alike.join('\n').toStdString();
    EXPECT_TRUE(alike[1].startsWith("1 0 400 |Piece|1.00|5.00|")) << alike[1].toStdString();
    EXPECT_EQ(alike[1].section('|', 4, 4).toDouble(), 8);
    EXPECT_EQ(alike[1].section('|', 5, 5).toDouble(), 7);
    EXPECT_EQ(alike[2], "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1");
    // I5's band reads exactly like I4's just before it. It must still open its own row, with the
    // till cell empty, instead of being joined to the previous item or taking over its price of 8.
    EXPECT_TRUE(alike[4].startsWith("1 0 400 |Piece|1.00|5.00||")) << alike[4].toStdString();
    EXPECT_EQ(alike[4].section('|', 5, 5).toDouble(), 7);
}

// A price's text is kept for the next band of the same price; over many items whose
// prices repeat in another order, each item still shows its own.
TEST_P(StockReportsTest, EachItemShowsItsOwnPricesOverManyItems)
{
    // Large enough for thousands of different prices to pass through the kept texts, so a text
    // handed to the wrong price has room to show up.
    constexpr int kItems = 6000;
    // Counts from 1 to the limit inside the database, which fills each table with one statement
    // instead of 6000 inserts. It is a prefix: the SELECT that reads seq is appended to it.
    const QString items = QStringLiteral(
        "WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) ");
    CZDataSource& db = app.MainDataSource;
    // Execute returns the number of rows written, so the comparison also catches an insert that
    // ran but wrote too few.
    ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO KXItem (Code, Name1) ") + items.arg(kItems) +
                         QStringLiteral("SELECT 'P' || i, 'Item ' || i FROM seq")),
              kItems)
        << db.lastError().toStdString();
    // The till's prices all differ; the back office's repeat them in the other order on
    // every second item.
    ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO TRMPRICELIST (ItemCode, UnitCode, FromQty, ToQty, SalePrice1) ") +
                         items.arg(kItems) + QStringLiteral("SELECT 'P' || i, 'PCS', 1, 99, 1 + i * 0.25 FROM seq")),
              kItems);
    // Odd items get their till price again; even item i gets that of item 6001 - i. Item 2 thus
    // has 1 + 5999 * 0.25 = 1500.75, the price of item 5999, and the same price returns far apart
    // in the list. The second arg fills the %1 of the last literal alone, as items has already had
    // its own filled.
    ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO KXPRICELIST (ItemCode, UnitCode, FromQty, ToQty, SalePrice1) ") +
                         items.arg(kItems) +
                         QStringLiteral("SELECT 'P' || i, 'PCS', 1, 99, CASE WHEN i % 2 = 1 THEN 1 + i * 0.25"
                                        " ELSE 1 + (%1 + 1 - i) * 0.25 END FROM seq")
                             .arg(kItems)),
              kItems);
    // The codes are texts, P followed by digits, and digits sort before Z, so the range from P to
    // PZ takes in all the items.
    const QStringList rows =
        walk(ComparePriceViewFrame(), BuildComparePriceQuery({{}, {}, {"P", "PZ"}}, 0, context()).statement);
    ASSERT_EQ(rows.size(), 3 * kItems);
    for (int row = 0; row < rows.size(); row += 3) {
        // The codes sort as text, with P10 ahead of P2, so the item's number is read from its
        // header and not worked out from the row's position. A text that is no number gives 0,
        // which the next check refuses.
        const int item = rows[row].section('|', 1, 1).mid(1).toInt();
        ASSERT_GT(item, 0) << rows[row].toStdString();
        // The same rule as in the insert, worked out again here. Exact comparison is sound because
        // multiples of 0.25 of this size are held exactly in a double.
        const double office = 1 + (item % 2 == 1 ? item : kItems + 1 - item) * 0.25;
        EXPECT_EQ(rows[row + 1].section('|', 4, 4).toDouble(), 1 + item * 0.25) << rows[row + 1].toStdString();
        EXPECT_EQ(rows[row + 1].section('|', 5, 5).toDouble(), office) << rows[row + 1].toStdString();
    }
}

// Creates the whole set once for each engine, with the engine's name at the end of the test name,
// so a failure shows at once where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, StockReportsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
