// Members' counters recomputed from their sale lines and redemptions, and cleared by range.

#include <QCheckBox>
#include <QTest>

#include "backoffice/core/member_points.h"
#include "backoffice/screens/dlg_clear_member_points.h"
#include "backoffice/screens/dlg_reprocess_points.h"
#include "framework/core/command_ids.h"
#include "masters/masters_form_fixture.h"

namespace {

class MemberPointsTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"PROCESS_COMPLETE", "MSG_MEMBER_SYSTEM_OFF", "MSG_TOOL_RUN_FAILED %1", "MSG_TOOL_RUN_CANCELLED",
                        "MSG_CONFIRM_CLEAR_REWARD", "MSG_CLEAR_REWARD_COMPLETE", "39000", "56002"}));
        answer = true;
        // Counters start at figures a recompute must replace.
        ASSERT_TRUE(testdb::insertRows(
            app.MainDataSource, "KXAr",
            {{{"Code", "M1"}, {"MemberID", "1001"}, {"GroupCode", "G1"}, {"SumOfMark1", 99}, {"SumOfMark2", 99},
              {"SumOfAmount1", 99}, {"SumOfAmount2", 99}, {"BeginDate", QDate(2026, 1, 15)}},
             {{"Code", "M2"}, {"MemberID", "1002"}, {"GroupCode", "G2"}, {"SumOfMark1", 99}, {"SumOfMark2", 99},
              {"SumOfAmount1", 99}, {"SumOfAmount2", 99}, {"BeginDate", QDate(2026, 3, 1)}},
             {{"Code", "N1"}, {"MemberID", ""}, {"SumOfMark1", 99}, {"SumOfAmount1", 99}}}));
        settings.MemberMode = 1;
        settings.MarkType = 2;
        settings.ValuePerMark1 = 100;
        settings.ValuePerMark2 = 50;
        settings.MARKCON = 1;
    }

    void sale(const QString& member, double amount, int promo = 0, const QDate& day = QDate(2026, 12, 1),
              int posStatus = 1, int cancelled = 0)
    {
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXARInvoiceSub",
                                       {{{"DocNo", QStringLiteral("B%1").arg(++lines)},
                                         {"DocDate", day},
                                         {"ItemCode", "P01001"},
                                         {"ArCode", member},
                                         {"Amount", amount},
                                         {"PromoStatus", promo},
                                         {"PosStatus", posStatus},
                                         {"IsCancel", cancelled}}}));
    }
    void redemption(const QString& member, double used, int rewardType, int promoType = 0,
                    const QDate& day = QDate(2026, 12, 2))
    {
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXMMBREWARDSUB",
                                       {{{"DocNo", QStringLiteral("R%1").arg(++lines)},
                                         {"DocDate", day},
                                         {"ArCode", member},
                                         {"MARKUSE", used},
                                         {"REWARDTYPE", rewardType},
                                         {"PromoType", promoType}}}));
    }
    // SumOfMark1|SumOfMark2|SumOfAmount1|SumOfAmount2 of a customer.
    QString counters(const QString& code)
    {
        CZRowset row(&app.MainDataSource);
        if (!row.Open("SELECT SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE Code = ?", {code}) ||
            row.IsEOF())
            return QStringLiteral("?");
        QStringList figures;
        for (int column = 1; column <= 4; ++column)
            figures << QString::number(row.GetFieldValueDouble(column, 2));
        return figures.join(QLatin1Char('|'));
    }
    CMemberPointRun reprocess(const CMemberPointRange& range = {})
    {
        return ReprocessMemberPoints(app.MainDataSource, settings, range);
    }

    CMemberPointSettings settings;
    int lines = 0;
};

TEST_P(MemberPointsTest, TotalsGiveWholePointsLessTheSpentOnes)
{
    sale("M1", 1000);
    sale("M1", 250);
    sale("M1", 400, 1);
    sale("M1", 5000, 0, QDate(2026, 12, 1), 0);     // not a saved till bill
    sale("M1", 5000, 0, QDate(2026, 12, 1), 1, 1);  // voided
    redemption("M1", 5, 1);
    redemption("M1", 2.9, 1, 1);
    redemption("M1", 100, 0);
    ASSERT_TRUE(reprocess().Ok);
    // 1250 / 100 = 12 less 5; 400 / 50 = 8 less 2 (the spent points cut to whole ones).
    EXPECT_EQ(counters("M1"), "7|6|1150|400");
    // A member without sales keeps its amounts (nothing ordinary sold) but its points count.
    EXPECT_EQ(counters("M2"), "0|0|99|99");
    EXPECT_EQ(counters("N1"), "99|0|99|0") << "a customer without a member id is no member";
}

TEST_P(MemberPointsTest, MarkTypeChoosesWhatIsCountedAndZeroesTheRest)
{
    sale("M1", 1250);
    struct Case {
        int markType;
        int markCon;
        const char* expected;
    };
    for (const Case& c : {Case{0, 1, "12|0|0|0"}, Case{1, 1, "0|0|1250|0"}, Case{3, 1, "0|0|0|0"},
                          Case{0, 0, "12|0|0|0"}, Case{1, 0, "0|0|1250|0"}, Case{3, 0, "0|0|0|0"}}) {
        settings.MarkType = c.markType;
        settings.MARKCON = c.markCon;
        ASSERT_TRUE(reprocess().Ok);
        EXPECT_EQ(counters("M1"), c.expected) << "MarkType " << c.markType << " MARKCON " << c.markCon;
    }
}

TEST_P(MemberPointsTest, InTheDatabaseEachLineIsCutBeforeItIsDivided)
{
    settings.MARKCON = 0;
    sale("M1", 150.75);
    sale("M1", 150.75);
    redemption("M1", 1, 1);
    ASSERT_TRUE(reprocess().Ok);
    EXPECT_EQ(counters("M1"), "1|0|301.5|0") << "150 / 100 twice is 2, less 1 spent";
    settings.MARKCON = 1;
    ASSERT_TRUE(reprocess().Ok);
    EXPECT_EQ(counters("M1"), "2|0|301.5|0") << "from totals: 301.50 / 100 is 3, less 1";
}

TEST_P(MemberPointsTest, AValuePerPointBelowOneLeavesThosePointsAlone)
{
    settings.MARKCON = 0;
    settings.ValuePerMark1 = 0.5;
    sale("M1", 300);
    ASSERT_TRUE(reprocess().Ok);
    EXPECT_EQ(counters("M1"), "99|0|300|0");
    settings.MARKCON = 1;
    settings.ValuePerMark1 = 0;
    ASSERT_TRUE(reprocess().Ok);
    EXPECT_EQ(counters("M1"), "99|0|300|0");
}

TEST_P(MemberPointsTest, RangesNarrowMembersAndDays)
{
    sale("M1", 500, 0, QDate(2026, 12, 1));
    sale("M1", 700, 0, QDate(2026, 12, 5));
    sale("M2", 900, 0, QDate(2026, 12, 1));
    CMemberPointRange oneMemberOneDay;
    oneMemberOneDay.FromMember = "M1";
    oneMemberOneDay.FromDate = QDate(2026, 12, 1);
    EXPECT_EQ(reprocess(oneMemberOneDay).Members, 1);
    EXPECT_EQ(counters("M1"), "5|0|500|0");
    EXPECT_EQ(counters("M2"), "99|99|99|99");
    CMemberPointRange toAlone;
    toAlone.ToMember = "M1";
    toAlone.FromDate = QDate(2026, 12, 1);
    toAlone.ToDate = QDate(2026, 12, 31);
    EXPECT_EQ(QString::number(reprocess(toAlone).Members),
              rows("SELECT COUNT(*) FROM KXAr WHERE COALESCE(MemberID, '') <> ''").value(0))
        << "a to code alone selects every member";
    EXPECT_EQ(counters("M1"), "12|0|1200|0");
}

TEST_P(MemberPointsTest, AFailingMemberLeavesEveryMemberAsItWas)
{
    sale("M1", 500);
    sale("M2", 900);
    for (int n = 1;; ++n) {
        app.MainDataSource.FailNthChange(n);
        const CMemberPointRun run = reprocess();
        if (!app.MainDataSource.ChangeFailureMet()) {
            app.MainDataSource.FailNthChange(0);
            EXPECT_TRUE(run.Ok);
            break;
        }
        EXPECT_FALSE(run.Ok) << "write " << n;
        EXPECT_FALSE(run.Error.isEmpty());
        EXPECT_EQ(counters("M1"), "99|99|99|99") << "write " << n;
        EXPECT_EQ(counters("M2"), "99|99|99|99") << "write " << n;
    }
}

TEST_P(MemberPointsTest, TheDialogRunsOnlyWithTheMemberSystemAndLogsTheRun)
{
    sale("M1", 1250);
    app.posConfig.MemberMode = 0;
    app.posConfig.MarkType = 0;
    app.posConfig.ValuePerMark1 = 100;
    app.posConfig.MARKCON = 1;
    auto dialog = openForm<CDlgReprocessPoints>();
    dialog->Field(10352)->SetData(QStringLiteral("M1"));
    dialog->OnRun();
    EXPECT_EQ(messages, QStringList{"MSG_MEMBER_SYSTEM_OFF"});
    EXPECT_EQ(counters("M1"), "99|99|99|99");

    app.posConfig.MemberMode = 1;
    messages.clear();
    dialog->OnRun();
    EXPECT_EQ(messages, QStringList{"PROCESS_COMPLETE"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(counters("M1"), "12|99|0|0") << "no value per point 2: those points stay";
    EXPECT_EQ(dialog->FromMember, "M1");
    EXPECT_EQ(rows("SELECT ShortWord, MenuID FROM KXUserLogBook"),
              QStringList{QStringLiteral("56002|%1").arg(kCmdReprocessPoints)});
}

TEST_P(MemberPointsTest, ClearStatementOfTheTickedCountersAndFilledRanges)
{
    struct Case {
        CClearPointsChoice choice;
        const char* sql;
        QVariantList values;
    };
    CClearPointsChoice secondAmountOfOne;
    secondAmountOfOne.ClearAmount2 = true;
    secondAmountOfOne.FromCustomer = "M1";
    CClearPointsChoice firstPointsOfAll;
    firstPointsOfAll.ClearMark1 = true;
    firstPointsOfAll.ToGroup = "G9";  // a to value alone is no condition
    CClearPointsChoice groupAndDates;
    groupAndDates.ClearMark2 = true;
    groupAndDates.ClearAmount1 = true;
    groupAndDates.FromBeginDate = QDate(2026, 1, 1);
    groupAndDates.ToBeginDate = QDate(2026, 2, 1);
    groupAndDates.FromGroup = "G1";
    groupAndDates.ToGroup = "G2";
    for (const Case& c :
         {Case{secondAmountOfOne, "UPDATE KXAr SET SumOfAmount2 = 0 WHERE Code = ?", {"M1"}},
          Case{firstPointsOfAll, "UPDATE KXAr SET SumOfMark1 = 0", {}},
          Case{groupAndDates,
               "UPDATE KXAr SET SumOfMark2 = 0, SumOfAmount1 = 0 WHERE GroupCode BETWEEN ? AND ? AND BeginDate "
               "BETWEEN ? AND ?",
               {"G1", "G2", QDate(2026, 1, 1), QDate(2026, 2, 1)}},
          Case{CClearPointsChoice{}, "", {}}}) {
        const SqlScript statement = BuildClearSQL(c.choice);
        EXPECT_EQ(statement.sql, c.sql);
        EXPECT_EQ(statement.values, c.values) << c.sql;
    }
    ASSERT_EQ(ExecuteClear(app.MainDataSource, BuildClearSQL(groupAndDates)), 1);
    EXPECT_EQ(counters("M1"), "99|0|0|99");
    EXPECT_EQ(counters("M2"), "99|99|99|99") << "started after the date range";
}

TEST_P(MemberPointsTest, TheClearDialogAsksThenClearsAndCloses)
{
    auto dialog = openForm<CDlgClearMemberPoints>();
    dialog->Range(10668).from->SetData(QStringLiteral("M2"));
    dialog->OnOK();
    EXPECT_TRUE(messages.isEmpty()) << "no box ticked: nothing happens";
    dialog->ClearBox(10550)->setChecked(true);
    answer = false;
    dialog->OnOK();
    EXPECT_EQ(messages, QStringList{"MSG_CONFIRM_CLEAR_REWARD"});
    EXPECT_EQ(counters("M2"), "99|99|99|99");

    messages.clear();
    answer = true;
    app.MainDataSource.FailNthChange(1);
    dialog->OnOK();
    EXPECT_EQ(messages.value(1).left(19), "MSG_TOOL_RUN_FAILED");
    EXPECT_EQ(counters("M2"), "99|99|99|99");
    EXPECT_TRUE(dialog->isVisible()) << "a failed clear keeps the dialog open";

    messages.clear();
    QTest::keyClick(dialog.get(), Qt::Key_F11);
    EXPECT_EQ(messages, (QStringList{"MSG_CONFIRM_CLEAR_REWARD", "MSG_CLEAR_REWARD_COMPLETE"}));
    EXPECT_EQ(counters("M2"), "0|99|99|99");
    EXPECT_EQ(counters("M1"), "99|99|99|99");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(rows("SELECT ShortWord, MenuID FROM KXUserLogBook"),
              QStringList{QStringLiteral("39000|%1").arg(kCmdClearMemberPoints)});
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberPointsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
