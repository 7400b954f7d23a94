// Members' counters recomputed from the bills whose points they hold and their redemptions,
// and cleared by range. (That a run leaves the counters the saves of sales, returns, full
// tax invoices, cancels and redemptions left is walked in the books' days of work and the
// generated split returns.)

#include <QCheckBox>
#include <QTest>

#include "backoffice/core/member_points.h"
#include "backoffice/screens/dlg_clear_member_points.h"
#include "backoffice/screens/dlg_reprocess_points.h"
#include "framework/core/command_ids.h"
#include "masters/masters_form_fixture.h"

namespace {

// Each test writes bills and redemptions, runs a recompute or a clear, and compares the four
// counters in KXAr with literal strings. Seeded counters of 99 match no expected total, so a
// counter that still reads 99 was not written. The recompute tests pass settings directly, while
// the dialog tests go through app.posConfig.
class MemberPointsTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        // A failed or skipped base set-up returns only from its own function, so the check after
        // it keeps this one from writing to a database that may not be there.
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The keys serve as their own texts, so the tests compare messages with key names. A key
        // ending in %1 leaves room for an inserted detail, which the clear dialog's test cuts off
        // before comparing.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"PROCESS_COMPLETE", "MSG_MEMBER_SYSTEM_OFF", "MSG_TOOL_RUN_FAILED %1", "MSG_TOOL_RUN_CANCELLED",
                        "MSG_CONFIRM_CLEAR_REWARD", "MSG_CLEAR_REWARD_COMPLETE", "39000", "56002"}));
        // The reply given to confirmation questions. The clear dialog's test sets it to false to
        // refuse one.
        answer = true;
        // Counters start at figures a recompute must replace.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXAr",
                                       {{{"Code", "M1"},
                                         {"MemberID", "1001"},
                                         {"GroupCode", "G1"},
                                         {"SumOfMark1", 99},
                                         {"SumOfMark2", 99},
                                         {"SumOfAmount1", 99},
                                         {"SumOfAmount2", 99},
                                         {"BeginDate", QDate(2026, 1, 15)}},
                                        {{"Code", "M2"},
                                         {"MemberID", "1002"},
                                         {"GroupCode", "G2"},
                                         {"SumOfMark1", 99},
                                         {"SumOfMark2", 99},
                                         {"SumOfAmount1", 99},
                                         {"SumOfAmount2", 99},
                                         {"BeginDate", QDate(2026, 3, 1)}},
                                        {{"Code", "N1"}, {"MemberID", ""}, {"SumOfMark1", 99}, {"SumOfAmount1", 99}}}));
        // The bills that count in these tests fit these values: 1250 at 100 a point makes 12 whole
        // points of the first kind, and 400 at 50 makes 8 of the second.
        settings.MemberMode = 1;
        settings.MarkType = 2;
        settings.ValuePerMark1 = 100;
        settings.ValuePerMark2 = 50;
        settings.MARKCON = 1;
    }

    // A bill of the customer's that earned the four figures (points of kind 1 and 2, then
    // amounts), its points held by holder when a full tax invoice gave it to a non-member.
    void bill(const QString& customer, const QList<double>& earned, const QDate& day = QDate(2026, 12, 1),
              int posStatus = 1, int cancelled = 0, const QString& holder = {})
    {
        // An index beyond the list reads as 0, so a short list of figures is allowed. An empty
        // holder is stored as NULL, which leaves the points with ArCode. The DocNo comes from the
        // counter shared with redemption(), so no two rows of a test get the same number.
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXArInvoice",
                                       {{{"DocNo", QStringLiteral("B%1").arg(++lines)},
                                         {"DocDate", day},
                                         {"ArCode", customer},
                                         {"PointArCode", holder.isEmpty() ? QVariant() : QVariant(holder)},
                                         {"SumMarkCount1", earned.value(0)},
                                         {"SumMarkCount2", earned.value(1)},
                                         {"SumMarkValue1", earned.value(2)},
                                         {"SumMarkValue2", earned.value(3)},
                                         {"PosStatus", posStatus},
                                         {"IsCancel", cancelled}}}));
    }
    // A rewardType of 1 spends points and 0 spends amount, and for points a promoType of 1 takes
    // from the second kind instead of the first. The default day is one after the default day of a
    // bill, so a range of the bill's day alone leaves the redemption out.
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
        // A failed query or an unknown code gives "?", which equals no expected string, so the
        // comparison fails visibly. Columns count from 1.
        CZRowset row(&app.MainDataSource);
        if (!row.Open("SELECT SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE Code = ?", {code}) ||
            row.IsEOF())
            return QStringLiteral("?");
        QStringList figures;
        // QString::number writes at most six significant digits and drops trailing zeros, so 1150
        // stays "1150", but a figure of a million would turn into exponent form. Keep test figures
        // below that.
        for (int column = 1; column <= 4; ++column)
            figures << QString::number(row.GetFieldValueDouble(column, 2));
        return figures.join(QLatin1Char('|'));
    }
    // The default range narrows nothing, so a call without arguments recomputes all members. The
    // returned run carries Ok, Error and the number of members handled.
    CMemberPointRun reprocess(const CMemberPointRange& range = {})
    {
        return ReprocessMemberPoints(app.MainDataSource, settings, range);
    }

    CMemberPointSettings settings;
    // Goes up with each bill and redemption, and is reset by the new fixture object that every
    // test gets.
    int lines = 0;
};

// M1's first points are 12 + 0 - 5 = 7, the second 8 + 0 - 2 = 6, the first amount 1250 + 0 - 100
// = 1150, and the second amount stays at 400. The bills that are unsaved or cancelled would add 50
// or 5000 each if they were counted, so a mistake there cannot hide in the totals.
TEST_P(MemberPointsTest, EachLiveBillGivesItsHolderWhatItEarnedLessWhatWasSpent)
{
    bill("M1", {12, 0, 1250, 0});
    bill("M1", {0, 8, 0, 400});
    bill("M1", {50, 50, 5000, 5000}, QDate(2026, 12, 1), 0);     // not a saved till bill
    bill("M1", {50, 50, 5000, 5000}, QDate(2026, 12, 1), 1, 1);  // cancelled
    // A PosStatus of 2 counts as 1 does. ArCode names N1 but PointArCode names M2, so the 3 points
    // and the amount of 300 go to M2.
    bill("N1", {3, 0, 300, 0}, QDate(2026, 12, 1), 2, 0, "M2");  // invoiced to a non-member
    redemption("M1", 5, 1);
    redemption("M1", 2, 1, 1);
    redemption("M1", 100, 0);
    ASSERT_TRUE(reprocess().Ok);
    EXPECT_EQ(counters("M1"), "7|6|1150|400");
    EXPECT_EQ(counters("M2"), "3|0|300|0") << "the member who kept the invoiced bill's points";
    EXPECT_EQ(counters("N1"), "99|0|99|0") << "a customer without a member id is no member";
}

// A recompute writes the total of the chosen days over the old counter and does not add to it: M1
// goes from 99 to 5, and then from 5 to 12.
TEST_P(MemberPointsTest, RangesNarrowMembersAndDays)
{
    bill("M1", {5, 0, 500, 0}, QDate(2026, 12, 1));
    bill("M1", {7, 0, 700, 0}, QDate(2026, 12, 5));
    bill("M2", {9, 0, 900, 0}, QDate(2026, 12, 1));
    // A from value alone means exactly that value, for members and for days. M1's bill of the 5th
    // is therefore left out, and M2 keeps 99 although it has a bill on the chosen day.
    CMemberPointRange oneMemberOneDay;
    oneMemberOneDay.FromMember = "M1";
    oneMemberOneDay.FromDate = QDate(2026, 12, 1);
    EXPECT_EQ(reprocess(oneMemberOneDay).Members, 1);
    EXPECT_EQ(counters("M1"), "5|0|500|0");
    EXPECT_EQ(counters("M2"), "99|99|99|99");
    // With both ends of the dates filled, the two bills of M1 fall inside: 5 + 7 = 12 points and
    // 500 + 700 = 1200.
    CMemberPointRange toAlone;
    toAlone.ToMember = "M1";
    toAlone.FromDate = QDate(2026, 12, 1);
    toAlone.ToDate = QDate(2026, 12, 31);
    // The expected number is counted in the table, so the check holds whatever other members the
    // company has. COALESCE treats a NULL member id like an empty one, and the number becomes text
    // because rows() returns texts.
    EXPECT_EQ(QString::number(reprocess(toAlone).Members),
              rows("SELECT COUNT(*) FROM KXAr WHERE COALESCE(MemberID, '') <> ''").value(0))
        << "a to code alone selects every member";
    EXPECT_EQ(counters("M1"), "12|0|1200|0");
}

// Makes the first write fail, then the second, and so on, with a fresh run each time. M1 must keep
// 99 even when the failing write comes after its own, so the run has to undo everything it has
// done and not just the failing member.
TEST_P(MemberPointsTest, AFailingMemberLeavesEveryMemberAsItWas)
{
    bill("M1", {5, 0, 500, 0});
    bill("M2", {9, 0, 900, 0});
    for (int n = 1;; ++n) {
        app.MainDataSource.FailNthChange(n);
        const CMemberPointRun run = reprocess();
        // When the run makes fewer than n writes, the armed failure is not reached and every write
        // position has been tried. The loop ends there, since a run makes a limited number of
        // writes.
        if (!app.MainDataSource.ChangeFailureMet()) {
            // Disarms the failure still waiting, so that it cannot strike a later write. This last
            // run met no failure and must succeed.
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
    bill("M1", {12, 0, 1250, 0});
    // The dialog takes its settings from posConfig and not from the fixture's settings. The mode
    // is changed further down while the dialog is open, so it has to be looked up at each run and
    // not once at opening.
    app.posConfig.MemberMode = 0;
    app.posConfig.MarkType = 0;
    app.posConfig.ValuePerMark1 = 100;
    app.posConfig.MARKCON = 1;
    auto dialog = openForm<CDlgReprocessPoints>();
    dialog->Field(10352)->SetData(QStringLiteral("M1"));
    dialog->OnRun();
    // The refusal comes before any write: the counters keep their 99.
    EXPECT_EQ(messages, QStringList{"MSG_MEMBER_SYSTEM_OFF"});
    EXPECT_EQ(counters("M1"), "99|99|99|99");

    app.posConfig.MemberMode = 1;
    // Messages pile up in one list, so it is emptied before each step whose messages are compared.
    messages.clear();
    dialog->OnRun();
    EXPECT_EQ(messages, QStringList{"PROCESS_COMPLETE"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(counters("M1"), "12|0|1250|0");
    EXPECT_EQ(dialog->FromMember, "M1");
    // Exactly one log row is expected after two calls of OnRun, so the refused one must leave
    // none.
    EXPECT_EQ(rows("SELECT ShortWord, MenuID FROM KXUserLogBook"),
              QStringList{QStringLiteral("56002|%1").arg(kCmdReprocessPoints)});
}

TEST_P(MemberPointsTest, ClearStatementOfTheTickedCountersAndFilledRanges)
{
    // One expected result of BuildClearSQL: the statement text and its bound values, which must
    // come in the order of the question marks.
    struct Case {
        CClearPointsChoice choice;
        const char* sql;
        QVariantList values;
    };
    // A from value without a to value becomes an equality, so this choice touches one customer and
    // not all codes from M1 upwards.
    CClearPointsChoice secondAmountOfOne;
    secondAmountOfOne.ClearAmount2 = true;
    secondAmountOfOne.FromCustomer = "M1";
    CClearPointsChoice firstPointsOfAll;
    firstPointsOfAll.ClearMark1 = true;
    firstPointsOfAll.ToGroup = "G9";  // a to value alone is no condition
    // Two filled ends become BETWEEN, which includes both. The dates are set first here, yet the
    // group comes first in the statement and so in the values too.
    CClearPointsChoice groupAndDates;
    groupAndDates.ClearMark2 = true;
    groupAndDates.ClearAmount1 = true;
    groupAndDates.FromBeginDate = QDate(2026, 1, 1);
    groupAndDates.ToBeginDate = QDate(2026, 2, 1);
    groupAndDates.FromGroup = "G1";
    groupAndDates.ToGroup = "G2";
    // The last case ticks no counter and must give an empty statement with no values, since an
    // UPDATE needs at least one column to set.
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
    // Runs the built statement and expects one changed row. M1 is in G1 and began on 15 January.
    // M2's group G2 is inside the group range, so the dates alone keep it out.
    ASSERT_EQ(ExecuteClear(app.MainDataSource, BuildClearSQL(groupAndDates)), 1);
    EXPECT_EQ(counters("M1"), "99|0|0|99");
    EXPECT_EQ(counters("M2"), "99|99|99|99") << "started after the date range";
}

TEST_P(MemberPointsTest, TheClearDialogAsksThenClearsAndCloses)
{
    auto dialog = openForm<CDlgClearMemberPoints>();
    // The to field stays empty, so only M2 is cleared and M1 serves as the row that must not
    // change.
    dialog->Range(10668).from->SetData(QStringLiteral("M2"));
    dialog->OnOK();
    EXPECT_TRUE(messages.isEmpty()) << "no box ticked: nothing happens";
    // This box stands for SumOfMark1, as the final "0|99|99|99" shows.
    dialog->ClearBox(10550)->setChecked(true);
    answer = false;
    dialog->OnOK();
    EXPECT_EQ(messages, QStringList{"MSG_CONFIRM_CLEAR_REWARD"});
    EXPECT_EQ(counters("M2"), "99|99|99|99");

    messages.clear();
    answer = true;
    // Fails the first write of the next clear. The failure is then used up, so the later F11 needs
    // no disarming.
    app.MainDataSource.FailNthChange(1);
    dialog->OnOK();
    // The message at index 0 is the confirmation and the one at index 1 the failure. The first 19
    // characters are the key itself, and the error text that follows depends on the engine.
    EXPECT_EQ(messages.value(1).left(19), "MSG_TOOL_RUN_FAILED");
    EXPECT_EQ(counters("M2"), "99|99|99|99");
    EXPECT_TRUE(dialog->isVisible()) << "a failed clear keeps the dialog open";

    messages.clear();
    // F11 must take the same path as OnOK, with the question, the clear, the closing message and
    // the accepted result.
    QTest::keyClick(dialog.get(), Qt::Key_F11);
    EXPECT_EQ(messages, (QStringList{"MSG_CONFIRM_CLEAR_REWARD", "MSG_CLEAR_REWARD_COMPLETE"}));
    EXPECT_EQ(counters("M2"), "0|99|99|99");
    EXPECT_EQ(counters("M1"), "99|99|99|99");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // One row in all: the empty, refused and failed attempts before it must not be logged.
    EXPECT_EQ(rows("SELECT ShortWord, MenuID FROM KXUserLogBook"),
              QStringList{QStringLiteral("39000|%1").arg(kCmdClearMemberPoints)});
}

// Runs every test of the fixture once for each database engine the test support offers, with the
// engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, MemberPointsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
