// The coupon and card receipt reports without a window, on a few bills of an empty
// company on both engines: what every dialog's ranges build and select, the rows the walks
// make, and where a click leads.

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

#include "../recording_row_sink.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/card_receipt_reports.h"
#include "reports/cashier/core/coupon_receipt_reports.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QString kQuoted = QStringLiteral("O'Neil");
const QString kThai = QStringLiteral("ก001");

const QStringList kKeys = {"GROUP_TOTAL",
                           "GROUP_ROW_COUNT %1",
                           "FROM_DATE",
                           "TODATE",
                           "FROM_CASHIERNO",
                           "TO_CASHIERNO",
                           "FROM_DEPT",
                           "TO_DEPT",
                           "FROM_SHIFTNO",
                           "TO_SHIFTNO",
                           "FROM_CREDITTYPE",
                           "TO_CREDITTYPE",
                           "RCPT_COUPON_TYPE_RETURN",
                           "RCPT_COUPON_TYPE_GENERAL",
                           "RCPT_COUPON_TYPE_OTHER"};

class ReceiptsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXSale", {{{"Code", "K1"}, {"Name", "Mali"}}, {{"Code", "K2"}, {"Name", "Dao"}}});
        insert("KXCoupon", {{{"Code", "CP"}, {"Name", "Gift"}}});
        insert("TRMCreditType", {{{"Code", "VI"}, {"Name", "Visa"}}, {{"Code", "MC"}, {"Name", "Master"}}});
        insert("KXDepartment", {{{"Code", "D1"}, {"Name", "Front"}}, {{"Code", "D2"}, {"Name", "Back"}}});
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // A bill whose cashier, shift and department are all code.
    void addBill(const char* docNo, const char* date, const QVariant& code, const QVariant& taxNo = QVariant(),
                 int posStatus = 1, int cancelled = 0)
    {
        insert("KXArInvoice", {{{"DocNo", docNo},
                                {"DocDate", date},
                                {"CashierCode", code},
                                {"ShiftCode", code},
                                {"DepartCode", code},
                                {"TaxNo", taxNo},
                                {"PosStatus", posStatus},
                                {"IsCancel", cancelled}}});
    }

    void addCoupon(const char* docNo, const QVariant& type, double value, const char* number = "00001")
    {
        insert("KXCOUPONRECEIVE", {{{"DocNo", docNo},
                                    {"CouponCode", "CP"},
                                    {"CouponNo", number},
                                    {"ToCouponNo", number},
                                    {"CouponType", type},
                                    {"CouponVal", value}}});
    }

    // A card payment as the till writes it: the amount holds the charge.
    void addCard(const char* docNo, const char* date, const QVariant& type, double amount, double charge,
                 const QVariant& department = QVariant(), const char* cardNo = "1111")
    {
        insert("KXCreditCard", {{{"DocNo", docNo},
                                 {"ReceiveDate", date},
                                 {"CreditCardNo", cardNo},
                                 {"CreditType", type},
                                 {"ConfirmNo", "A1"},
                                 {"Amount", amount},
                                 {"ChargeAmount", charge},
                                 {"DEPARTCODE", department}}});
    }

    int rowsOf(const CReportStatement& statement)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(statement.sql, statement.values)) << statement.sql.toStdString();
        return rows.GetRecordCount();
    }

    QStringList walk(const ReportRangeQuery& query, ReportViewFrame frame, int stopAfter = -1)
    {
        const BuiltReportRanges built = BuildReportRanges(query, {}, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(built.statement.sql, built.statement.values)) << built.statement.sql.toStdString();
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        sink = CRecordingRowSink();
        sink.stopAfterSteps = stopAfter;
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        return sink.rows;
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// The ten dialogs, one table: nothing entered, a to value alone, a date alone and two
// dates, each code range with a quoted and a Thai code, the coupon type as a whole number,
// and two ranges in either order (the coupon statement opens its first condition with
// WHERE, the card statement adds every one with AND). Cancelled bills and back-office
// bills carry no card receipts.
TEST_P(ReceiptsTest, EveryDialogBindsItsRangesAndSelectsTheirRows)
{
    addBill("B1", "2026-12-01", "C1");
    addBill("B2", "2026-12-02", kQuoted);
    addBill("B3", "2026-12-02", kThai);
    addBill("X1", "2026-12-01", kQuoted, QVariant(), 1, 1);  // cancelled
    addBill("X2", "2026-12-01", kQuoted, QVariant(), 0);     // made in the back office
    addCoupon("B1", 0, 10);
    addCoupon("B2", 1, 20);
    addCoupon("B3", 2, 30);
    addCard("B1", "2026-12-01", "C1", 10, 1);
    addCard("B2", "2026-12-02", kQuoted, 20, 2);
    addCard("B3", "2026-12-02", kThai, 30, 3);
    addCard("X1", "2026-12-01", kQuoted, 99, 9);
    addCard("X2", "2026-12-01", kQuoted, 99, 9);

    struct Dialog {
        QString name;
        ReportDialogFrame frame;
        bool coupons;
    };
    QList<Dialog> dialogs;
    for (const CouponReceiptReport& report : CouponReceiptReports())
        dialogs << Dialog{report.layoutKey, CouponReceiptDialogFrame(report.key, App().MainDataSource.engine()), true};
    for (const CardReceiptReport& report : CardReceiptReports())
        dialogs << Dialog{report.layoutKey, CardReceiptDialogFrame(report.key, App().MainDataSource.engine()), false};
    ASSERT_EQ(dialogs.size(), 10);

    for (const Dialog& dialog : dialogs) {
        const ReportRangeQuery& query = dialog.frame.query;
        const std::string at = dialog.name.toStdString();
        ASSERT_EQ(query.ranges.size(), 5) << at;
        auto build = [&](QList<std::pair<int, RangeTexts>> typed) {
            QList<RangeTexts> texts(5);
            for (const auto& [range, text] : typed)
                texts[range] = text;
            return BuildReportRanges(query, texts, context());
        };

        const BuiltReportRanges none = BuildReportRanges(query, {}, context());
        EXPECT_TRUE(none.lines.isEmpty()) << at;
        EXPECT_TRUE(none.statement.values.isEmpty()) << at;
        EXPECT_FALSE(none.statement.sql.contains("WHERE (")) << at;
        EXPECT_EQ(rowsOf(none.statement), 3) << at;

        const BuiltReportRanges day = build({{0, {"02/12/2569", ""}}});
        EXPECT_EQ(day.statement.values, QVariantList{QDate(2026, 12, 2)}) << at;
        EXPECT_EQ(day.lines, QStringList{"FROM_DATE   02/12/2569"}) << at;
        EXPECT_EQ(rowsOf(day.statement), 2) << at;
        const BuiltReportRanges days = build({{0, {"01/12/2569", "01/12/2569"}}});
        EXPECT_EQ(days.lines, QStringList{"FROM_DATE   01/12/2569   TODATE   01/12/2569"}) << at;
        EXPECT_EQ(rowsOf(days.statement), 1) << at;
        EXPECT_TRUE(build({{0, {"", "01/12/2569"}}}).lines.isEmpty()) << at;

        for (int range = 1; range < 5; ++range) {
            const ReportRange& declared = query.ranges[range];
            const std::string where = at + " " + declared.column.toStdString();
            if (dialog.coupons && range == kCouponReceiptTypeRange) {
                const BuiltReportRanges one = build({{range, {"1", ""}}});
                EXPECT_EQ(one.statement.values, QVariantList{1}) << where;
                EXPECT_EQ(one.statement.values.value(0).typeId(), QMetaType::Int) << where;
                EXPECT_EQ(one.lines, QStringList{"FROM_CREDITTYPE   1"}) << where;
                EXPECT_EQ(rowsOf(one.statement), 1) << where;
                const BuiltReportRanges both = build({{range, {"0", "1"}}});
                EXPECT_EQ(both.lines, QStringList{"FROM_CREDITTYPE   0   TO_CREDITTYPE   1"}) << where;
                EXPECT_EQ(rowsOf(both.statement), 2) << where;
                continue;
            }
            for (const QString& code : {kQuoted, kThai}) {
                const BuiltReportRanges one = build({{range, {code, ""}}});
                EXPECT_EQ(one.statement.values, QVariantList{code}) << where;
                EXPECT_FALSE(one.statement.sql.contains(code)) << where;
                EXPECT_EQ(one.lines.value(0), declared.fromKey + "   " + code) << where;
                EXPECT_EQ(rowsOf(one.statement), 1) << where;
            }
            const BuiltReportRanges both = build({{range, {"C1", kQuoted}}});
            EXPECT_EQ(both.lines.value(0), declared.fromKey + "   C1   " + declared.toKey + "   " + kQuoted) << where;
            EXPECT_EQ(rowsOf(both.statement), 2) << where;
            EXPECT_TRUE(build({{range, {"", "C1"}}}).statement.values.isEmpty()) << where;
        }
        // Any two ranges, in whichever order they are declared: one opening, then AND.
        for (int first = 0; first < 5; ++first) {
            for (int second = first + 1; second < 5; ++second) {
                const auto value = [&](int range) {
                    return range == 0 ? RangeTexts{"01/12/2569", "02/12/2569"}
                                      : (dialog.coupons && range == kCouponReceiptTypeRange ? RangeTexts{"0", "2"}
                                                                                            : RangeTexts{"C1", ""});
                };
                const BuiltReportRanges two = build({{second, value(second)}, {first, value(first)}});
                const QString& sql = two.statement.sql;
                const std::string where = at + " " + std::to_string(first) + "+" + std::to_string(second);
                EXPECT_EQ(sql.count(" WHERE ("), dialog.coupons ? 1 : 0) << where;
                EXPECT_EQ(sql.count(" AND ("), dialog.coupons ? 1 : 2) << where;
                if (dialog.coupons)
                    EXPECT_LT(sql.indexOf(" WHERE ("), sql.indexOf(" AND (")) << where;
                EXPECT_EQ(two.lines.size(), 2) << where;
                const auto isCode = [&](int range) {
                    return range != 0 && !(dialog.coupons && range == kCouponReceiptTypeRange);
                };
                EXPECT_EQ(rowsOf(two.statement), isCode(first) || isCode(second) ? 1 : 3) << where;
            }
        }
        // An unreadable date is refused before anything runs.
        const std::optional<RangeEditRef> bad =
            FindUnreadableDate(query, QList<RangeTexts>{RangeTexts{"31/02/2569", ""}}, YearBuddhist);
        ASSERT_TRUE(bad) << at;
        EXPECT_EQ(bad->range, 0) << at;
    }
}

// By cashier: the empty cashiers (NULL and '') first as one group with an empty header,
// then each cashier's bold header with its name, the receipts with the coupon's name and
// the type's text, and a counted subtotal of the values. The by-type report heads its
// groups with the type's text and has no type column; the by-date list closes with one
// total. A run the user stops has no last subtotal.
TEST_P(ReceiptsTest, CouponRowsFromHeaderToSubtotal)
{
    addBill("B1", "2026-12-01", "K1", "T1");
    addBill("B2", "2026-12-01", QVariant());
    addBill("B3", "2026-12-02", "");
    addBill("B4", "2026-12-02", "k1");
    addCoupon("B1", 1, 100.5, "00001");
    addCoupon("B1", 0, 50, "00002");
    addCoupon("B2", 2, 20);
    addCoupon("B3", 7, 30);
    addCoupon("B4", QVariant(), 10);

    const auto walkOf = [&](CouponReceiptKey key, int stopAfter = -1) {
        return walk(CouponReceiptRangeQuery(key, App().MainDataSource.engine()), CouponReceiptViewFrame(key),
                    stopAfter);
    };
    QStringList byCashier = walkOf(CouponReceiptKey::Cashier);
    // NULL sorts before '' on one engine and after it on the other: within the empty
    // group the two may come either way.
    ASSERT_EQ(byCashier.size(), 9);
    std::sort(byCashier.begin() + 1, byCashier.begin() + 3);
    EXPECT_EQ(byCashier,
              (QStringList{"0 0 700 ||", "1 0 400 |01/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_OTHER|B2||20.00",
                           "1 0 400 |02/12/2569|Gift|00001|00001||B3||30.00",
                           "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 2|||||50.00", "0 0 700 |K1|Mali",
                           "1 0 400 |01/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_GENERAL|B1|T1|100.50",
                           "1 0 400 |01/12/2569|Gift|00002|00002|RCPT_COUPON_TYPE_RETURN|B1|T1|50.00",
                           "1 0 400 |02/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_RETURN|B4||10.00",
                           "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 3|||||160.50"}));
    EXPECT_EQ(sink.links.value(1), "5,6");
    EXPECT_EQ(sink.ownerLevels, (QList<int>{0, 1, 1, 0, 1, 1, 1}));

    // Stopped after four receipts: the second group has no subtotal.
    const QStringList stopped = walkOf(CouponReceiptKey::Cashier, 4);
    ASSERT_EQ(stopped.size(), 7);
    EXPECT_FALSE(stopped.last().contains("GROUP_TOTAL"));

    const QStringList byType = walkOf(CouponReceiptKey::CouponType);
    EXPECT_EQ(byType.value(0), "0 0 700 |RCPT_COUPON_TYPE_RETURN");  // no type: code 0
    EXPECT_EQ(byType.value(1), "1 0 400 |02/12/2569|Gift|00001|00001|B4||10.00|Mali");
    EXPECT_EQ(byType.value(2), "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1||||10.00");
    EXPECT_EQ(byType.value(3), "0 0 700 |RCPT_COUPON_TYPE_RETURN");  // type 0: a group of its own
    EXPECT_EQ(byType.value(12), "0 0 700 |");                        // type 7 has no text
    EXPECT_EQ(sink.links.value(1), "4,5");

    const QStringList byDate = walkOf(CouponReceiptKey::Date);
    ASSERT_EQ(byDate.size(), 6);
    EXPECT_EQ(byDate.value(0), "0 0 400 |01/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_GENERAL|B1|T1|100.50|Mali");
    EXPECT_EQ(byDate.value(5), "0 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 5|||||210.50");
    EXPECT_EQ(walkOf(CouponReceiptKey::Date, 4).size(), 4);  // stopped: no closing total
}

// The frame's rule for a key that turns empty after another key: the running group closes
// with its subtotal and the empty key heads a group of its own.
TEST_P(ReceiptsTest, AnEmptyKeyAfterAnotherKeyClosesTheGroup)
{
    addBill("B1", "2026-12-01", "K1");
    addBill("B2", "2026-12-02", QVariant());
    addCoupon("B1", 1, 10);
    addCoupon("B2", 1, 20);
    ReportRangeQuery query = CouponReceiptRangeQuery(CouponReceiptKey::Shift, App().MainDataSource.engine());
    query.tail = " ORDER BY KXARINVOICE.DOCDATE ";
    EXPECT_EQ(
        walk(query, CouponReceiptViewFrame(CouponReceiptKey::Shift)),
        (QStringList{"0 0 700 |K1|", "1 0 400 |01/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_GENERAL|B1||10.00|Mali",
                     "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1|||||10.00", "0 0 700 ||",
                     "1 0 400 |02/12/2569|Gift|00001|00001|RCPT_COUPON_TYPE_GENERAL|B2||20.00|",
                     "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1|||||20.00"}));
}

// The card amount as the till stores it holds the charge: the amount column shows it less
// the charge and the total column the stored amount, so the charge counts once. The card
// row's department, else the bill's, groups and orders the rows; the card type's name and
// the cashier's name are looked up.
TEST_P(ReceiptsTest, CardRowsShowTheChargeOnce)
{
    addBill("B1", "2026-12-01", "K1", "T1");
    addBill("B2", "2026-12-02", "K2");
    addBill("B3", "2026-12-02", "D2");
    addCard("B1", "2026-12-01", "VI", 107, 7);
    addCard("B2", "2026-12-02", "mc", 50, 0, "D1", "2222");
    addCard("B3", "2026-12-02", "VI", 20, 1, "", "3333");

    const auto walkOf = [&](CardReceiptKey key) {
        return walk(CardReceiptRangeQuery(key, App().MainDataSource.engine()), CardReceiptViewFrame(key));
    };
    EXPECT_EQ(walkOf(CardReceiptKey::Date),
              (QStringList{"0 0 400 |01/12/2569|1111|Visa|A1|B1|T1|100.00|7.00|107.00|Mali",
                           "0 0 400 |02/12/2569|2222|Master|A1|B2||50.00||50.00|Dao",
                           "0 0 400 |02/12/2569|3333|Visa|A1|B3||19.00|1.00|20.00|",
                           "0 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 3||||169.00|8.00|177.00"}));
    EXPECT_EQ(sink.links.value(0), "4,5");

    // B2's card row names D1; B3's row names none and takes its bill's D2; B1 has K1.
    EXPECT_EQ(walkOf(CardReceiptKey::Department),
              (QStringList{"0 0 700 |D1|Front", "1 0 400 |02/12/2569|2222|Master|A1|B2||50.00||50.00|Dao",
                           "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1||||50.00||50.00", "0 0 700 |D2|Back",
                           "1 0 400 |02/12/2569|3333|Visa|A1|B3||19.00|1.00|20.00|",
                           "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1||||19.00|1.00|20.00", "0 0 700 |K1|",
                           "1 0 400 |01/12/2569|1111|Visa|A1|B1|T1|100.00|7.00|107.00|Mali",
                           "1 1 400 ||GROUP_TOTAL|GROUP_ROW_COUNT 1||||100.00|7.00|107.00"}));
    QList<RangeTexts> department(5);
    department[kCardReceiptDepartmentRange] = {"D2", ""};
    EXPECT_EQ(rowsOf(BuildReportRanges(CardReceiptRangeQuery(CardReceiptKey::Department, App().MainDataSource.engine()),
                                       department, context())
                         .statement),
              1);

    // By cashier: no cashier column.
    EXPECT_EQ(walkOf(CardReceiptKey::Cashier).value(1), "1 0 400 |02/12/2569|3333|Visa|A1|B3||19.00|1.00|20.00");
    EXPECT_EQ(walkOf(CardReceiptKey::CardType).value(0), "0 0 700 |mc|Master");
}

TEST(ReceiptDrillDowns, OnlyTheBillAndTaxInvoiceNumbersOfADetailRowLeadAnywhere)
{
    struct Case {
        bool coupons;
        int key;  // CouponReceiptKey or CardReceiptKey
        int column, level;
        QString text;
        int command;  // 0: nowhere
        QString recordColumn;
    };
    const int couponCashier = int(CouponReceiptKey::Cashier);
    const int couponType = int(CouponReceiptKey::CouponType);
    const int couponDate = int(CouponReceiptKey::Date);
    const int cardShift = int(CardReceiptKey::Shift);
    const int cardDate = int(CardReceiptKey::Date);
    const Case cases[] = {
        {true, couponCashier, 5, 1, kQuoted, kCmdFrontStoreSale, "DocNo"},
        {true, couponCashier, 6, 1, "T1", kCmdFullTaxInvoice, "TaxNo"},
        {true, couponCashier, 6, 1, " ", 0, {}},
        {true, couponCashier, 0, 0, "K1", 0, {}},  // a header
        {true, couponCashier, 4, 1, "B1", 0, {}},  // the type column
        {true, couponType, 4, 1, "B1", kCmdFrontStoreSale, "DocNo"},
        {true, couponType, 5, 1, "T1", kCmdFullTaxInvoice, "TaxNo"},
        {true, couponDate, 5, 0, "B1", kCmdFrontStoreSale, "DocNo"},
        {true, couponDate, 5, 1, "B1", 0, {}},
        {false, cardShift, 4, 1, kThai, kCmdFrontStoreSale, "DocNo"},
        {false, cardShift, 5, 1, "T1", kCmdFullTaxInvoice, "TaxNo"},
        {false, cardShift, 4, 0, "S1", 0, {}},
        {false, cardShift, 6, 1, "100.00", 0, {}},
        {false, cardDate, 4, 0, "B1", kCmdFrontStoreSale, "DocNo"},
        {false, cardDate, 5, 0, "", 0, {}},
    };
    for (const Case& c : cases) {
        const auto drill = c.coupons ? CouponReceiptDrillDown(CouponReceiptKey(c.key), c.column, c.level, c.text)
                                     : CardReceiptDrillDown(CardReceiptKey(c.key), c.column, c.level, c.text);
        const std::string at = std::to_string(c.column) + "/" + std::to_string(c.level) + " " + c.text.toStdString();
        EXPECT_EQ(drill ? drill->command : 0, c.command) << at;
        if (drill) {
            EXPECT_EQ(drill->record.column, c.recordColumn) << at;
            EXPECT_EQ(drill->record.value.toString(), c.text) << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
