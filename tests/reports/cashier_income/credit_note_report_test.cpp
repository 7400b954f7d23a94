// The goods returns report without a window: the statements its ranges build for the
// returns and for their lines, and the walk of a few returns of an empty company into
// header, line, subtotal, page and grand total rows, on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "../recording_row_sink.h"
#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/credit_note_report.h"
#include "reports/cashier/core/credit_note_report_walk.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

const QStringList kReturnKeys = {"SUM",
                                 "LIST",
                                 "SUM_TOTAL",
                                 "CREDITNOTE_PAGE_LINES %1 ",
                                 "FROM_DATE",
                                 "TO_DATE",
                                 "FROM_DOCNO",
                                 "TO_DOCNO",
                                 "FROM_CASHIER",
                                 "TO_CASHIER",
                                 "FROM_DEPART",
                                 "TO_DEPART",
                                 "MSG_WARING_BILLDISCOUNT"};

class CreditNoteReportTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kReturnKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXItem", {{{"Code", "I1"}, {"Name1", "Rice"}}, {{"Code", "I2"}, {"Name1", "Soap"}}});
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // A return: till (isPos 1) or back office, live or cancelled.
    void addReturn(const char* docNo, const char* date, const char* cashier, double amount, int isPos = 1,
                   int cancelled = 0)
    {
        insert("KXCreditNote", {{{"DocNo", docNo},
                                 {"DocDate", date},
                                 {"PosDocNo", QString("B-") + docNo},
                                 {"DepartCode", "D1"},
                                 {"CashierCode", cashier},
                                 {"SumofDiffAmount", amount},
                                 {"SumOfTaxAmount", 0.07},
                                 {"SumOfTotalTax", amount},
                                 {"NetDebtAmount", amount},
                                 {"IsPos", isPos},
                                 {"IsCancel", cancelled}}});
    }

    void addLine(const char* docNo, int line, const char* item, double qty, double price, double discount,
                 int cancelled = 0, int isPos = 1)
    {
        insert("KXCreditNoteSub", {{{"DocNo", docNo},
                                    {"LineNumber", line},
                                    {"ItemCode", item},
                                    {"UnitCode", "EA"},
                                    {"DiscQty", qty},
                                    {"Price", price},
                                    {"DiscountAmount", discount},
                                    {"Amount", qty * price - discount},
                                    {"NetAmount", qty * price - discount},
                                    {"IsPos", isPos},
                                    {"IsCancel", cancelled}}});
    }

    // The return's total as the rowset gives it, which the report shows unformatted.
    QString netDebtText(const char* docNo)
    {
        CZRowset row(&app.MainDataSource);
        EXPECT_TRUE(row.Open("SELECT NetDebtAmount FROM KXCreditNote WHERE DocNo = ?", {docNo}));
        return row.GetFieldValue(1);
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist}; }

    // The report's rows over the returns the ranges list.
    QStringList walk(const QList<RangeTexts>& texts = {})
    {
        const BuiltReportRanges built = BuildReportRanges(CreditNoteRangeQuery(), texts, context());
        CZRowset returns(&app.MainDataSource);
        EXPECT_TRUE(returns.OpenForward(built.statement.sql, built.statement.values));
        CNameLookups names(app.MainDataSource);
        int linesOpened = 0;
        CCreditNoteWalk walk(sink, names, AppKeyText(), 2, app.MainDataSource, [&](CZRowset& lines) {
            ++linesOpened;
            const CReportStatement statement = CreditNoteLinesStatement(built.statement);
            return lines.OpenForward(statement.sql, statement.values);
        });
        walk.Run(returns);
        EXPECT_EQ(linesOpened, 1);  // one lines query for the whole run
        return sink.rows;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

TEST_P(CreditNoteReportTest, RangesBindTheirValuesAndEndWithTheBillDiscountNote)
{
    struct Case {
        const char* name;
        QList<RangeTexts> texts;  // by CreditNoteRange
        const char* conditions;
        QVariantList values;
        QStringList lines;  // before the bill-discount note
    };
    const Case cases[] = {
        {"nothing entered", {}, "", {}, {}},
        {"to alone", {{"", "31/12/2569"}, {"", "CN9"}, {"", "K9"}, {"", "D9"}}, "", {}, {}},
        {"one date", {{"01/12/2569", ""}}, " AND  DocDate = ? ", {QDate(2026, 12, 1)}, {"FROM_DATE   01/12/2569 "}},
        {"apostrophe and Thai codes",
         {{"01/12/2569", "31/12/2569"}, {"CN'1", "CN'9"}, {"แคชเชียร์", ""}, {"ก'1", "ฮ9"}},
         " AND  DocDate BETWEEN ? AND ?  AND  DocNo BETWEEN ? AND ?  AND  CashierCode = ?  AND  DepartCode BETWEEN ? "
         "AND ? ",
         {QDate(2026, 12, 1), QDate(2026, 12, 31), "CN'1", "CN'9", "แคชเชียร์", "ก'1", "ฮ9"},
         {"FROM_DATE   01/12/2569   TO_DATE   31/12/2569", "FROM_DOCNO   CN'1   TO_DOCNO   CN'9",
          "FROM_CASHIER  แคชเชียร์", "FROM_DEPART  ก'1   TO_DEPART  ฮ9"}},
    };
    for (const Case& c : cases) {
        const BuiltReportRanges built = BuildReportRanges(CreditNoteRangeQuery(), c.texts, context());
        EXPECT_EQ(built.statement.sql, QString("SELECT *  FROM KXCreditNote Where IsCancel = 0  AND IsPos = 1 ") +
                                           c.conditions + " ORDER BY DocDate, DocNo ")
            << c.name;
        EXPECT_EQ(built.statement.values, c.values) << c.name;
        EXPECT_EQ(built.lines, QStringList(c.lines) << "MSG_WARING_BILLDISCOUNT") << c.name;
        // Both statements run on the engine, the lines' with the same values.
        const CReportStatement lines = CreditNoteLinesStatement(built.statement);
        EXPECT_EQ(lines.values, c.values) << c.name;
        EXPECT_FALSE(lines.sql.contains("CN'1")) << c.name;
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << c.name;
        EXPECT_TRUE(rows.Open(lines.sql, lines.values)) << c.name << app.MainDataSource.lastError().toStdString();
    }
    // An unreadable date is found before it could give an empty report.
    const std::optional<RangeEditRef> unreadable =
        FindUnreadableDate(CreditNoteRangeQuery(), {{"01/12/2569", "31/02/2569"}}, YearBuddhist);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->range, kCreditNoteRangeDate);
    EXPECT_TRUE(unreadable->to);
}

// Lines in their numbers' order under their return; cancelled lines, lines not made at
// the till, cancelled returns and back-office returns are left out; a return without
// lines has its header only; totals sum quantity, price, discount and amount and count
// lines.
TEST_P(CreditNoteReportTest, ReturnsCarryTheirLiveLinesAndLineCountingTotals)
{
    addReturn("CN2", "2026-12-02", "K01", 30);
    addLine("CN2", 2, "I2", 1, 10, 0);
    addLine("CN2", 1, "I1", 2, 10, 1.5);
    addLine("CN2", 3, "I1", 9, 9, 0, 1);     // cancelled line
    addLine("CN2", 4, "I1", 9, 9, 0, 0, 0);  // not made at the till
    addReturn("CN1", "2026-12-01", "K01", 5);
    addReturn("CN3", "2026-12-02", "K02", 12.5);
    addLine("CN3", 1, "X9", 0.5, 25, 0);              // an item without a name
    addReturn("CX1", "2026-12-01", "K01", 99, 1, 1);  // cancelled
    addLine("CX1", 1, "I1", 9, 9, 0);
    addReturn("BO1", "2026-12-01", "K01", 99, 0);  // back office
    addLine("BO1", 1, "I1", 9, 9, 0);

    const QStringList rows = walk();
    EXPECT_EQ(rows, (QStringList{"0 0 400 |B-CN1|CN1|01/12/2569|D1|5.00|0.07|5.00|||" + netDebtText("CN1"),
                                 "0 0 400 |B-CN2|CN2|02/12/2569|D1|30.00|0.07|30.00|||" + netDebtText("CN2"),
                                 "1 0 400 ||I1|Rice|EA|2.00|10.00|1.50|18.50|18.50",
                                 "1 0 400 ||I2|Soap|EA|1.00|10.00||10.00|10.00",
                                 "1 1 400 |||SUM 2 LIST||3.00|20.00|1.50|28.50",
                                 "0 0 400 |B-CN3|CN3|02/12/2569|D1|12.50|0.07|12.50|||" + netDebtText("CN3"),
                                 "1 0 400 ||X9||EA|0.50|25.00||12.50|12.50", "1 1 400 |||SUM 1 LIST||0.50|25.00||12.50",
                                 "1 1 400 |||CREDITNOTE_PAGE_LINES 3 ||3.50|45.00|1.50|41.00",
                                 "1 1 400 |||SUM_TOTAL 3 LIST||3.50|45.00|1.50|41.00"}));
}

// The cashier range narrows the returns (and so their lines) though no cashier is shown;
// a run the user stops keeps the totals of what it listed; each page total starts afresh.
TEST_P(CreditNoteReportTest, RangesNarrowTheLinesAndAStoppedRunTotalsWhatItListed)
{
    addReturn("CN1", "2026-12-01", "K01", 5);
    addLine("CN1", 1, "I1", 1, 5, 0);
    addReturn("CN2", "2026-12-01", "K02", 7);
    addLine("CN2", 1, "I2", 1, 7, 0);
    const QStringList rows = walk({{}, {}, {"K02", ""}});
    EXPECT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].contains("|CN2|"));
    EXPECT_EQ(rows.last(), "1 1 400 |||SUM_TOTAL 1 LIST||1.00|7.00||7.00");

    CRecordingRowSink paged;
    const BuiltReportRanges built = BuildReportRanges(CreditNoteRangeQuery(), {}, context());
    CZRowset returns(&app.MainDataSource);
    ASSERT_TRUE(returns.Open(built.statement.sql, built.statement.values));
    CNameLookups names(app.MainDataSource);
    CCreditNoteWalk walk(paged, names, AppKeyText(), 2, app.MainDataSource, [&](CZRowset& lines) {
        const CReportStatement statement = CreditNoteLinesStatement(built.statement);
        return lines.Open(statement.sql, statement.values);
    });
    paged.stopAfterSteps = 1;  // the user cancels after the first return
    walk.Run(returns);
    EXPECT_EQ(paged.rows,
              (QStringList{"0 0 400 |B-CN1|CN1|01/12/2569|D1|5.00|0.07|5.00|||" + netDebtText("CN1"),
                           "1 0 400 ||I1|Rice|EA|1.00|5.00||5.00|5.00", "1 1 400 |||SUM 1 LIST||1.00|5.00||5.00",
                           "1 1 400 |||CREDITNOTE_PAGE_LINES 1 ||1.00|5.00||5.00",
                           "1 1 400 |||SUM_TOTAL 1 LIST||1.00|5.00||5.00"}));
    walk.AddPageSummary();
    EXPECT_EQ(paged.rows.last(), "1 1 400 |||CREDITNOTE_PAGE_LINES 0 |||||");
}

INSTANTIATE_TEST_SUITE_P(Engines, CreditNoteReportTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
