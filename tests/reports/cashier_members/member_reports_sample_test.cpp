// The member reports on the sample company, against independent queries of the stored
// rows: each member's bills and points, the redemptions by reward type, and each member's
// closing balances of the point movement, which are the bills' counters less the
// redemptions, the member's counters in KXAr, and what a from date brings forward plus the
// movements after it.

#include <gtest/gtest.h>

#include <QHash>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/db/dates.h"
#include "reports/cashier/core/member_point_report.h"
#include "reports/cashier/core/point_movement_report.h"
#include "reports/cashier/core/point_movement_walk.h"
#include "reports/cashier/core/premium_redemption_report.h"
#include "reports/recording_row_sink.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

namespace {

// The rows' cells: "level summary weight |c0|c1|...".
QStringList cellsOf(const QString& row) { return row.section(u'|', 1).split(u'|'); }

class MemberReportsSampleTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"GROUP_TOTAL", "MEMBERPOINT_TOTAL_LINES %1", "SUM", "LIST", "SUM_TOTAL", "SUM_LIST_PAGE"}));
    }

    QStringList run(const CReportStatement& statement, CReportWalk& walker)
    {
        CZRowset rows(&app.MainDataSource);
        EXPECT_TRUE(rows.OpenForward(statement.sql, statement.values)) << app.MainDataSource.lastError().toStdString();
        walker.Run(rows);
        return std::exchange(sink.rows, {});
    }

    // Each member's closing balances of the point movement (the subtotal's balance cells),
    // by member code.
    QHash<QString, QStringList> closingBalances(const QList<RangeTexts>& texts)
    {
        const BuiltPointMovement built =
            BuildPointMovement(texts, {AppKeyText(), 2, app.MainDataSource.yearType(), GetParam()});
        auto broughtForward = std::make_shared<CPointBroughtForward>();
        broughtForward->statement = built.broughtForward;
        broughtForward->balances = LoadPointBroughtForward(app.MainDataSource, built.broughtForward);
        CNameLookups names(app.MainDataSource);
        CPointMovementWalk walker(sink, names, AppKeyText(), broughtForward);
        QHash<QString, QStringList> closing;
        QString member;
        for (const QString& row : run(built.statement, walker)) {
            const QStringList cells = cellsOf(row);
            if (row.startsWith(u'0'))
                member = cells.value(0);
            else if (row.startsWith(QStringLiteral("2 1")))
                for (int i = 0; i < kAccumulationCount; ++i)
                    closing[member] << cells.value(PointMoveColumn(i, 2));
        }
        return closing;
    }

    // Rows of an independent query, by their first column: the other columns as the
    // report shows them (whole numbers, or amounts at the company's decimals).
    QHash<QString, QStringList> expected(const QString& sql, const QList<int>& decimals)
    {
        QHash<QString, QStringList> rows;
        CZRowset rowset(&app.MainDataSource);
        EXPECT_TRUE(rowset.Open(sql)) << sql.toStdString();
        for (bool more = !rowset.IsEOF(); more; more = rowset.FetchRow())
            for (int i = 0; i < decimals.size(); ++i)
                rows[rowset.GetFieldValue(1)] << FormatAmount(rowset.value(i + 1).toDouble(), decimals[i]);
        return rows;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CRecordingRowSink sink;
};

// Bills of members: a member's subtotal sums its bills' total and counters; the customer
// whose member id is empty, whose bill is there, is left out.
TEST_P(MemberReportsSampleTest, MemberPointsAreTheBillsCountersPerMember)
{
    const int decimals = app.companyConfig.AmountPoint;
    const QHash<QString, QStringList> sums = expected(
        "SELECT i.ArCode, SUM(i.GrandTotal), SUM(i.SumMarkCount1), SUM(i.SumMarkValue1), SUM(i.SumMarkCount2),"
        " SUM(i.SumMarkValue2) FROM KXARInvoice i JOIN KXAr a ON a.Code = i.ArCode"
        " WHERE a.MemberID <> '' AND i.IsCancel = 0 AND i.POSStatus > 0 GROUP BY i.ArCode",
        {decimals, 0, decimals, 0, decimals});
    ASSERT_GT(sums.size(), 10);
    CNameLookups names(app.MainDataSource);
    CMemberPointWalk walker(sink, names, AppKeyText(), decimals);
    QHash<QString, QStringList> shown;
    QString member;
    bool valuesShown = false;
    for (const QString& row :
         run(BuildReportRanges(MemberPointRangeQuery(GetParam()), {}, {{}, 2, 0, GetParam()}).statement, walker)) {
        const QStringList cells = cellsOf(row);
        if (row.startsWith(u'0'))
            member = cells.value(0);
        else if (row.startsWith(QStringLiteral("1 1")))
            shown[member] = cells.mid(kMemberPointColTotal);
        valuesShown =
            valuesShown || (row.startsWith(QStringLiteral("1 0")) && !cells.value(kMemberPointColValue1).isEmpty());
    }
    EXPECT_EQ(shown, sums);
    EXPECT_TRUE(valuesShown);
    CZRowset emptyId(&app.MainDataSource);
    ASSERT_TRUE(
        emptyId.Open("SELECT i.ArCode FROM KXARInvoice i JOIN KXAr a ON a.Code = i.ArCode"
                     " WHERE a.MemberID = '' AND i.POSStatus > 0"));
    ASSERT_FALSE(emptyId.IsEOF());
    EXPECT_FALSE(shown.contains(emptyId.GetFieldValue(1)));
}

// Points used are the lines of reward type 1, value used those of type 0.
TEST_P(MemberReportsSampleTest, RedemptionsAddUpByRewardType)
{
    ReportViewFrame frame = PremiumRedemptionViewFrame();
    frame.rows.decimals = app.companyConfig.AmountPoint;
    CNameLookups names(app.MainDataSource);
    CGroupedWalk walker(frame.rows, sink, names, AppKeyText());
    const QStringList rows =
        run(BuildReportRanges(PremiumRedemptionRangeQuery(GetParam()), {}, {{}, 2, 0, GetParam()}).statement, walker);
    const QHash<QString, QStringList> byType = expected(
        "SELECT 'all', COUNT(*), SUM(CASE WHEN RewardType = 1 THEN MarkUse END),"
        " SUM(CASE WHEN RewardType = 0 THEN MarkUse END) FROM KXMmbRewardSub",
        {0, frame.rows.decimals, frame.rows.decimals});
    ASSERT_FALSE(rows.isEmpty());
    const QStringList grand = cellsOf(rows.last());
    EXPECT_EQ(grand.value(kRedemptionColDescription), "SUM_TOTAL " + byType["all"][0] + " LIST");
    EXPECT_FALSE(byType["all"][1].isEmpty());
    EXPECT_FALSE(byType["all"][2].isEmpty());
    EXPECT_EQ(grand.mid(kRedemptionColPoints), byType["all"].mid(1));
}

// Each member's closing balances are the bills' counters less the redemption lines (both
// equal lines of a document counted), and the counters KXAr holds; a from date brings
// forward what the movements before it left.
TEST_P(MemberReportsSampleTest, ClosingBalancesAreTheCountersLessTheRedemptions)
{
    const QHash<QString, QStringList> closing = closingBalances({});
    const QString debit = QStringLiteral("CASE WHEN %1 THEN -MarkUse ELSE 0 END");
    const QHash<QString, QStringList> counters = expected(
        "SELECT ArCode, SUM(c1), SUM(c2), SUM(c3), SUM(c4) FROM ("
        " SELECT i.ArCode, i.SumMarkCount1 AS c1, i.SumMarkCount2 AS c2, i.SumMarkValue1 AS c3, i.SumMarkValue2 AS c4"
        " FROM KXARInvoice i JOIN KXAr a ON a.Code = i.ArCode"
        " WHERE a.MemberID <> '' AND i.IsCancel = 0 AND i.POSStatus > 0 UNION ALL SELECT ArCode, " +
            debit.arg("RewardType = 1 AND PromoType <> 1") + ", " + debit.arg("RewardType = 1 AND PromoType = 1") +
            ", " + debit.arg("RewardType <> 1 AND PromoType <> 1") + ", " +
            debit.arg("RewardType <> 1 AND PromoType = 1") + " FROM KXMmbRewardSub) m GROUP BY ArCode",
        {0, 0, 0, 0});
    EXPECT_EQ(closing, counters);
    // The redemptions took from all four accumulations.
    CZRowset kinds(&app.MainDataSource);
    ASSERT_TRUE(kinds.Open("SELECT COUNT(DISTINCT RewardType * 2 + PromoType) FROM KXMmbRewardSub"));
    EXPECT_EQ(kinds.GetFieldValueInt(1), kAccumulationCount);

    // KXAr's counters, for the members whose counters no goods return lowered and whose
    // bills the sample did not cancel behind the counters' back.
    const QHash<QString, QStringList> stored = expected(
        "SELECT Code, SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE MemberID <> ''"
        " AND Code NOT IN (SELECT ArCode FROM KXCreditNote WHERE ArCode IS NOT NULL)"
        " AND Code NOT IN (SELECT ArCode FROM KXARInvoice WHERE IsCancel <> 0 AND ArCode IS NOT NULL)",
        {0, 0, 0, 0});
    ASSERT_GT(stored.size(), 5);
    for (auto member = stored.begin(); member != stored.end(); ++member)
        if (closing.contains(member.key()))
            EXPECT_EQ(closing[member.key()], member.value()) << member.key().toStdString();

    const int yearType = app.MainDataSource.yearType();
    const QHash<QString, QStringList> fromDecember = closingBalances(
        {{}, {dates::toDisplay(QDate(2026, 12, 1), yearType), dates::toDisplay(QDate(2026, 12, 31), yearType)}});
    for (auto member = fromDecember.begin(); member != fromDecember.end(); ++member)
        EXPECT_EQ(member.value(), closing.value(member.key())) << member.key().toStdString();
    EXPECT_GT(fromDecember.size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberReportsSampleTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
