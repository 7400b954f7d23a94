// The report dialogs' ranges: pieces and condition lines in the declared order, every
// typed value bound, and the built statements run on both engines.
#include <gtest/gtest.h>

#include "framework/company_app_fixture.h"
#include "reports/core/report_ranges.h"

namespace {

// The brackets show that a caption went through the text look-up: a raw FROM_DATE in a line would
// fail the comparison.
QString bracketedKey(const QString& key) { return "<" + key + ">"; }

// Year type 0 reads 05/01/2567 as 5 January 2024; year type 1 takes 01/01/2024 with its year as it
// stands.
RangeContext context(int yearType = 0) { return {bracketedKey, 2, yearType}; }

const ReportRange kDates{RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"};
const ReportRange kItems{RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"};
const ReportRange kQuantities{RangeKind::Quantity, "Qty", "FROM_QTY", "TO_QTY"};
const ReportRange kCashiers{RangeKind::Cashier, "CashierCode", "FROMCASHIER", "TOCASHIER"};

// The typed texts are matched to the ranges by position: date, item, quantity, cashier. The last
// member is a fixed line that follows the condition lines even when nothing is typed.
ReportRangeQuery saleLines()
{
    return {"SELECT * FROM KXARInvoiceSub WHERE TransState = 0",
            {kDates, kItems, kQuantities, kCashiers},
            " ORDER BY DocNo",
            {"MSG_WARING_BILLDISCOUNT"}};
}

TEST(ReportRanges, BuildsPiecesLinesAndValuesInTheDeclaredOrder)
{
    const QString base = "SELECT * FROM KXARInvoiceSub WHERE TransState = 0";
    const QString fixed = "<MSG_WARING_BILLDISCOUNT>";
    struct Case {
        const char* what;
        // One pair of from and to for each range, in order. A shorter list leaves the remaining
        // ranges empty, and {} skips one: {{}, {}, {"1", "1,000"}} fills the quantity only.
        QList<RangeTexts> texts;
        // Spaces count in the comparison: a piece ends in a space and the tail starts with one, so
        // two stand before ORDER BY.
        QString sql;
        // The values are typed, not text: "1,000" is bound as 1000.0 while its condition line
        // keeps the comma.
        QVariantList values;
        QStringList lines;
    } const cases[] = {
        {"nothing typed", {}, base + " ORDER BY DocNo", {}, {fixed}},
        {"a to alone is ignored", {{"", "31/12/2567"}, {"", "Z"}}, base + " ORDER BY DocNo", {}, {fixed}},
        {"from alone compares for equality",
         {{"05/01/2567", ""}},
         base + " AND  DocDate = ?  ORDER BY DocNo",
         {QDate(2024, 1, 5)},
         {"<FROM_DATE>   05/01/2567 ", fixed}},
        {"from and to give BETWEEN, from first",
         {{"01/01/2567", "31/01/2567"}, {"A", "M"}},
         base + " AND  DocDate BETWEEN ? AND ?  AND  ItemCode BETWEEN ? AND ?  ORDER BY DocNo",
         {QDate(2024, 1, 1), QDate(2024, 1, 31), "A", "M"},
         {"<FROM_DATE>   01/01/2567   <TO_DATE>   31/01/2567", "<FROM_ITEM>   A   <TO_ITEM>   M", fixed}},
        {"quantities with a thousands comma",
         {{}, {}, {"1", "1,000"}},
         base + " AND  Qty BETWEEN ? AND ?  ORDER BY DocNo",
         {1.0, 1000.0},
         {"<FROM_QTY>   1  <TO_QTY>   1,000", fixed}},
        {"a code with an apostrophe is a value, not statement text",
         {{}, {"O'Neil", ""}, {}, {"c'1", "c'9"}},
         base + " AND  ItemCode = ?  AND  CashierCode BETWEEN ? AND ?  ORDER BY DocNo",
         {"O'Neil", "c'1", "c'9"},
         {"<FROM_ITEM>   O'Neil", "<FROMCASHIER>  c'1   <TOCASHIER>  c'9", fixed}},
        {"a date that is no date binds NULL",
         {{"32/01/2567", ""}},
         base + " AND  DocDate = ?  ORDER BY DocNo",
         {QDate()},
         {"<FROM_DATE>   32/01/2567 ", fixed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BuiltReportRanges built = BuildReportRanges(saleLines(), c.texts, context());
        EXPECT_EQ(built.statement.sql, c.sql);
        EXPECT_EQ(built.statement.values, c.values);
        EXPECT_EQ(built.lines, c.lines);
    }
}

TEST(ReportRanges, JoinsAndFormatsAreTheDialogsOwn)
{
    // This select has no WHERE of its own, so the join must supply it: the first piece opens with
    // WHERE and the next with AND, each in parentheses.
    ReportRangeQuery query{"SELECT * FROM KXARINVOICE", {}, " ORDER BY DocNo", {}, RangeJoin::ParenthesizedWhere};
    // The range brings its own line formats, so the line for a from alone ends without the
    // trailing space that the default date format leaves.
    ReportRange dates{RangeKind::Date, "KXARINVOICE.DocDate", "FROM_DATE", "STOPDATE", "%s   %s", ""};
    query.ranges = {dates, {RangeKind::Code, "KXARINVOICE.ArCode", "FROM_AR", "TO_AR"}};
    BuiltReportRanges built = BuildReportRanges(query, {{"01/01/2024", ""}, {"A", "B"}}, context(1));
    EXPECT_EQ(built.statement.sql,
              "SELECT * FROM KXARINVOICE WHERE (KXARINVOICE.DocDate = ?)  AND (KXARINVOICE.ArCode BETWEEN ? AND ?)  "
              "ORDER BY DocNo");
    EXPECT_EQ(built.statement.values, (QVariantList{QDate(2024, 1, 1), "A", "B"}));
    EXPECT_EQ(built.lines, (QStringList{"<FROM_DATE>   01/01/2024", "<FROM_AR>   A   <TO_AR>   B"}));

    query.join = RangeJoin::Where;
    // The date is empty here, so WHERE must go to the first range that is filled, not the first
    // one declared.
    built = BuildReportRanges(query, {{}, {"A", ""}}, context(1));
    EXPECT_EQ(built.statement.sql, "SELECT * FROM KXARINVOICE WHERE  KXARINVOICE.ArCode = ?  ORDER BY DocNo");
}

// The built statements on both engines: dates compare as dates, codes as the code columns
// compare them, numbers as numbers, and a quote in a code finds its row.
class RangeStatementTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<QVariantMap> rows;
        // The rows sit on the edges of the ranges: B4 is the day before January 2024, B2 its last
        // day and B3 the day after. RICE and rice, C1 and c1 differ only in case.
        const struct {
            const char* docNo;
            QDate date;
            const char* item;
            double qty;
            const char* cashier;
        } lines[] = {
            {"B1", QDate(2024, 1, 5), "O'Neil", 1, "C1"},  {"B2", QDate(2024, 1, 31), "RICE", 500, "C2"},
            {"B3", QDate(2024, 2, 1), "rice", 1000, "c1"}, {"B4", QDate(2023, 12, 31), "SALT", 1500, "C3"},
            {"B5", QDate(2024, 1, 20), "O'Neil", 2, "C2"},
        };
        for (const auto& line : lines)
            rows << QVariantMap{{"DocNo", line.docNo}, {"DocDate", line.date},        {"ItemCode", line.item},
                                {"Qty", line.qty},     {"CashierCode", line.cashier}, {"TransState", 0}};
        insert("KXARInvoiceSub", rows);
    }

    // Returns the DocNo of each row selected, in DocNo order through the query's tail, so the
    // expected lists must be sorted the same way.
    QStringList docNos(const QList<RangeTexts>& texts)
    {
        const BuiltReportRanges built = BuildReportRanges(saleLines(), texts, context());
        CZRowset rowset(&app.MainDataSource);
        EXPECT_TRUE(rowset.Open(built.statement.sql, built.statement.values)) << built.statement.sql.toStdString();
        QStringList found;
        // An opened rowset already stands on its first row, so the loop tests for the end before
        // it fetches; fetching first would lose that row.
        for (bool more = !rowset.IsEOF(); more; more = rowset.FetchRow())
            found << rowset.GetFieldValue("DocNo");
        return found;
    }
};

TEST_P(RangeStatementTest, TheBuiltStatementSelectsTheRange)
{
    struct Case {
        const char* what;
        QList<RangeTexts> texts;
        // Reversed dates give an empty BETWEEN, and an unreadable date binds NULL, which equals no
        // row. Cashier C1 also finds c1, so B1 and B3 come back.
        QStringList docNos;
    } const cases[] = {
        {"everything", {}, {"B1", "B2", "B3", "B4", "B5"}},
        {"one day", {{"05/01/2567", ""}}, {"B1"}},
        {"January, ends included", {{"01/01/2567", "31/01/2567"}}, {"B1", "B2", "B5"}},
        {"reversed dates select nothing", {{"31/01/2567", "01/01/2567"}}, {}},
        {"an apostrophe in a code", {{}, {"o'neil", ""}}, {"B1", "B5"}},
        {"codes without regard to case", {{}, {"rice", ""}}, {"B2", "B3"}},
        {"quantities typed with a comma", {{}, {}, {"1", "1,000"}}, {"B1", "B2", "B3", "B5"}},
        {"cashiers and dates together", {{"01/01/2567", "29/02/2567"}, {}, {}, {"C1", ""}}, {"B1", "B3"}},
        {"a date that is no date", {{"99/99/2567", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(docNos(c.texts), c.docNos);
    }
    // All five rows are still there, so the empty results above come from the ranges and not from
    // lost rows.
    EXPECT_EQ(countRows("KXARInvoiceSub"), 5);
}

// Only the fixture's tests run per engine; the ReportRanges tests above compare built text and
// values and need no database.
INSTANTIATE_ON_ENGINES(RangeStatementTest);

}  // namespace
