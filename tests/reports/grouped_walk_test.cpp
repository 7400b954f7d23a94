// The grouped walk on both engines: group keys as the database orders them, every change
// of key closing the running group, exact sums, page summaries, both styles.
#include <gtest/gtest.h>

#include "framework/company_app_fixture.h"
#include "recording_row_sink.h"
#include "reports/core/grouped_walk.h"

namespace {

// One sale line as a test writes it. The default shift lets tests that group by cashier alone
// leave it out, as in {"AB", 10}.
struct Line {
    QString cashier;
    double amount;
    QString shift = "S1";
};

// Texts come back as their own key, so expected rows show keys such as SUM_TOTAL or
// REPORT_TOTAL_OVERFLOW and depend on no language. Only GROUP_ROW_COUNT needs a real pattern,
// because the row count replaces its %1: two rows give "2 lines".
ReportKeyText walkTexts()
{
    return [](const QString& key) {
        if (key == "GROUP_ROW_COUNT")
            return QString("%1 lines");
        return key;
    };
}

// One group on CashierCode, its name looked up in KXSale by Code. DocNo goes to cell 1 and the
// summed Amount to cell 3; cell 2 stays free in detail rows because the subtotals put their row
// count there.
GroupedReport byCashier(ReportStyle style)
{
    GroupedReport report;
    report.style = style;
    report.groups = {{"CashierCode", true, {"KXSale", "Code", "Name"}, {}}};
    report.details = {{"DocNo", 1}, {"Amount", 3, true, true}};
    report.detailLinks = "1";
    return report;
}

// Runs a walk over real rows of KXARInvoiceSub and hands back what the sink recorded. A recorded
// row reads level, summary flag, weight, then the cells from 0, each after a bar: "1 0 400
// ||B1||10.00" is a detail row at level 1 with B1 in cell 1 and the amount in cell 3.
class GroupedWalkTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only these two codes have names. The apostrophe in C'D would break a lookup that pasted
        // the code into its SQL unquoted, and ZZ in the tests below is left without a name on
        // purpose.
        insert("KXSale", {{{"Code", "AB"}, {"Name", "Anan"}}, {{"Code", "C'D"}, {"Name", "Chai"}}});
    }

    // The lines in this order (the order the database gave them), walked.
    QStringList walk(const QList<Line>& lines, const GroupedReport& report, CRecordingRowSink& sink)
    {
        CNameLookups names(app.MainDataSource);
        CGroupedWalk walk(report, sink, names, walkTexts());
        // The local walk hides the method of the same name, so the call needs this->.
        return this->walk(lines, walk, sink);
    }

    // Takes a walk the caller built, for tests whose sink must know the walk or which read the
    // name lookups afterwards. The sink has to be the one that walk was given, since its rows are
    // the result.
    QStringList walk(const QList<Line>& lines, CGroupedWalk& walk, CRecordingRowSink& sink)
    {
        // Clears the lines of an earlier case, so a test can call this in a loop; zero rows
        // deleted is fine on the first call.
        EXPECT_GE(app.MainDataSource.Execute("DELETE FROM KXARInvoiceSub"), 0);
        QList<QVariantMap> rows;
        int number = 0;
        // Numbers run from 1 and serve as both DocNo and LineNumber, so B3 in an expected row is
        // the third line given. Sorting by LineNumber keeps keys in the order written, which lets
        // a case bring a key back after another.
        for (const Line& line : lines)
            rows << QVariantMap{{"DocNo", QString("B%1").arg(++number)},
                                {"LineNumber", number},
                                {"DocDate", QDate(2024, 1, 5)},
                                {"ItemCode", "I"},
                                {"CashierCode", line.cashier},
                                {"ShiftCode", line.shift},
                                {"Amount", line.amount}};
        insert("KXARInvoiceSub", rows);
        CZRowset rowset(&app.MainDataSource);
        EXPECT_TRUE(rowset.Open("SELECT * FROM KXARInvoiceSub ORDER BY LineNumber"));
        walk.Run(rowset);
        return sink.rows;
    }
};

// Expected rows follow one pattern: a header when the key changes, the details, a subtotal when
// the group closes, and at the end the page summary followed by the grand total. Keys are compared
// only with the running group, so C'D, AB, c'd makes three groups although the first and last are
// the same code ignoring case.
TEST_P(GroupedWalkTest, OlderStyleGroupsAsTheDatabaseOrders)
{
    struct Case {
        const char* what;
        QList<Line> lines;
        QStringList rows;
    } const cases[] = {
        {"one row",
         {{"AB", 10}},
         {"0 0 400 |AB|Anan", "1 0 400 ||B1||10.00", "1 1 400 |||SUM 1 LIST|10.00", "1 1 400 |||SUM_LIST_PAGE 1 |10.00",
          "1 1 400 |||SUM_TOTAL 1 LIST|10.00"}},
        {"keys differing only in case are one group, headed by the first spelling",
         {{"ab", 1}, {"AB", 2}, {"Ab", 3}},
         {"0 0 400 |ab|Anan", "1 0 400 ||B1||1.00", "1 0 400 ||B2||2.00", "1 0 400 ||B3||3.00",
          "1 1 400 |||SUM 3 LIST|6.00", "1 1 400 |||SUM_LIST_PAGE 3 |6.00", "1 1 400 |||SUM_TOTAL 3 LIST|6.00"}},
        {"an empty first key heads its own group",
         {{"", 1}, {"AB", 2}},
         {"0 0 400 ||", "1 0 400 ||B1||1.00", "1 1 400 |||SUM 1 LIST|1.00", "0 0 400 |AB|Anan", "1 0 400 ||B2||2.00",
          "1 1 400 |||SUM 1 LIST|2.00", "1 1 400 |||SUM_LIST_PAGE 2 |3.00", "1 1 400 |||SUM_TOTAL 2 LIST|3.00"}},
        {"a key that returns opens a new group; an apostrophe finds its name",
         {{"C'D", 5}, {"AB", 1}, {"c'd", 2}},
         {"0 0 400 |C'D|Chai", "1 0 400 ||B1||5.00", "1 1 400 |||SUM 1 LIST|5.00", "0 0 400 |AB|Anan",
          "1 0 400 ||B2||1.00", "1 1 400 |||SUM 1 LIST|1.00", "0 0 400 |c'd|Chai", "1 0 400 ||B3||2.00",
          "1 1 400 |||SUM 1 LIST|2.00", "1 1 400 |||SUM_LIST_PAGE 3 |8.00", "1 1 400 |||SUM_TOTAL 3 LIST|8.00"}},
        {"a code nobody has gives an empty name",
         {{"ZZ", 1}},
         {"0 0 400 |ZZ|", "1 0 400 ||B1||1.00", "1 1 400 |||SUM 1 LIST|1.00", "1 1 400 |||SUM_LIST_PAGE 1 |1.00",
          "1 1 400 |||SUM_TOTAL 1 LIST|1.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingRowSink sink;
        EXPECT_EQ(walk(c.lines, byCashier(ReportStyle::Older), sink), c.rows);
    }
}

TEST_P(GroupedWalkTest, AnOuterKeyChangeClosesTheInnerGroupsFirst)
{
    GroupedReport report = byCashier(ReportStyle::Older);
    // Put in front, the shift becomes level 0 and moves the cashier to level 1 and the details to
    // level 2. Its name is read from the row's own ShiftCode instead of a lookup table, hence the
    // header "S1|S1".
    report.groups.prepend({"ShiftCode", true, {}, "ShiftCode"});
    CRecordingRowSink sink;
    // At S2 the cashier subtotal (2 + 3 = 5.00) must come before the shift subtotal (1 + 2 + 3 =
    // 6.00). C'D then gets a new header although the cashier did not change, because its outer
    // group did. The last two equal subtotals are cashier and shift, each holding only B4.
    EXPECT_EQ(
        walk({{"AB", 1, "S1"}, {"C'D", 2, "S1"}, {"c'd", 3, "s1"}, {"C'D", 4, "S2"}}, report, sink),
        (QStringList{"0 0 400 |S1|S1", "1 0 400 |AB|Anan", "2 0 400 ||B1||1.00", "2 1 400 |||SUM 1 LIST|1.00",
                     "1 0 400 |C'D|Chai", "2 0 400 ||B2||2.00", "2 0 400 ||B3||3.00", "2 1 400 |||SUM 2 LIST|5.00",
                     "2 1 400 |||SUM 3 LIST|6.00", "0 0 400 |S2|S2", "1 0 400 |C'D|Chai", "2 0 400 ||B4||4.00",
                     "2 1 400 |||SUM 1 LIST|4.00", "2 1 400 |||SUM 1 LIST|4.00", "2 1 400 |||SUM_LIST_PAGE 4 |10.00",
                     "2 1 400 |||SUM_TOTAL 4 LIST|10.00"}));
}

// In this style group headers weigh 700, a subtotal carries GROUP_TOTAL with its row count, and no
// page summary or grand total follows. Two empty keys in a row stay one group: 2 + 4 = 6.00 over 2
// lines.
TEST_P(GroupedWalkTest, NewerStyleClosesAGroupBeforeAnEmptyKey)
{
    struct Case {
        const char* what;
        QList<Line> lines;
        int stopAfter;
        QStringList rows;
    } const cases[] = {
        {"an empty key closes the running group and shows an empty code",
         {{"AB", 1}, {"", 2}, {"", 4}},
         -1,
         {"0 0 700 |AB|Anan", "1 0 400 ||B1||1.00", "1 1 400 ||GROUP_TOTAL|1 lines|1.00", "0 0 700 ||",
          "1 0 400 ||B2||2.00", "1 0 400 ||B3||4.00", "1 1 400 ||GROUP_TOTAL|2 lines|6.00"}},
        {"a cancelled walk adds no last subtotal",
         {{"AB", 1}, {"AB", 2}, {"AB", 4}},
         2,
         {"0 0 700 |AB|Anan", "1 0 400 ||B1||1.00", "1 0 400 ||B2||2.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingRowSink sink;
        // A limit of -1 lets the walk run to its end; 2 stops it after the second detail row, so
        // the third line leaves no trace.
        sink.stopAfterSteps = c.stopAfter;
        EXPECT_EQ(walk(c.lines, byCashier(ReportStyle::Newer), sink), c.rows);
        EXPECT_EQ(sink.ownerLevels.count(0), c.rows.filter(" 700 ").size());  // headers take the user's columns
    }
}

// The second line is read from the same table but never shown, so subtotal, page summary and grand
// total all stand at 1 row and 1.00, not 3.00.
TEST_P(GroupedWalkTest, OlderStyleCancelledKeepsItsTotalsOfWhatWasShown)
{
    CRecordingRowSink sink;
    sink.stopAfterSteps = 1;
    EXPECT_EQ(walk({{"AB", 1}, {"AB", 2}}, byCashier(ReportStyle::Older), sink),
              (QStringList{"0 0 400 |AB|Anan", "1 0 400 ||B1||1.00", "1 1 400 |||SUM 1 LIST|1.00",
                           "1 1 400 |||SUM_LIST_PAGE 1 |1.00", "1 1 400 |||SUM_TOTAL 1 LIST|1.00"}));
    EXPECT_EQ(sink.links.value(1), "1");  // detail rows carry the link columns
}

TEST_P(GroupedWalkTest, PageSummariesCoverTheRowsOfTheirPage)
{
    // A sink with pages of three rows: as the engine does, a detail row that finds the page
    // full first has the page closed (its summary added at the foot), then starts the next.
    class PagingSink : public CRecordingRowSink {
    public:
        // Set after construction, because the walk itself needs the sink first; it must be in
        // place before the page fills.
        CGroupedWalk* walk = nullptr;
        int rowsOnPage = 0;
        bool closing = false;
        void AddRow(const QString& links, int level, int summary, int weight) override
        {
            // Closing a page adds its summary through this same method, so the flag keeps that row
            // from closing the page again. Summary rows never start a new page, even when this one
            // is full.
            if (!closing && summary == 0 && rowsOnPage >= 3) {
                closing = true;
                // The cells of the waiting detail row are already filled in when the page turns
                // out full. They are set aside while the summary writes its own, then put back;
                // otherwise B3 would lose its values or mix them into the summary.
                const auto pending = TakeCells();
                walk->AddPageSummary();
                RestoreCells(pending);
                closing = false;
                rowsOnPage = 0;
            }
            CRecordingRowSink::AddRow(links, level, summary, weight);
            if (!closing)
                ++rowsOnPage;
        }
    };
    PagingSink sink;
    CNameLookups names(app.MainDataSource);
    const GroupedReport report = byCashier(ReportStyle::Older);
    CGroupedWalk walk(report, sink, names, walkTexts());
    sink.walk = &walk;
    // The header counts as a row of the page, so header, B1 and B2 fill it and B3 triggers the
    // close. Page sums start again (1 + 2 = 3.00, then 4.00), while the group and grand totals run
    // on to 7.00.
    EXPECT_EQ(this->walk({{"AB", 1}, {"AB", 2}, {"AB", 4}}, walk, sink),
              (QStringList{"0 0 400 |AB|Anan", "1 0 400 ||B1||1.00", "1 0 400 ||B2||2.00",
                           "1 1 400 |||SUM_LIST_PAGE 2 |3.00", "1 0 400 ||B3||4.00", "1 1 400 |||SUM 3 LIST|7.00",
                           "1 1 400 |||SUM_LIST_PAGE 1 |4.00", "1 1 400 |||SUM_TOTAL 3 LIST|7.00"}));
}

TEST_P(GroupedWalkTest, ExactTotalsOverManyLines)
{
    CRecordingRowSink sink;
    QList<Line> lines;
    // Half the lines go to each cashier, so both group subtotals and the grand total are checked
    // for drift.
    for (int i = 0; i < 3000; ++i)
        lines << Line{i < 1500 ? "AB" : "C'D", 0.1};
    walk(lines, byCashier(ReportStyle::Older), sink);
    // Added up as doubles the sums fall a hair short and show 149.99 and 299.99.
    EXPECT_EQ(sink.rows.filter("SUM 1500 LIST"),
              (QStringList{"1 1 400 |||SUM 1500 LIST|150.00", "1 1 400 |||SUM 1500 LIST|150.00"}));
    EXPECT_EQ(sink.rows.last(), "1 1 400 |||SUM_TOTAL 3000 LIST|300.00");
}

// Totals past what the report can add exactly (about 9.2e16 at two decimals) say so
// instead of showing a sum wrapped round; the lines still show their amounts.
TEST_P(GroupedWalkTest, TotalsPastWhatCanBeAddedSaySo)
{
    CRecordingRowSink sink;
    QList<Line> lines;
    // Each amount is just under 1e16 units at two decimals, and a qint64 holds about 9.22e18, so
    // the sum runs over at the 923rd line, well inside the 1000.
    for (int i = 0; i < 1000; ++i)
        lines << Line{"AB", 99999999999999.0};
    walk(lines, byCashier(ReportStyle::Older), sink);
    EXPECT_EQ(sink.rows[1], "1 0 400 ||B1||99,999,999,999,999.00");
    EXPECT_EQ(sink.rows.filter("SUM 1000 LIST"), QStringList{"1 1 400 |||SUM 1000 LIST|REPORT_TOTAL_OVERFLOW"});
    EXPECT_EQ(sink.rows.last(), "1 1 400 |||SUM_TOTAL 1000 LIST|REPORT_TOTAL_OVERFLOW");
}

// Without groups every row is at level 0; the closing subtotal comes before the last page
// summary, and a detail column may show the name of its code, read once per run.
TEST_P(GroupedWalkTest, UngroupedRowsWithAClosingSubtotalAndNamedCodes)
{
    GroupedReport report;
    // The cashier code is shown twice: as it stands in cell 1 and as its KXSale name in cell 2,
    // which stays empty for ZZ.
    report.details = {{"CashierCode", 1},
                      {"CashierCode", 2, false, false, {}, {}, {"KXSale", "Code", "Name"}},
                      {"Amount", 3, true, true}};
    report.closingSubtotal = true;
    CNameLookups names(app.MainDataSource);
    CRecordingRowSink sink;
    CGroupedWalk walk(report, sink, names, walkTexts());
    EXPECT_EQ(this->walk({{"AB", 1}, {"c'd", 2}, {"ZZ", 4}}, walk, sink),
              (QStringList{"0 0 400 ||AB|Anan|1.00", "0 0 400 ||c'd|Chai|2.00", "0 0 400 ||ZZ||4.00",
                           "0 1 400 |||SUM 3 LIST|7.00", "0 1 400 |||SUM_LIST_PAGE 3 |7.00",
                           "0 1 400 |||SUM_TOTAL 3 LIST|7.00"}));
    // Three different codes still cost one query, and c'd finds Chai despite its case.
    EXPECT_EQ(names.QueriesRun(), 1);

    CRecordingRowSink empty;
    CGroupedWalk none(report, empty, names, walkTexts());
    // With no lines there is neither a closing subtotal nor a grand total, only a page summary
    // that counts 0 and leaves the amount blank instead of 0.00.
    EXPECT_EQ(this->walk({}, none, empty), QStringList{"0 1 400 |||SUM_LIST_PAGE 0 |"});
}

INSTANTIATE_ON_ENGINES(GroupedWalkTest);

}  // namespace
