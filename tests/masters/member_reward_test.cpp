// Premium redemption: the member's counters follow the document's lines as a difference
// (a re-save gives back what it took before, a changed member gets its lines back, a
// delete gives everything back), never below 0, with whole points and amounts to their
// decimals; the till's points added meanwhile stay; the form loads a typed member, refuses
// what the member has not got, and a failed write leaves everything as it was.

#include <QPlainTextEdit>

#include "framework/core/command_ids.h"
#include "masters/people/core/member_reward.h"
#include "masters/people/screens/trans_frm_member_reward.h"
#include "members_fixture.h"
#include "platform/db/zoledb.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"

namespace {

// Tests premium redemption at two levels: the save and delete functions called straight inside a
// transaction, and the form driven by typed cells, picks and commands. Both are judged by the
// counters of M1 and M2, written as amount 1|amount 2|points 1|points 2, and by the rows and
// messages left behind. Cases that share a test put the document tables and the counters they use
// back first, because each save moves the counters on from where they stand. The form tests go on
// to reopen, change and delete what they saved, so their steps depend on the order.
CRewardLine rewardLine(const char* description, double use, int rewardType, int promoType)
{
    return {QString::fromUtf8(description), use, rewardType, promoType};
}

// A line's reward type chooses between amounts and points, its promo type between the two sets; -1
// means not chosen. Points with set 2, for example, take from the fourth counter.
constexpr int kAmounts = 0;
constexpr int kPoints = 1;
constexpr int kSet1 = 0;
constexpr int kSet2 = 1;

// M1 starts with 500|300|1000|200, M2 with 0|0|50|0.
const char kM1Start[] = "500|300|1000|200";
const char kM2Start[] = "0|0|50|0";

class MemberRewardTest : public MembersTest {
protected:
    // The tests count the redemptions they make: the sample company's own are left out.
    void SetUp() override
    {
        MembersTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so without
        // this check the deletes would still run with no company set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        execute("DELETE FROM KXMMBREWARDSUB");
        execute("DELETE FROM KXMemberReward");
    }

    // Runs one save (or delete) in its own transaction, kept only when it succeeded.
    bool save(const CMemberReward& reward, const QString& storedDocNo, QString* refusalKey = nullptr)
    {
        // The transaction belongs to the caller: a refused save is aborted here, which undoes
        // whatever it had already written. An empty storedDocNo saves a new document, a number
        // saves over that stored one.
        CZTransaction transaction(app.MainDataSource);
        EXPECT_TRUE(transaction.StartTransaction());
        CRewardRefusal refusal;
        const bool saved = SaveMemberReward(app.MainDataSource, reward, storedDocNo, 2, &refusal);
        if (refusalKey)
            *refusalKey = refusal.Key;
        if (!saved) {
            transaction.Abort();
            return false;
        }
        return transaction.Commit();
    }
    bool remove(const QString& storedDocNo)
    {
        CZTransaction transaction(app.MainDataSource);
        EXPECT_TRUE(transaction.StartTransaction());
        if (!DeleteMemberReward(app.MainDataSource, storedDocNo)) {
            transaction.Abort();
            return false;
        }
        return transaction.Commit();
    }

    // Every document gets the number R0001, so a second save in a case changes the first document
    // instead of adding another.
    static CMemberReward reward(const char* member, const QList<CRewardLine>& lines)
    {
        return {QStringLiteral("R0001"), QDate(2026, 12, 2), QString::fromLatin1(member), QStringLiteral("แลก"), lines};
    }

    // A new document on the form for the member, its lines typed in.
    std::unique_ptr<CTransFrmMemberReward> newDocument(const QString& member, const QList<QStringList>& lines)
    {
        // The member goes in before the lines, so its counters are loaded when the cells are
        // edited. Each inner list holds description, quantity, reward type and set, in that order,
        // and may stop early; EditCell takes the column before the row.
        auto form = openForm<CTransFrmMemberReward>();
        typeInto(form->MemberField(), member);
        for (int row = 0; row < lines.size(); ++row)
            for (int column = 0; column < lines[row].size(); ++column)
                form->Grid()->EditCell(column, row, lines[row][column]);
        return form;
    }

    void showDocument(CTransFrmMemberReward& form, const QString& docNo)
    {
        ASSERT_EQ(form.OpenFormRecords("DocNo = ?", {docNo}), 1);
        ASSERT_TRUE(form.LoadCurrentRecord());
    }

    // The texts as the form shows them, in the same order as the stored counters but formatted:
    // 1000 reads 1,000.00 and a zero is empty.
    QString shownCounters(const CTransFrmMemberReward& form)
    {
        QStringList shown;
        for (int counter = 0; counter < kMemberCounterCount; ++counter)
            shown << form.CounterField(counter)->text();
        return shown.join(QLatin1Char('|'));
    }
};

// The stored document takes 100 points of set 1 and 50.50 of amount 1 from M1; each case
// then saves the document changed (or deletes it) and finds the counters.
TEST_P(MemberRewardTest, TheCountersFollowTheDocumentByDifference)
{
    // Saved for M1 these leave 500 - 50.5 = 449.5 in amount 1 and 1000 - 100 = 900 in points 1,
    // the state from which each case starts.
    const QList<CRewardLine> storedLines = {rewardLine("กระเป๋า", 100, kPoints, kSet1),
                                            rewardLine("แก้วน้ำ", 50.5, kAmounts, kSet1)};
    struct Case {
        const char* what;
        const char* member;  // nullptr: the document is deleted
        QList<CRewardLine> lines;
        const char* refusal;  // nullptr: saved
        const char* m1;
        const char* m2;
    };
    // The old lines are given back before the new ones are checked. With 80 points instead of 100,
    // 900 + 100 - 80 = 920; with 1000 points, 900 + 100 covers them exactly, and 1001 is refused.
    // For a changed member M1 returns to its start while M2 goes from 50 to 10. A refused case
    // keeps 449.5|300|900|200, so giving back the old lines is undone too. Type -1 passes only on
    // a line that takes nothing.
    const Case cases[] = {
        {"saved as stored", "M1", storedLines, nullptr, "449.5|300|900|200", kM2Start},
        {"a line changed",
         "M1",
         {rewardLine("กระเป๋า", 80, kPoints, kSet1), storedLines[1]},
         nullptr,
         "449.5|300|920|200",
         kM2Start},
        {"a line added", "M1", storedLines + QList<CRewardLine>{rewardLine("ปากกา", 20, kPoints, kSet2)}, nullptr,
         "449.5|300|900|180", kM2Start},
        {"a line removed", "M1", {storedLines[0]}, nullptr, "500|300|900|200", kM2Start},
        {"a line moved to the other set",
         "M1",
         {rewardLine("กระเป๋า", 100, kPoints, kSet2), storedLines[1]},
         nullptr,
         "449.5|300|1000|100",
         kM2Start},
        {"an amount of 12.75",
         "M1",
         {storedLines[0], rewardLine("แก้วน้ำ", 12.75, kAmounts, kSet2)},
         nullptr,
         "500|287.25|900|200",
         kM2Start},
        {"all of a counter", "M1", {rewardLine("ทีวี", 1000, kPoints, kSet1)}, nullptr, "500|300|0|200", kM2Start},
        {"a line without a quantity", "M1", {rewardLine("ของแถม", 0, -1, -1)}, nullptr, kM1Start, kM2Start},
        {"the member changed", "M2", {rewardLine("กระเป๋า", 40, kPoints, kSet1)}, nullptr, kM1Start, "0|0|10|0"},
        {"more than the member has",
         "M2",
         {rewardLine("กระเป๋า", 60, kPoints, kSet1)},
         "UPDATE_AMOUNT",
         "449.5|300|900|200",
         kM2Start},
        {"more than is left after the old lines",
         "M1",
         {rewardLine("ทีวี", 1001, kPoints, kSet1)},
         "UPDATE_AMOUNT",
         "449.5|300|900|200",
         kM2Start},
        {"fractional points",
         "M1",
         {rewardLine("กระเป๋า", 2.5, kPoints, kSet1)},
         "MSG_REWARD_WHOLE_POINTS",
         "449.5|300|900|200",
         kM2Start},
        {"a quantity taken from nothing",
         "M1",
         {rewardLine("กระเป๋า", 5, -1, kSet1)},
         "MSG_REWARD_NO_COUNTER",
         "449.5|300|900|200",
         kM2Start},
        {"a negative quantity",
         "M1",
         {rewardLine("กระเป๋า", -5, kPoints, kSet1)},
         "MSG_REWARD_NEGATIVE",
         "449.5|300|900|200",
         kM2Start},
        {"an unknown member", "NOBODY", storedLines, "MESS_MEMBERSTORY_03", "449.5|300|900|200", kM2Start},
        {"deleted", nullptr, {}, nullptr, kM1Start, kM2Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM KXMMBREWARDSUB");
        execute("DELETE FROM KXMemberReward");
        // Both members are reset, since a case may have moved points from either one.
        execute(
            "UPDATE KXAr SET SumOfAmount1 = 500, SumOfAmount2 = 300, SumOfMark1 = 1000, SumOfMark2 = 200"
            " WHERE Code = 'M1'");
        execute(
            "UPDATE KXAr SET SumOfAmount1 = 0, SumOfAmount2 = 0, SumOfMark1 = 50, SumOfMark2 = 0"
            " WHERE Code = 'M2'");
        ASSERT_TRUE(save(reward("M1", storedLines), QString()));
        // Stops the whole test if the first save is wrong, because every expected figure below is
        // worked out from this state.
        ASSERT_EQ(counters("M1"), "449.5|300|900|200");

        if (c.member) {
            QString refusal;
            EXPECT_EQ(save(reward(c.member, c.lines), "R0001", &refusal), c.refusal == nullptr);
            // The key must be empty after a save that succeeded, and must name the reason after a
            // refusal.
            EXPECT_EQ(refusal, c.refusal ? c.refusal : "");
        } else {
            EXPECT_TRUE(remove("R0001"));
            EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMMBREWARDSUB"), "0");
            EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMemberReward"), "0");
        }
        EXPECT_EQ(counters("M1"), c.m1);
        EXPECT_EQ(counters("M2"), c.m2);
        // The stored lines are the ones whose counters were taken.
        CMemberReward stored;
        // Refused cases are left out because the earlier document is still the stored one. Lines
        // are compared by index, so their order must survive the save.
        if (c.member && !c.refusal) {
            ASSERT_TRUE(LoadMemberReward(app.MainDataSource, "R0001", &stored));
            EXPECT_EQ(stored.Lines.size(), c.lines.size());
            for (int line = 0; line < stored.Lines.size(); ++line)
                EXPECT_DOUBLE_EQ(stored.Lines[line].MarkUse, c.lines[line].MarkUse);
        }
    }
}

// Amounts are compared in whole satang: 0.10 and 0.20 take all of 0.30, a satang more is
// refused.
TEST_P(MemberRewardTest, AmountsAreComparedInWholeUnitsOfTheirDecimals)
{
    // As doubles 0.1 + 0.2 is slightly more than 0.3, so a plain comparison would refuse the first
    // case. In satang it is 10 + 20 = 30 out of 30, and 31 out of 30 is refused.
    const struct {
        const char* what;
        QList<CRewardLine> lines;
        bool saved;
        const char* m2;
    } cases[] = {
        {"0.10 and 0.20 from 0.30",
         {rewardLine("ปากกา", 0.1, kAmounts, kSet1), rewardLine("ยางลบ", 0.2, kAmounts, kSet1)},
         true,
         "0|0|50|0"},
        {"0.31 from 0.30", {rewardLine("ปากกา", 0.31, kAmounts, kSet1)}, false, "0.3|0|50|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM KXMMBREWARDSUB");
        execute("DELETE FROM KXMemberReward");
        // M2 has no amount 1 at the start, and the first case uses up all of what is set here.
        execute("UPDATE KXAr SET SumOfAmount1 = 0.3 WHERE Code = 'M2'");
        QString refusal;
        EXPECT_EQ(save(reward("M2", c.lines), QString(), &refusal), c.saved) << refusal.toStdString();
        EXPECT_EQ(refusal, c.saved ? "" : "UPDATE_AMOUNT");
        EXPECT_EQ(counters("M2"), c.m2);
    }
}

// The road of a user: a member typed in, 100 points for a bag, edited to 80 while the till
// adds 7 points, then deleted: every point comes back and the till's stay.
TEST_P(MemberRewardTest, TheFormTakesGivesBackAndKeepsTheTillsPoints)
{
    // Takes the first entry of every popup. With MarkType 0 the only reward type offered is
    // REWARD_TYPE2, the points, and the first set is FORM1.
    CKComboPopup::SetChooser([](const CKComboPopup&) { return 0; });
    app.posConfig.MarkType = 0;
    // The member is typed in lower case and must still load M1. The quantity is typed before its
    // kind, so the counters shown must also follow the two picks below.
    auto form = newDocument("m1", {{"กระเป๋า", "100"}});
    EXPECT_EQ(form->MemberNameField()->text(), "สมชาย") << "a typed member is loaded";
    form->OnPickCell(2, 0);
    form->OnPickCell(3, 0);
    EXPECT_EQ(form->Grid()->GetData(2, 0), "REWARD_TYPE2");
    EXPECT_EQ(form->Grid()->GetData(3, 0), "FORM1");
    EXPECT_EQ(shownCounters(*form), "500.00|300.00|900.00|200.00");
    // No number was typed, so the form must have supplied one; it is kept to open the document
    // again.
    const QString docNo = form->DocNoField()->GetData();
    ASSERT_FALSE(docNo.isEmpty());
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(counters("M1"), "500|300|900|200");
    // The columns after the description are points (1), set 1 (0) and the first line (0). The
    // member code is stored as typed, m1, although the counters taken are those of M1.
    EXPECT_EQ(rows("SELECT DESCRIPTION, REWARDTYPE, PromoType, LineNumber, ArCode FROM KXMMBREWARDSUB"),
              QStringList{"กระเป๋า|1|0|0|m1"});
    // The second argument tells the kinds of log row apart: 0 for a new document here, 1 after the
    // change and 2 after the delete below.
    EXPECT_EQ(logRows(kCmdPremiumRedemption, 0), 1);

    // Opened again: what the member has for this document is what it has plus the bag.
    form = openForm<CTransFrmMemberReward>();
    showDocument(*form, docNo);
    EXPECT_EQ(form->Grid()->GetData(1, 0), "100.00");
    EXPECT_EQ(shownCounters(*form), "500.00|300.00|900.00|200.00");
    // Written behind the open form, which goes on showing 1000 - 80 = 920. The save must add only
    // the difference of 20 to the stored 907, giving 927; writing the figure shown would lose the
    // till's 7 points.
    execute("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + 7 WHERE Code = 'M1'");
    form->Grid()->EditCell(1, 0, "80");
    EXPECT_EQ(shownCounters(*form), "500.00|300.00|920.00|200.00");
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(counters("M1"), "500|300|927|200");
    EXPECT_EQ(logRows(kCmdPremiumRedemption, 1), 1);

    form->onCommand(kCmdRecDelete);
    EXPECT_EQ(messages, QStringList{});
    // The delete gives back the 80 points now stored, not the 100 first taken: 927 + 80 = 1007.
    EXPECT_EQ(counters("M1"), "500|300|1007|200");
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMMBREWARDSUB"), "0");
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMemberReward"), "0");
    EXPECT_EQ(logRows(kCmdPremiumRedemption, 2), 1);
}

TEST_P(MemberRewardTest, WhatTheMemberHasNotGotIsRefusedAsTyped)
{
    struct Case {
        const char* what;
        QStringList line;  // description, quantity, taken from, set
        QStringList messages;
        const char* kept;  // the quantity afterwards
        const char* shown;
    };
    // A refused quantity is emptied and the counters shown are whole again. The message for
    // fractional points ends in the line, counted from 1. Amounts may have decimals: 500 - 12.75 =
    // 487.25.
    const Case cases[] = {
        {"more points than the member has",
         {"ทีวี", "1001", "REWARD_TYPE2", "FORM1"},
         {"UPDATE_AMOUNT"},
         "",
         "500.00|300.00|1,000.00|200.00"},
        {"fractional points",
         {"ปากกา", "2.5", "REWARD_TYPE2", "FORM2"},
         {"MSG_REWARD_WHOLE_POINTS 1"},
         "",
         "500.00|300.00|1,000.00|200.00"},
        {"an amount with decimals",
         {"แก้ว", "12.75", "REWARD_TYPE1", "FORM1"},
         {},
         "12.75",
         "487.25|300.00|1,000.00|200.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind is chosen first, then the quantity typed.
        auto form = newDocument("M1", {{c.line[0], QString(), c.line[2], c.line[3]}});
        // Drops the messages of the cases before, so the comparison sees only what typing the
        // quantity causes.
        messages.clear();
        form->Grid()->EditCell(1, 0, c.line[1]);
        EXPECT_EQ(messages, c.messages);
        // Thousands separators are removed so that the expected quantity can be written plain.
        EXPECT_EQ(form->Grid()->GetData(1, 0).remove(','), c.kept);
        EXPECT_EQ(shownCounters(*form), c.shown);
    }
}

TEST_P(MemberRewardTest, AnUnknownOrMissingMemberIsNotSaved)
{
    // The unknown member shows up first as an empty name, and the save is then refused before a
    // header is stored.
    auto form = newDocument("NOBODY", {{"กระเป๋า", "", "REWARD_TYPE2", "FORM1"}});
    EXPECT_EQ(form->MemberNameField()->text(), "");
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MESS_MEMBERSTORY_03"});
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMemberReward"), "0");

    // Chosen from the list instead: the member and its counters.
    CExZList::SetChooser([](const CExZList& list) {
        // The code is looked for in the first two columns, and -1 chooses nothing.
        for (int row = 0; row < list.RowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                if (list.CellText(row, column) == "M2")
                    return row;
        return -1;
    });
    form->MemberField()->RequestSearch();
    EXPECT_EQ(form->MemberField()->GetData(), "M2");
    EXPECT_EQ(form->MemberNameField()->text(), "สมหญิง");
    // M2 stands at 0|0|50|0, and its zeros show as empty fields.
    EXPECT_EQ(shownCounters(*form), "||50.00|");
}

TEST_P(MemberRewardTest, ADocumentWithoutLinesIsDeleted)
{
    // Written straight to the table, as a header without any lines. The delete must cope with
    // having nothing to give back and leave the counters alone.
    execute("INSERT INTO KXMemberReward (DocNo, DocDate, ArCode) VALUES ('R0009', '2026-12-01', 'M1')");
    auto form = openForm<CTransFrmMemberReward>();
    showDocument(*form, "R0009");
    form->onCommand(kCmdRecDelete);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMemberReward"), "0");
    EXPECT_EQ(counters("M1"), kM1Start);
}

// A write the database refuses, at any step of a save or a delete, leaves the document and
// the member's counters as they were, and says so.
TEST_P(MemberRewardTest, AFailedWriteLeavesTheDocumentAndCountersAsTheyWere)
{
    struct Case {
        const char* what;
        bool stored;
        int command;
        const char* table;
        const char* event;
        const char* message;
    };
    // Each row blocks one write: header, lines, counters or log. The log row counts as part of the
    // work, so a redemption that cannot be logged is not kept either. A new header is an INSERT
    // and a stored one an UPDATE, while a re-save deletes the old lines.
    const Case cases[] = {
        {"new: header refused", false, kCmdRecSave, "KXMemberReward", "INSERT", "MSG_SAVE_FAILED"},
        {"new: a line refused", false, kCmdRecSave, "KXMMBREWARDSUB", "INSERT", "MSG_SAVE_FAILED"},
        {"new: the counters refused", false, kCmdRecSave, "KXAr", "UPDATE", "MSG_SAVE_FAILED"},
        {"new: the log row refused", false, kCmdRecSave, "KXUserLogBook", "INSERT", "MSG_SAVE_FAILED"},
        {"re-save: header refused", true, kCmdRecSave, "KXMemberReward", "UPDATE", "MSG_SAVE_FAILED"},
        {"re-save: old lines kept", true, kCmdRecSave, "KXMMBREWARDSUB", "DELETE", "MSG_SAVE_FAILED"},
        {"re-save: the counters refused", true, kCmdRecSave, "KXAr", "UPDATE", "MSG_SAVE_FAILED"},
        {"delete: lines kept", true, kCmdRecDelete, "KXMMBREWARDSUB", "DELETE", "MSG_DELETE_FAILED"},
        {"delete: header kept", true, kCmdRecDelete, "KXMemberReward", "DELETE", "MSG_DELETE_FAILED"},
        {"delete: the counters refused", true, kCmdRecDelete, "KXAr", "UPDATE", "MSG_DELETE_FAILED"},
        {"delete: the log row refused", true, kCmdRecDelete, "KXUserLogBook", "INSERT", "MSG_DELETE_FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM KXMMBREWARDSUB");
        execute("DELETE FROM KXMemberReward");
        // Only points 1 is reset because the one line in this test takes from nothing else.
        execute("UPDATE KXAr SET SumOfMark1 = 1000 WHERE Code = 'M1'");
        auto form = newDocument("M1", {{"กระเป๋า", "", "REWARD_TYPE2", "FORM1"}});
        form->Grid()->EditCell(1, 0, "100");
        if (c.stored) {
            form->onCommand(kCmdRecSave);
            ASSERT_EQ(counters("M1"), "500|300|900|200");
            // The change to 30 stays unsaved, so a counter update that slipped through a failed
            // re-save would show as 970 instead of 900.
            form->Grid()->EditCell(1, 0, "30");
        }
        // Empty for a new document, the bag at 100 points for a stored one. The join cannot show a
        // header without lines, so the headers are counted separately below.
        const QStringList before = rows(
            "SELECT h.DocNo, s.DESCRIPTION, s.MARKUSE FROM KXMemberReward h"
            " JOIN KXMMBREWARDSUB s ON s.DocNo = h.DocNo");
        const QString countersBefore = counters("M1");
        refuse(c.table, c.event);
        messages.clear();
        form->onCommand(c.command);
        // Lifted straight after the command, because the next round has to delete from and update
        // these same tables.
        allow(c.table, c.event);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(rows("SELECT h.DocNo, s.DESCRIPTION, s.MARKUSE FROM KXMemberReward h"
                       " JOIN KXMMBREWARDSUB s ON s.DocNo = h.DocNo"),
                  before);
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXMemberReward"), c.stored ? "1" : "0");
        EXPECT_EQ(counters("M1"), countersBefore);
    }
}

TEST_P(MemberRewardTest, TheRewardTypesOfferedFollowTheSetting)
{
    struct Case {
        int markType;
        QStringList offered;
    };
    const Case cases[] = {
        {0, {"REWARD_TYPE2"}},
        {1, {"REWARD_TYPE1"}},
        {2, {"REWARD_TYPE1", "REWARD_TYPE2"}},
    };
    auto form = openForm<CTransFrmMemberReward>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markType);
        // The form stays open while the setting changes, so the types offered must be read at each
        // pick and not when the form opens.
        app.posConfig.MarkType = c.markType;
        QStringList offered;
        // Notes the entries offered and takes the last one. It writes to this round's list, so a
        // new chooser is set in each round.
        CKComboPopup::SetChooser([&](const CKComboPopup& popup) {
            offered = popup.Entries();
            return int(popup.Entries().size()) - 1;
        });
        form->OnPickCell(2, 0);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(form->Grid()->GetData(2, 0), c.offered.last());
    }
}

TEST_P(MemberRewardTest, PageKeysAndCtrlEnterMoveBetweenHeaderAndLines)
{
    auto form = openForm<CTransFrmMemberReward>();
    form->activateWindow();
    form->RemarkField()->setFocus();
    QTest::keyClick(form->RemarkField(), Qt::Key_Return, Qt::ControlModifier);
    // The focus may rest on the grid itself or on an editor inside it, so both are accepted.
    EXPECT_TRUE(form->Grid()->isAncestorOf(QApplication::focusWidget()) || form->Grid()->hasFocus());
    EXPECT_EQ(form->RemarkField()->toPlainText(), "") << "the key is taken, not typed";
    // The key is sent to the remark field directly, wherever the focus is by now, and must lead
    // back to the document number.
    QTest::keyClick(form->RemarkField(), Qt::Key_PageUp);
    EXPECT_TRUE(form->DocNoField()->isAncestorOf(QApplication::focusWidget()) || form->DocNoField()->hasFocus());
}

INSTANTIATE_MASTERS_ON_ENGINES(MemberRewardTest);

}  // namespace
