// The cashiers' daily collection without a window: the statement its ranges build, and the
// walk of the bills into the rows its descriptor declares, on a few bills of an empty
// company on both engines.

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

#include "framework/core/app_context.h"
#include "platform/core/amount_text.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/cashier_daily_collection.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace {

// A row the walk added: its cells by column, level and whether it sums.
struct WalkRow {
    QMap<int, QString> cells;
    QString links;
    int level = 0;
    int summary = 0;
};

class RecordingSink : public CReportRowSink {
public:
    void InsertRowData(int column, QStringView text) override { m_pending.insert(column, text.toString()); }
    void InsertOwnerRowData(const CZRowset&, int) override {}
    bool IsRunning() const override { return true; }
    void AddRow(const QString& links, int level, int summary, int) override
    {
        rows.push_back({std::exchange(m_pending, {}), links, level, summary});
    }
    // Each row as "level:cell|cell|..." over the columns 0 to 10 (empty cells kept).
    QStringList lines() const
    {
        QStringList out;
        for (const WalkRow& row : rows) {
            QStringList cells;
            for (int c = 0; c <= 10; ++c)
                cells << row.cells.value(c);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            out << QStringLiteral("%1:%2").arg(row.level).arg(cells.join(u'|'));
        }
        return out;
    }
    std::vector<WalkRow> rows;

private:
    QMap<int, QString> m_pending;
};

const QStringList kKeys = {
    "SUM",          "LIST",       "SUM_TOTAL",  "SUM_LIST_PAGE",     "FROM_DATE",       "TO_DATE",
    "FROM_CASHIER", "TO_CASHIER", "FROM_SHIFT", "FROM_MACHINE_CODE", "TO_MACHINE_CODE", "FROM_DEPART_CODE"};

class CashierCollectionTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
    }

    // A saved front-store bill; amounts in baht.
    void addBill(const char* docNo, const char* date, const char* cashier, double cash, double change,
                 double credit = 0, double charge = 0, double coupon = 0, int posStatus = 1, int cancelled = 0)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXArInvoice",
                                       {{{"DocNo", docNo},
                                         {"DocDate", date},
                                         {"CashierCode", cashier},
                                         {"MachineNo", "T1"},
                                         {"MachineCode", "POS-01"},
                                         {"ShiftCode", "01"},
                                         {"NetDebtAmount", cash + credit + coupon},
                                         {"SumCashAmount", cash},
                                         {"ChangeAmount", change},
                                         {"SumCreditAmount", credit},
                                         {"ChargeAmount", charge},
                                         {"CoupongAmount", coupon},
                                         {"PosStatus", posStatus},
                                         {"IsCancel", cancelled}}},
                                       &why))
            << why.toStdString();
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist}; }

    // The rows of every bill, one line each.
    std::string walk()
    {
        const BuiltReportRanges query = BuildReportRanges(CashierByDateRangeQuery(), {}, context());
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(query.statement.sql, query.statement.values));
        ReportViewFrame frame = CashierByDateViewFrame();
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        CGroupedWalk(frame.rows, sink, names, AppKeyText()).Run(rows);
        return sink.lines().join(u'\n').toStdString();
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    RecordingSink sink;
};

TEST_P(CashierCollectionTest, RangesBuildBoundConditionsAndTheirLines)
{
    struct Case {
        const char* name;
        QList<RangeTexts> texts;  // by range, in the order of CashierByDateRange
        const char* conditions;   // what comes between the base SELECT and ORDER BY
        QVariantList values;
        QStringList lines;
    };
    const Case cases[] = {
        {"none", {}, "", {}, {}},
        {"from date", {{"01/12/2569", ""}}, " AND  DocDate = ? ", {QDate(2026, 12, 1)}, {"FROM_DATE   01/12/2569 "}},
        {"both dates",
         {{"01/12/2569", "31/12/2569"}},
         " AND  DocDate BETWEEN ? AND ? ",
         {QDate(2026, 12, 1), QDate(2026, 12, 31)},
         {"FROM_DATE   01/12/2569   TO_DATE   31/12/2569"}},
        {"to alone", {{"", "31/12/2569"}, {"", "K09"}}, "", {}, {}},
        {"codes in order",
         {{}, {"O'Neil", ""}, {}, {}, {"POS-01", "POS-09"}, {"D1", ""}},
         " AND  CashierCode = ?  AND  MachineCode BETWEEN ? AND ?  AND  DepartCode = ? ",
         {"O'Neil", "POS-01", "POS-09", "D1"},
         {"FROM_CASHIER  O'Neil", "FROM_MACHINE_CODE   POS-01  TO_MACHINE_CODE   POS-09", "FROM_DEPART_CODE   D1"}},
    };
    const QString base =
        "SELECT DocDate, CashierCode, MachineNo, ShiftCode, DocNo, NetDebtAmount, SumCashAmount, ChangeAmount,"
        " SumCreditAmount, ChargeAmount, CoupongAmount FROM KXARInvoice Where IsCancel = 0 AND POSStatus > 0 ";
    for (const Case& c : cases) {
        const BuiltReportRanges query = BuildReportRanges(CashierByDateRangeQuery(), c.texts, context());
        EXPECT_EQ(query.statement.sql, base + c.conditions + " ORDER BY DocDate,CashierCode,ShiftCode ") << c.name;
        EXPECT_EQ(query.statement.values, c.values) << c.name;
        EXPECT_EQ(query.lines, c.lines) << c.name;
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(query.statement.sql, query.statement.values)) << c.name;  // runs on the engine
    }
}

// Cash 80.00 with 20.00 change: 100.00 received, 20.00 change, 80.00 kept; the money
// total adds the card with its charge and the coupons.
TEST_P(CashierCollectionTest, BillColumnsAreComputedFromTheStoredAmounts)
{
    addBill("B1", "2026-12-01", "K01", 80, 20);
    addBill("B2", "2026-12-01", "K01", 10.5, 0, 50, 1.25, 5);
    ASSERT_EQ(walk(), (QStringList{"0:01/12/2569", "1:K01", "2:T1|01|B1|80.00|100.00|20.00|80.00||||80.00",
                                   "2:T1|01|B2|65.50|10.50||10.50|51.25|1.25|5.00|66.75",
                                   "2:||SUM 2 LIST|145.50|110.50|20.00|90.50|51.25|1.25|5.00|146.75",
                                   "2:||SUM_LIST_PAGE 2 |145.50|110.50|20.00|90.50|51.25|1.25|5.00|146.75",
                                   "2:||SUM_TOTAL 2 LIST|145.50|110.50|20.00|90.50|51.25|1.25|5.00|146.75"})
                          .join(u'\n')
                          .toStdString());
    EXPECT_EQ(sink.rows[0].links, "0");  // the date row
    EXPECT_EQ(sink.rows[2].links, "2");
    EXPECT_EQ(sink.rows[4].summary, 1);
}

// Per day and cashier: the cashier row again under the next day, each group closed by
// its own subtotal (inside the walk in the shift column); a code spelled two ways is one
// group headed by the first spelling; cancelled and unsaved bills are left out.
TEST_P(CashierCollectionTest, GroupsFollowTheDayAndTheCashierWithoutRegardToCase)
{
    addBill("B1", "2026-12-01", "K01", 10, 0);
    addBill("B2", "2026-12-01", "k01", 20, 0);
    addBill("B3", "2026-12-01", "K02", 30, 0);
    addBill("B4", "2026-12-02", "K01", 40, 0);
    addBill("X1", "2026-12-02", "K01", 99, 0, 0, 0, 0, 0);     // not saved by the till
    addBill("X2", "2026-12-02", "K01", 99, 0, 0, 0, 0, 1, 1);  // cancelled
    const std::string rows = walk();
    QStringList heads;
    QStringList subtotals;
    for (const WalkRow& row : sink.rows) {
        if (row.level < 2)
            heads << row.cells.value(0);
        else if (row.summary)
            subtotals << row.cells.value(1) + "/" + row.cells.value(2) + "=" + row.cells.value(3);
    }
    ASSERT_EQ(heads.size(), 5) << rows;
    EXPECT_EQ(heads[0], "01/12/2569");
    EXPECT_EQ(heads[1].toUpper(), "K01");
    EXPECT_EQ(heads.mid(2).join(u','), "K02,02/12/2569,K01");
    EXPECT_EQ(
        subtotals.join(u','),
        "SUM 2 LIST/=30.00,SUM 1 LIST/=30.00,/SUM 1 LIST=40.00,/SUM_LIST_PAGE 4 =100.00,/SUM_TOTAL 4 LIST=100.00");
}

TEST_P(CashierCollectionTest, NoBillsGiveOnlyAnEmptyPageSummary) { EXPECT_EQ(walk(), "2:||SUM_LIST_PAGE 0 "); }

// The report writes its exact sums without a double: the text is FormatAmount's.
TEST(CashierCollectionAmounts, UnitsAreWrittenAsFormatAmountWritesThem)
{
    const qint64 units[] = {0, 1, 5, 99, 100, 12345, 100000, 123456789, -1, -250, -123456789, 999999999999};
    for (int decimals : {0, 2, 4})
        for (int deficit : {0, 1})
            for (qint64 value : units)
                EXPECT_EQ(FormatAmountUnits(value, decimals, deficit),
                          FormatAmount(double(value) / std::pow(10.0, decimals), decimals, deficit))
                    << value << " " << decimals << " " << deficit;
}

TEST(CashierCollectionDrillDown, OnlyABillNumberAsksForTheSaleScreen)
{
    const auto record = CashierCollectionDrillDown(kColDocNo, kCollectionBillLevel, "B1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->column, "DocNo");
    EXPECT_EQ(record->value.toString(), "B1");
    EXPECT_FALSE(CashierCollectionDrillDown(kColDocNo, kCollectionBillLevel, " "));
    EXPECT_FALSE(CashierCollectionDrillDown(kColShiftCode, kCollectionBillLevel, "01"));
    EXPECT_FALSE(CashierCollectionDrillDown(0, kCollectionDateLevel, "01/12/2569"));
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierCollectionTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
