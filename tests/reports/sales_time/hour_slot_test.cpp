// The sales by hour of the day without a window: which slot a bill falls in (in C++ and in
// the report's one aggregate on both engines), the dialog's checks and condition lines,
// and the rows of the walk.

#include <gtest/gtest.h>

#include <QDate>
#include <map>

#include "../recording_row_sink.h"
#include "framework/company_app_fixture.h"
#include "reports/sales/core/hour_slot_query.h"
#include "reports/sales/core/hour_slot_table.h"
#include "reports/sales/core/hour_slot_walk.h"

namespace {

// Keys as their own texts, the slot number filled in.
ReportKeyText slotTexts()
{
    // The two templates keep their %1 and %2, so the slot number and the times can be seen to be
    // filled in. Any other key comes back unchanged and shows in the expected rows as itself.
    return [](const QString& key) {
        if (key == "HOUR_SLOT_NUMBER")
            return QStringLiteral("SLOT %1");
        if (key == "HOUR_SLOT_TIME_LINE")
            return QStringLiteral("TIME %1 - %2");
        return key;
    };
}

RangeContext slotContext(DbEngine engine = DbEngine::SQLite) { return {slotTexts(), 2, YearBuddhist, engine}; }

// Entries with just the two times set. The rest keep their defaults, so a case sets only the
// fields it is about.
HourSlotEntries times(const char* start, const char* end)
{
    HourSlotEntries entries;
    entries.startTime = QLatin1String(start);
    entries.endTime = QLatin1String(end);
    return entries;
}

// Start 08:00 and end 17:00: before, slots 1 to 9, after (10).
struct SlotCase {
    const char* billTime;
    int slot;
};
// Seconds don't count: 08:00:30 still belongs to the minute 08:00 and so to slot 0, and 08:01:00
// opens slot 1. A slot thus ends with its full hour, 09:00:30 falling in slot 1 and 09:01:00 in
// slot 2. An empty time goes to slot 0.
const SlotCase kSlotCases[] = {
    {"00:00:30", 0}, {"07:59:59", 0}, {"08:00:00", 0}, {"08:00:30", 0},  {"08:01:00", 1},  {"09:00:30", 1},
    {"09:01:00", 2}, {"16:59:59", 9}, {"17:00:30", 9}, {"17:01:00", 10}, {"23:59:59", 10}, {"", 0},
};

TEST(HourSlotTable, EveryBillFallsInTheSlotOfItsMinute)
{
    for (const SlotCase& c : kSlotCases)
        EXPECT_EQ(HourSlotOf(c.billTime, 8, 17), c.slot) << c.billTime;
}

// For every start and end hour, each minute of the day falls in the slot whose printed
// range holds it, and a slot holds exactly the minutes its range names.
TEST(HourSlotTable, EveryRangeNamesTheMinutesOfItsSlot)
{
    // Takes in equal hours and hour 24 at both ends, 325 pairs in all, where the slot before or
    // after can turn out very short or empty.
    for (int start = 0; start <= 24; ++start) {
        for (int end = start; end <= 24; ++end) {
            const QList<HourSlot> table = HourSlots(start, end, slotTexts());
            QList<QStringList> held(table.size());
            for (int minute = 0; minute < 24 * 60; ++minute) {
                // Half a minute past each minute, so a comparison that took the seconds into
                // account would push 08:00:30 out of the slot that ends at 08:00.
                const QString time = QString::asprintf("%02d:%02d:30", minute / 60, minute % 60);
                const int slot = HourSlotOf(time, start, end);
                // A fatal check, because the slot is the index into held on the next line.
                ASSERT_TRUE(slot >= 0 && slot < table.size()) << start << "-" << end << " " << time.toStdString();
                held[slot] << time.left(5);
            }
            for (int slot = 0; slot < table.size(); ++slot) {
                // The minutes are added in rising order, so the first and last held are the ends
                // of the range. A slot that holds no minute must print no range at all; with start
                // and end at 24 that is the slot after, since the day stops at 23:59.
                const QString shown = held[slot].isEmpty() ? QString() : held[slot].first() + " - " + held[slot].last();
                EXPECT_EQ(table[slot].timeRange, shown) << start << "-" << end << " slot " << slot;
            }
        }
    }
}

// The table has the slot before, one slot for each hour between start and end, and the slot after.
// For 8 to 17 that is 1 + 9 + 1 = 11, with the index in the list being the slot number.
TEST(HourSlotTable, SlotsComeFromTheHoursOfTheTimes)
{
    const QList<HourSlot> table = HourSlots(8, 17, slotTexts());
    ASSERT_EQ(table.size(), 11);
    EXPECT_EQ(table[0].label, "HOUR_SLOT_BEFORE");
    EXPECT_EQ(table[0].timeRange, "00:00 - 08:00");
    EXPECT_EQ(table[1].label, "SLOT 1");
    EXPECT_EQ(table[1].timeRange, "08:01 - 09:00");
    EXPECT_EQ(table[9].timeRange, "16:01 - 17:00");
    EXPECT_EQ(table[10].label, "HOUR_SLOT_AFTER");
    EXPECT_EQ(table[10].timeRange, "17:01 - 23:59");

    // 08:30 to 17:45 is the same run as 08:00 to 17:00.
    const BuiltHourSlotQuery whole =
        BuildHourSlotQuery(HourSlotGrouping::ByDay, times("08:00", "17:00"), slotContext());
    const BuiltHourSlotQuery part = BuildHourSlotQuery(HourSlotGrouping::ByDay, times("08:30", "17:45"), slotContext());
    // The hours of the entries are kept and their minutes dropped, 08:30 giving 8 and 17:45 giving
    // 17. Equal statements mean that the bound values agree too, not just the SQL.
    EXPECT_EQ(part.startHour, 8);
    EXPECT_EQ(part.endHour, 17);
    EXPECT_EQ(part.statement, whole.statement);

    // Start and end in one hour: before and after only.
    const QList<HourSlot> oneHour = HourSlots(9, 9, slotTexts());
    ASSERT_EQ(oneHour.size(), 2);
    EXPECT_EQ(oneHour[0].timeRange, "00:00 - 09:00");
    EXPECT_EQ(oneHour[1].timeRange, "09:01 - 23:59");
    // With no hour between them the two slots meet at the minute: 09:00:59 is still before and
    // 09:01:00 already after, numbered 1.
    EXPECT_EQ(HourSlotOf("09:00:59", 9, 9), 0);
    EXPECT_EQ(HourSlotOf("09:01:00", 9, 9), 1);
}

// The check names one field and one message at a time, the first that fails, so the dialog knows
// where to put the focus.
TEST(HourSlotQuery, EntriesAreCheckedInOrder)
{
    struct Case {
        HourSlotGrouping grouping;
        const char* start;
        const char* end;
        int monthFrom;
        HourSlotField field;
        const char* key;
    };
    // With both times missing, the start time is the one reported, and blanks count as missing.
    // The times are compared by hour, so 09:10 to 09:20 passes while 17:00 to 08:59 does not. A
    // month is asked for only when grouping by month, and 0 means none chosen.
    const Case cases[] = {
        {HourSlotGrouping::ByDay, "", "", 0, HourSlotField::StartTime, "HOUR_SLOT_NO_START_TIME"},
        {HourSlotGrouping::ByDay, "  ", "17:00", 0, HourSlotField::StartTime, "HOUR_SLOT_NO_START_TIME"},
        {HourSlotGrouping::ByDay, "08:00", "", 0, HourSlotField::EndTime, "HOUR_SLOT_NO_END_TIME"},
        {HourSlotGrouping::ByMonth, "08:00", "17:00", 0, HourSlotField::MonthFrom, "HOUR_SLOT_NO_MONTH"},
        {HourSlotGrouping::ByDay, "17:00", "08:59", 0, HourSlotField::EndTime, "HOUR_SLOT_END_BEFORE_START"},
        {HourSlotGrouping::ByMonth, "17:00", "08:00", 1, HourSlotField::EndTime, "HOUR_SLOT_END_BEFORE_START"},
        {HourSlotGrouping::ByDay, "08:00", "17:00", 0, HourSlotField::None, ""},
        {HourSlotGrouping::ByDay, "09:10", "09:20", 0, HourSlotField::None, ""},
        {HourSlotGrouping::ByMonth, "08:00", "17:00", 12, HourSlotField::None, ""},
    };
    for (const Case& c : cases) {
        HourSlotEntries entries = times(c.start, c.end);
        entries.monthFrom = c.monthFrom;
        const HourSlotCheck check = CheckHourSlotEntries(c.grouping, entries);
        // Where nothing is at fault the field is None and the message key is empty, so the
        // accepted cases go through the same two comparisons.
        EXPECT_EQ(check.field, c.field) << c.start << "-" << c.end;
        EXPECT_EQ(check.messageKey, QLatin1String(c.key)) << c.start << "-" << c.end;
    }
}

TEST(HourSlotQuery, ConditionLinesShowTheEntriesAndTheValuesAreBound)
{
    // Only the times: no condition but the kept bills, the time line alone.
    const BuiltHourSlotQuery bare = BuildHourSlotQuery(HourSlotGrouping::ByDay, times("08:00", "10:00"), slotContext());
    EXPECT_EQ(bare.lines, QStringList{"TIME 08:00 - 10:00"});
    // The slot bounds are the first values bound, one for each full hour from start to end: 08:00,
    // 09:00 and 10:00. The comparisons further down skip these three with mid(3) to reach the
    // entered ranges.
    EXPECT_EQ(bare.statement.values, (QVariantList{"08:00", "09:00", "10:00"}));

    HourSlotEntries day = times("08:00", "10:00");
    // A cashier without an upper end gives one bound value and a line without a to part. The quote
    // in the name shows that the value is bound and not written into the SQL.
    day.cashierFrom = "O'Neil";
    day.dateFrom = "01/12/2569";
    day.dateTo = "07/12/2569";
    const BuiltHourSlotQuery byDay = BuildHourSlotQuery(HourSlotGrouping::ByDay, day, slotContext());
    EXPECT_EQ(byDay.lines,
              (QStringList{"HOUR_SLOT_FROM_CASHIER O'Neil",
                           "HOUR_SLOT_FROM_DATE 01/12/2569  HOUR_SLOT_TO_DATE 07/12/2569", "TIME 08:00 - 10:00"}));
    // The lines show the dates as typed, in the Buddhist year, while the bound values are calendar
    // dates. Both follow one order: cashier, then dates.
    EXPECT_EQ(byDay.statement.values.mid(3), (QVariantList{"O'Neil", QDate(2026, 12, 1), QDate(2026, 12, 7)}));
    EXPECT_FALSE(byDay.statement.sql.contains("O'Neil"));

    HourSlotEntries month = times("08:00", "10:00");
    month.cashierFrom = "K01";
    month.cashierTo = "K09";
    month.monthFrom = 1;
    month.monthTo = 3;
    const BuiltHourSlotQuery byMonth = BuildHourSlotQuery(HourSlotGrouping::ByMonth, month, slotContext());
    EXPECT_EQ(byMonth.lines,
              (QStringList{"HOUR_SLOT_FROM_CASHIER K01  HOUR_SLOT_TO_CASHIER K09",
                           "HOUR_SLOT_FROM_MONTH HOUR_SLOT_MONTH_1  HOUR_SLOT_TO_MONTH HOUR_SLOT_MONTH_3",
                           "TIME 08:00 - 10:00"}));
    // Months are bound as numbers from 1, whatever name the line gives them, and no year goes with
    // them.
    EXPECT_EQ(byMonth.statement.values.mid(3), (QVariantList{"K01", "K09", 1, 3}));
    // A last month of 0 means that just the first is wanted, so the to part drops out of the line.
    // The month line is at index 1, after the cashier's.
    month.monthTo = 0;
    EXPECT_EQ(BuildHourSlotQuery(HourSlotGrouping::ByMonth, month, slotContext()).lines[1],
              "HOUR_SLOT_FROM_MONTH HOUR_SLOT_MONTH_1");

    // Valid months run from 1 to 12. On either side of that the name is empty, and no text key is
    // made up for the number.
    EXPECT_EQ(MonthName(0, slotTexts()), "");
    EXPECT_EQ(MonthName(13, slotTexts()), "");
}

// Stores bills in a company database on each engine, then checks the statement's own grouping and
// the rows the walk makes of it.
class HourSlotDbTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app.MainDataSource.SetYearType(YearBuddhist);
        insert("KXSale", {{{"Code", "K01"}, {"Name", "Ann"}}, {{"Code", "K02"}, {"Name", "Bee"}}});
    }

    // Adds one bill, by default kept and not cancelled. Cashier and time are variants so that a
    // test can store NULL with an empty QVariant, which the report has to treat like an empty
    // text.
    void bill(const char* date, const QVariant& cashier, const QVariant& time, double amount, int posStatus = 1,
              int cancelled = 0)
    {
        insert("KXArInvoice", {{{"DocNo", QString("B%1").arg(++m_bills)},
                                {"DocDate", date},
                                {"CashierCode", cashier},
                                {"BillTime", time},
                                {"NetDebtAmount", amount},
                                {"PosStatus", posStatus},
                                {"IsCancel", cancelled}}});
    }

    // The report's rows of a run.
    QStringList walk(HourSlotGrouping grouping, const HourSlotEntries& entries)
    {
        // The statement and the walk must agree on the slots, so the walk below gets the start and
        // end hour from the built query instead of reading the entries again. Entries of 08:30 to
        // 17:45 would reach both as 8 and 17.
        const BuiltHourSlotQuery built =
            BuildHourSlotQuery(grouping, entries, slotContext(app.MainDataSource.engine()));
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(built.statement.sql, built.statement.values));
        CRecordingRowSink sink;
        CNameLookups names(app.MainDataSource);
        CHourSlotWalk walk(grouping, built.startHour, built.endHour, 2, sink, names, slotTexts());
        walk.Run(rows);
        return sink.rows;
    }

    // Numbers the bills B1, B2 and on, so that bills alike in all else have their own document
    // number. Each test has a fresh fixture and starts again from 0.
    int m_bills = 0;
};

// The aggregate puts each bill where HourSlotOf does; cancelled and unsaved bills are left out.
TEST_P(HourSlotDbTest, TheAggregateCountsEachBillInItsOneSlot)
{
    // Slot number to its count of bills and their sum, filled here from kSlotCases and compared
    // with what the database returns.
    std::map<int, std::pair<int, double>> expected;
    double amount = 1;
    for (const SlotCase& c : kSlotCases) {
        bill("2026-12-01", "K01", c.billTime, amount);
        expected[c.slot].first += 1;
        expected[c.slot].second += amount;
        // Doubling gives each bill its own power of two, from 1 to 2048. No two sets of these
        // bills have the same sum, so a bill in the wrong slot shows up even where the counts
        // happen to match.
        amount *= 2;
    }
    bill("2026-12-01", "K01", QVariant(), 5000);  // no time: as empty
    expected[0].first += 1;
    expected[0].second += 5000;
    // Two bills that must not appear, one with POS status 0 and one cancelled. At 10:00:00 both
    // would fall in slot 2, whose expected sum is 64, so their 9999 could not go unnoticed.
    bill("2026-12-01", "K01", "10:00:00", 9999, 0);
    bill("2026-12-01", "K01", "10:00:00", 9999, 1, 1);

    const BuiltHourSlotQuery built =
        BuildHourSlotQuery(HourSlotGrouping::ByDay, times("08:00", "17:00"), slotContext(app.MainDataSource.engine()));
    CZRowset rows(&app.MainDataSource);
    ASSERT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << app.MainDataSource.lastError().toStdString();
    std::map<int, std::pair<int, double>> found;
    // Opening already stands on the first row, so the loop reads before it fetches. Slots 3 to 8
    // have no bills and must be missing from the result, not present with zeros; filling them in
    // is the walk's work.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        found[rows.GetFieldValueInt("SLOT")] = {rows.GetFieldValueInt("CROW"), rows.value(4).toDouble()};
    EXPECT_EQ(found, expected);
}

// Two cashiers on a date, a code spelled two ways and empty codes as NULL and '' each one
// group; every slot listed, empty where nothing sold; totals after each group, the grand
// total and the page summary at the end.
TEST_P(HourSlotDbTest, RowsListEverySlotOfEachCashierAndDate)
{
    bill("2026-12-01", "K01", "08:30:00", 10);
    bill("2026-12-01", "K01", "09:10:00", 20);
    // Spelled k01, this bill still joins the group headed K01 and brings it to 3 bills and 35.50.
    bill("2026-12-01", "k01", "23:00:00", 5.5);
    bill("2026-12-01", "K02", "07:00:00", 1);
    // One bill with a NULL cashier and one with an empty code. They must form a single group with
    // an empty code and name, 2 bills and 5.00 in its slot 2.
    bill("2026-12-02", QVariant(), "09:30:00", 2);
    bill("2026-12-02", "", "09:40:00", 3);
    const QStringList rows = walk(HourSlotGrouping::ByDay, times("08:00", "10:00"));
    // Groups come by date, then cashier, each with a head, its four slots and a sum. A slot
    // without bills keeps its label and range and leaves count and amount empty. The grand total
    // is 3 + 1 + 2 = 6 bills and 35.50 + 1.00 + 5.00 = 41.50.
    const QStringList expected = {
        "0 0 400 |01/12/2569|K01|Ann",
        "1 0 400 ||HOUR_SLOT_BEFORE|00:00 - 08:00||",
        "1 0 400 ||SLOT 1|08:01 - 09:00|1|10.00",
        "1 0 400 ||SLOT 2|09:01 - 10:00|1|20.00",
        "1 0 400 ||HOUR_SLOT_AFTER|10:01 - 23:59|1|5.50",
        "1 1 400 ||SUM||3|35.50",
        "0 0 400 |01/12/2569|K02|Bee",
        "1 0 400 ||HOUR_SLOT_BEFORE|00:00 - 08:00|1|1.00",
        "1 0 400 ||SLOT 1|08:01 - 09:00||",
        "1 0 400 ||SLOT 2|09:01 - 10:00||",
        "1 0 400 ||HOUR_SLOT_AFTER|10:01 - 23:59||",
        "1 1 400 ||SUM||1|1.00",
        "0 0 400 |02/12/2569||",
        "1 0 400 ||HOUR_SLOT_BEFORE|00:00 - 08:00||",
        "1 0 400 ||SLOT 1|08:01 - 09:00||",
        "1 0 400 ||SLOT 2|09:01 - 10:00|2|5.00",
        "1 0 400 ||HOUR_SLOT_AFTER|10:01 - 23:59||",
        "1 1 400 ||SUM||2|5.00",
        "1 1 400 ||SUM_TOTAL||6|41.50",
        "1 1 400 ||HOUR_SLOT_PAGE_TOTAL||6|41.50",
    };
    EXPECT_EQ(rows, expected);
}

// January to March gathers those months of every year, per cashier in month order.
TEST_P(HourSlotDbTest, MonthsGatherEveryYear)
{
    // January 2025 and January 2026 land in one group, 10 + 20 = 30.00. February has no bills and
    // so no group, and April lies outside the range, which leaves 3 bills and 60.00.
    bill("2025-01-10", "K01", "08:30:00", 10);
    bill("2026-01-20", "K01", "08:40:00", 20);
    bill("2026-03-05", "K01", "12:00:00", 30);
    bill("2026-04-01", "K01", "08:30:00", 40);
    HourSlotEntries entries = times("08:00", "09:00");
    entries.monthFrom = 1;
    entries.monthTo = 3;
    const QStringList rows = walk(HourSlotGrouping::ByMonth, entries);
    // Keeps the group heads and the sums, leaving out the slot rows. The page summary is left out
    // as well, since its label does not begin with SUM.
    QStringList heads;
    for (const QString& row : rows)
        if (row.startsWith("0 ") || row.contains("|SUM"))
            heads << row;
    EXPECT_EQ(heads, (QStringList{"0 0 400 |HOUR_SLOT_MONTH_1|K01|Ann", "1 1 400 ||SUM||2|30.00",
                                  "0 0 400 |HOUR_SLOT_MONTH_3|K01|Ann", "1 1 400 ||SUM||1|30.00",
                                  "1 1 400 ||SUM_TOTAL||3|60.00"}));
}

// Nothing sold: no group, the grand total and page summary empty.
TEST_P(HourSlotDbTest, NoBillsGiveEmptyTotalsOnly)
{
    // The totals of an empty run show empty cells, not 0 and 0.00, and the slots are not listed,
    // as they belong to a group.
    EXPECT_EQ(walk(HourSlotGrouping::ByDay, times("08:00", "09:00")),
              (QStringList{"1 1 400 ||SUM_TOTAL|||", "1 1 400 ||HOUR_SLOT_PAGE_TOTAL|||"}));
}

INSTANTIATE_ON_ENGINES(HourSlotDbTest);

// A connection of its own, with no program context behind it (a benchmark, a worker): the
// statement is written for that connection's engine and runs there.
class HourSlotOwnConnectionTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Opens the scratch company on this test's own connection, or skips the test, without the
    // fixture that sets up the program.
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, db); }

    testdb::Scratch scratch{GetParam()};
    // Declared after scratch, so it is destroyed first and the connection is gone before the
    // company it was opened on.
    CZDataSource db;
};

TEST_P(HourSlotOwnConnectionTest, TheStatementRunsOnAConnectionWithoutTheProgram)
{
    // Makes sure the test proves what it claims: with a program context present, a statement that
    // leaned on it would pass unseen.
    ASSERT_FALSE(HasApp());
    QString why;
    ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice",
                                   {{{"DocNo", "B1"},
                                     {"DocDate", QDate(2026, 12, 1)},
                                     {"CashierCode", "k01"},
                                     {"BillTime", "09:30:00"},
                                     {"NetDebtAmount", 5},
                                     {"PosStatus", 1}},
                                    {{"DocNo", "B2"},
                                     {"DocDate", QDate(2026, 12, 1)},
                                     {"CashierCode", "K01"},
                                     {"BillTime", "09:45:00"},
                                     {"NetDebtAmount", 7},
                                     {"PosStatus", 1}}},
                                   &why))
        << why.toStdString();
    // The engine comes from the connection itself and is handed over in the context, which is the
    // only place the builder gets it from here.
    const BuiltHourSlotQuery built =
        BuildHourSlotQuery(HourSlotGrouping::ByDay, times("08:00", "17:00"), slotContext(db.engine()));
    CZRowset rows(&db);
    ASSERT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << db.lastError().toStdString();
    ASSERT_FALSE(rows.IsEOF());
    // Both bills fall in slot 2 of 08:00 to 17:00, on one date. Grouped without regard to case
    // they make one row counting 2; kept apart, the first row would count 1.
    EXPECT_EQ(rows.GetFieldValueInt("CROW"), 2) << "k01 and K01 are one cashier";
}

INSTANTIATE_TEST_SUITE_P(Engines, HourSlotOwnConnectionTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
