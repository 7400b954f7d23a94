// The member reports without a window: the statements their ranges build, and their walks
// over a few members' bills and redemption lines of an empty company on both engines.

#include <gtest/gtest.h>

#include <QDate>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/core/point_movement_walk.h"
#include "reports/cashier/core/premium_redemption_report.h"
#include "reports/recording_row_sink.h"
#include "support/company_fixture.h"
#include "support/console_capture.h"
#include "support/key_texts.h"

namespace {

const QStringList kKeys = {"SUM",
                           "LIST",
                           "SUM_TOTAL",
                           "SUM_LIST_PAGE",
                           "GROUP_TOTAL",
                           "MEMBERPOINT_TOTAL_LINES %1",
                           "FROM_AR",
                           "TO_AR",
                           "FROM_DATE",
                           "STOPDATE",
                           "FROM_MEMBER",
                           "TO_MEMBER",
                           "FROM_DOCNO",
                           "TO_DOCNO",
                           "POINTMOVE_FROM_AR",
                           "POINTMOVE_TO_AR",
                           "POINTMOVE_FROM_DATE",
                           "POINTMOVE_TO_DATE",
                           "POINTMOVE_PURCHASE",
                           "POINTMOVE_REDEMPTION",
                           "POINTMOVE_BROUGHT_FORWARD"};

class MemberReportsTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kKeys));
        app.companyConfig.AmountPoint = 2;
        app.MainDataSource.SetYearType(YearBuddhist);
    }

    void insert(const char* table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // Members M1 and m2 (a code in lower case sorts among the others), a customer whose
    // member id is empty and one whose member id is NULL, each with bills; M1 also has a
    // cancelled bill and one the till did not save.
    void addMembersAndBills()
    {
        insert("KXAr", {{{"Code", "M1"}, {"Name1", "Anong"}, {"MemberID", "A1"}},
                        {{"Code", "m2"}, {"Name1", "Boon"}, {"MemberID", "A2"}},
                        {{"Code", "E1"}, {"Name1", "Empty id"}, {"MemberID", ""}},
                        {{"Code", "N1"}, {"Name1", "No id"}}});
        insert(
            "KXArInvoice",
            {bill("B1", "2026-12-01", "M1", 250.5, 10, 0, 2.5, 0), bill("B2", "2026-12-03", "M1", 100, 4, 1, 0, 1.25),
             bill("B3", "2026-12-02", "m2", 75.25, 3, 0, 0, 0), bill("B4", "2026-12-02", "E1", 60, 2, 0, 0, 0),
             bill("B5", "2026-12-02", "N1", 60, 2, 0, 0, 0), bill("X1", "2026-12-02", "M1", 999, 99, 0, 0, 0, 1, 1),
             bill("X2", "2026-12-02", "M1", 999, 99, 0, 0, 0, 0, 0)});
    }

    // Two equal lines of one document taking normal-price points, a line taking value at
    // special price, and a line with an unknown reward type (value by the point movement,
    // neither by the redemption report).
    void addRedemptions()
    {
        insert("KXMmbRewardSub",
               {line("R1", "2026-12-02", "M1", "Mug", 3, 1, 0, 1), line("R1", "2026-12-02", "M1", "Mug", 3, 1, 0, 2),
                line("R2", "2026-12-04", "M1", "Voucher", 1.5, 0, 1, 1),
                line("R3", "2026-12-04", "m2", "Pen", 1, 2, 0, 1)});
    }

    static QVariantMap bill(const char* docNo, const char* date, const char* arCode, double total, int points1,
                            int points2, double value1, double value2, int posStatus = 1, int cancelled = 0)
    {
        return {{"DocNo", docNo},          {"DocDate", date},          {"ArCode", arCode},
                {"GrandTotal", total},     {"SumMarkCount1", points1}, {"SumMarkCount2", points2},
                {"SumMarkValue1", value1}, {"SumMarkValue2", value2},  {"POSStatus", posStatus},
                {"IsCancel", cancelled}};
    }

    static QVariantMap line(const char* docNo, const char* date, const char* arCode, const char* description,
                            double markUse, int rewardType, int promoType, int lineNumber)
    {
        return {
            {"DocNo", docNo},     {"DocDate", date},          {"ArCode", arCode},       {"Description", description},
            {"MarkUse", markUse}, {"RewardType", rewardType}, {"PromoType", promoType}, {"LineNumber", lineNumber}};
    }

    static RangeContext context() { return {AppKeyText(), 2, YearBuddhist, App().MainDataSource.engine()}; }

    // The rows a walk adds over the statement, one line each.
    QStringList walk(const CReportStatement& statement, CReportWalk& walker)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(statement.sql, statement.values)) << app.MainDataSource.lastError().toStdString();
        walker.Run(rows);
        return sink.rows;
    }

    QStringList memberPoints(const QList<RangeTexts>& texts = {})
    {
        CNameLookups names(app.MainDataSource);
        CMemberPointWalk walker(sink, names, AppKeyText(), 2);
        return walk(BuildReportRanges(MemberPointRangeQuery(App().MainDataSource.engine()), texts, context()).statement,
                    walker);
    }

    QStringList redemptions(const QList<RangeTexts>& texts = {})
    {
        ReportViewFrame frame = PremiumRedemptionViewFrame();
        frame.rows.decimals = 2;
        CNameLookups names(app.MainDataSource);
        CGroupedWalk walker(frame.rows, sink, names, AppKeyText());
        return walk(
            BuildReportRanges(PremiumRedemptionRangeQuery(App().MainDataSource.engine()), texts, context()).statement,
            walker);
    }

    QStringList pointMovement(const QList<RangeTexts>& texts = {})
    {
        const BuiltPointMovement built = BuildPointMovement(texts, context());
        auto broughtForward = std::make_shared<CPointBroughtForward>();
        broughtForward->statement = built.broughtForward;
        broughtForward->balances = LoadPointBroughtForward(app.MainDataSource, built.broughtForward);
        CNameLookups names(app.MainDataSource);
        CPointMovementWalk walker(sink, names, AppKeyText(), broughtForward);
        return walk(built.statement, walker);
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// Each dialog's ranges: nothing entered, a to value alone, one bound, two bounds, in the
// order the statement takes them; every typed value bound, apostrophes and Thai as typed.
TEST_P(MemberReportsTest, RangesBuildBoundConditionsAndTheirLines)
{
    struct Case {
        const char* name;
        ReportRangeQuery query;
        QList<RangeTexts> texts;
        const char* conditions;  // between the base SELECT and the tail
        QVariantList values;
        QStringList lines;
    };
    const QDate first(2026, 12, 1);
    const QDate last(2026, 12, 31);
    const Case cases[] = {
        {"points: none", MemberPointRangeQuery(App().MainDataSource.engine()), {}, "", {}, {}},
        {"points: to alone",
         MemberPointRangeQuery(App().MainDataSource.engine()),
         {{"", "M9"}, {"", "31/12/2569"}},
         "",
         {},
         {}},
        {"points: member, one date",
         MemberPointRangeQuery(App().MainDataSource.engine()),
         {{"O'Neil", ""}, {"01/12/2569", ""}},
         " AND (KXARInvoice.ArCode = ?)  AND (KXARInvoice.DocDate = ?) ",
         {"O'Neil", first},
         {"FROM_AR   O'Neil", "FROM_DATE   01/12/2569"}},
        {"points: both bounds",
         MemberPointRangeQuery(App().MainDataSource.engine()),
         {{"ก001", "ก999"}, {"01/12/2569", "31/12/2569"}},
         " AND (KXARInvoice.ArCode BETWEEN ? AND ?)  AND (KXARInvoice.DocDate BETWEEN ? AND ?) ",
         {"ก001", "ก999", first, last},
         {"FROM_AR   ก001   TO_AR   ก999", "FROM_DATE   01/12/2569   STOPDATE   31/12/2569"}},
        {"redemptions: none", PremiumRedemptionRangeQuery(App().MainDataSource.engine()), {}, "", {}, {}},
        {"redemptions: a document alone opens WHERE",
         PremiumRedemptionRangeQuery(App().MainDataSource.engine()),
         {{}, {"R1", ""}},
         " WHERE  DocNo = ? ",
         {"R1"},
         {"FROM_DOCNO   R1"}},
        {"redemptions: all three",
         PremiumRedemptionRangeQuery(App().MainDataSource.engine()),
         {{"M1", "M9"}, {"R1", "R9"}, {"01/12/2569", ""}},
         " WHERE  ArCode BETWEEN ? AND ?  AND  DocNo BETWEEN ? AND ?  AND  DocDate = ? ",
         {"M1", "M9", "R1", "R9", first},
         {"FROM_MEMBER   M1   TO_MEMBER   M9", "FROM_DOCNO   R1   TO_DOCNO   R9", "FROM_DATE   01/12/2569"}},
    };
    for (const Case& c : cases) {
        const BuiltReportRanges built = BuildReportRanges(c.query, c.texts, context());
        EXPECT_EQ(built.statement.sql, c.query.baseSelect + c.conditions + c.query.tail) << c.name;
        EXPECT_EQ(built.statement.values, c.values) << c.name;
        EXPECT_EQ(built.lines, c.lines) << c.name;
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values)) << c.name;
    }
}

// The point movement binds its ranges into both of its parts and, with a from date, into
// the brought-forward statement; the to date takes no part in what is brought forward.
TEST_P(MemberReportsTest, PointMovementBindsTheRangesInEachPart)
{
    const BuiltPointMovement none = BuildPointMovement({}, context());
    EXPECT_TRUE(none.statement.values.isEmpty());
    EXPECT_TRUE(none.broughtForward.isEmpty());
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_TRUE(none.statement.sql.contains(" UNION ALL "));

    const BuiltPointMovement built = BuildPointMovement({{"M'1", "M9"}, {"01/12/2569", "31/12/2569"}}, context());
    const QDate first(2026, 12, 1);
    const QDate last(2026, 12, 31);
    EXPECT_EQ(built.statement.values, (QVariantList{"M'1", "M9", first, last, "M'1", "M9", first, last}));
    EXPECT_EQ(built.broughtForward.values, (QVariantList{first, "M'1", "M9", first, "M'1", "M9"}));
    EXPECT_EQ(built.lines, (QStringList{"POINTMOVE_FROM_AR M'1  POINTMOVE_TO_AR  M9",
                                        "POINTMOVE_FROM_DATE 01/12/2569  POINTMOVE_TO_DATE  31/12/2569"}));
    CZRowset rows(&app.MainDataSource);
    EXPECT_TRUE(rows.Open(built.statement.sql, built.statement.values));
    EXPECT_TRUE(rows.Open(built.broughtForward.sql, built.broughtForward.values));
}

// A member's header, bills and subtotal: the subtotal of a member followed by another
// counts its bills, the last one is the total alone; points whole, values at two
// decimals; no grand total. Customers without a member id (empty or NULL), cancelled and
// unsaved bills are left out.
TEST_P(MemberReportsTest, MemberPointsCloseEachMemberInItsOwnForm)
{
    addMembersAndBills();
    EXPECT_EQ(memberPoints(),
              (QStringList{"0 0 700 |M1|Anong", "1 0 400 |01/12/2569|B1|250.50|10|2.50||",
                           "1 0 400 |03/12/2569|B2|100.00|4||1|1.25",
                           "1 1 400 ||MEMBERPOINT_TOTAL_LINES 2|350.50|14|2.50|1|1.25", "0 0 700 |m2|Boon",
                           "1 0 400 |02/12/2569|B3|75.25|3|||", "1 1 400 ||GROUP_TOTAL|75.25|3|||"}));
}

TEST_P(MemberReportsTest, MemberPointsOfOneMemberCloseWithTheTotalAlone)
{
    addMembersAndBills();
    EXPECT_EQ(memberPoints({{"M1", ""}, {"01/12/2569", "02/12/2569"}}),
              (QStringList{"0 0 700 |M1|Anong", "1 0 400 |01/12/2569|B1|250.50|10|2.50||",
                           "1 1 400 ||GROUP_TOTAL|250.50|10|2.50||"}));
}

TEST_P(MemberReportsTest, MemberPointsStoppedByTheUserHaveNoLastSubtotal)
{
    addMembersAndBills();
    sink.stopAfterSteps = 1;
    EXPECT_EQ(memberPoints(), (QStringList{"0 0 700 |M1|Anong", "1 0 400 |01/12/2569|B1|250.50|10|2.50||"}));
}

// Points in one column and value in the other by the reward type; a line of another type
// is listed and counted but uses neither; subtotals, the page summary and the grand total.
TEST_P(MemberReportsTest, RedemptionsSplitPointsAndValueByRewardType)
{
    insert("KXAr", {{{"Code", "M1"}, {"Name1", "Anong"}, {"MemberID", "A1"}},
                    {{"Code", "m2"}, {"Name1", "Boon"}, {"MemberID", "A2"}}});
    addRedemptions();
    EXPECT_EQ(
        redemptions(),
        (QStringList{"0 0 400 |M1|Anong", "1 0 400 ||R1|02/12/2569|Mug|3.00|", "1 0 400 ||R1|02/12/2569|Mug|3.00|",
                     "1 0 400 ||R2|04/12/2569|Voucher||1.50", "1 1 400 ||||SUM 3 LIST|6.00|1.50", "0 0 400 |m2|Boon",
                     "1 0 400 ||R3|04/12/2569|Pen||", "1 1 400 ||||SUM 1 LIST||",
                     "1 1 400 ||||SUM_LIST_PAGE 4 |6.00|1.50", "1 1 400 ||||SUM_TOTAL 4 LIST|6.00|1.50"}));
}

// Every purchase credits its counters, every redemption line debits the accumulation its
// types choose (an unknown reward type: value); the two equal lines both count. Numbers
// show whole, the fraction cut; a balance below zero in parentheses. No from date: no
// brought-forward rows.
TEST_P(MemberReportsTest, PointMovementRunsTheFourBalances)
{
    addMembersAndBills();
    addRedemptions();
    EXPECT_EQ(pointMovement(),
              (QStringList{"0 0 700 |M1|Anong", "2 0 400 |01/12/2569|B1|POINTMOVE_PURCHASE|10||10||||2||2|||",
                           "2 0 400 |02/12/2569|R1|POINTMOVE_REDEMPTION||3|7||||||2|||",
                           "2 0 400 |02/12/2569|R1|POINTMOVE_REDEMPTION||3|4||||||2|||",
                           "2 0 400 |03/12/2569|B2|POINTMOVE_PURCHASE|4||8|1||1|||2|1||1",
                           "2 0 400 |04/12/2569|R2|POINTMOVE_REDEMPTION|||8|||1|||2||1|",
                           "2 1 400 |||GROUP_TOTAL|14|6|8|1||1|2||2|1|1|", "0 0 700 |m2|Boon",
                           "2 0 400 |02/12/2569|B3|POINTMOVE_PURCHASE|3||3|||||||||",
                           "2 0 400 |04/12/2569|R3|POINTMOVE_REDEMPTION|||3|||||1|(1)|||",
                           "2 1 400 |||GROUP_TOTAL|3||3|||||1|(1)|||"}));
}

// With a from date the balances start from what each member had before it; a member whose
// movements before it net to zero gets no brought-forward row. Brought forward plus the
// range's movements end where the whole history ends.
TEST_P(MemberReportsTest, PointMovementBringsBalancesForward)
{
    addMembersAndBills();
    addRedemptions();
    insert("KXArInvoice", {bill("B0", "2026-11-30", "m2", 30, 3, 0, 0, 0)});
    insert("KXMmbRewardSub", {line("R0", "2026-11-30", "m2", "Cap", 3, 1, 0, 1)});
    const auto closing = [](const QStringList& rows) {
        QStringList balances;
        for (const QString& row : rows)
            if (row.startsWith("2 1 "))
                for (int i = 0; i < kAccumulationCount; ++i)
                    balances << row.section('|', 1).split('|').value(PointMoveColumn(i, 2));
        return balances;
    };
    const QStringList whole = pointMovement();
    sink.rows.clear();
    ConsoleCapture::lines().clear();
    const QStringList fromSecond = [this] {
        const ConsoleCapture console;
        return pointMovement({{}, {"02/12/2569", "31/12/2569"}});
    }();
    // A run writes its rows, never its statements, to the console.
    EXPECT_EQ(ConsoleCapture::lines(), QStringList());
    EXPECT_EQ(closing(fromSecond), closing(whole));
    EXPECT_EQ(fromSecond.filter("BROUGHT_FORWARD"), QStringList{"2 0 400 |||POINTMOVE_BROUGHT_FORWARD|||10||||||2|||"});
    sink.rows.clear();
    EXPECT_EQ(pointMovement({{}, {"03/12/2569", ""}}),
              (QStringList{"0 0 700 |M1|Anong", "2 0 400 |||POINTMOVE_BROUGHT_FORWARD|||4||||||2|||",
                           "2 0 400 |03/12/2569|B2|POINTMOVE_PURCHASE|4||8|1||1|||2|1||1",
                           "2 1 400 |||GROUP_TOTAL|4||8|1||1|||2|1||1"}));
}

TEST(RedemptionAccumulation, RewardAndPromotionTypesChooseTheAccumulation)
{
    EXPECT_EQ(RedemptionAccumulation(1, 0), kPointsNormal);
    EXPECT_EQ(RedemptionAccumulation(1, 1), kPointsSpecial);
    EXPECT_EQ(RedemptionAccumulation(0, 0), kValueNormal);
    EXPECT_EQ(RedemptionAccumulation(0, 1), kValueSpecial);
    EXPECT_EQ(RedemptionAccumulation(2, -1), kValueNormal);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberReportsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
