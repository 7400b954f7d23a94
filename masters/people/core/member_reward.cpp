/*
 * Moves amounts and points between a member's four counters and the redemption documents that use
 * them. A line's reward type and promo type select one counter or none, and TakenBy sums the lines
 * into one total for each counter. A save checks the lines, reads the stored document under a
 * lock, rewrites header and lines, then gives back the old totals and takes the new ones; a delete
 * only gives back. Nothing here commits or rolls back, so after a false return earlier writes may
 * still stand in the caller's transaction.
 */
#include "masters/people/core/member_reward.h"

#include <cmath>

#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

// Counters and quantities are read whole; the fields cut them to the company's decimals.
constexpr int kRewardReadDecimals = 6;
// Below this a difference is none (a double's noise after adding amounts).
constexpr double kRewardNoDifference = 1e-9;

// Indexed by MemberCounter, so the order must match that enum.
const char* const kRewardCounterColumns[kMemberCounterCount] = {"SumOfAmount1", "SumOfAmount2", "SumOfMark1",
                                                                "SumOfMark2"};

// The tolerance lets 2.9999999999 pass as whole, while 2.5 does not.
bool isWholeRewardUse(double value) { return std::fabs(value - std::round(value)) < kRewardNoDifference; }

// Reads the stored document under the write's lock (the header row on PostgreSQL;
// SQLite's writer holds the whole database), so what is given back is what is stored.
bool loadStoredForWrite(CZDataSource& db, const QString& docNo, CMemberReward* stored)
{
    // A second save of the same document waits here until the first transaction ends, then reads
    // what that one stored. Without the lock both could read the same old lines and give them back
    // twice. A missing row is no error at this point, since LoadMemberReward then finds no header
    // and returns false.
    if (db.engine() == DbEngine::PostgreSQL) {
        CZRowset lock(&db);
        if (!lock.Open(QStringLiteral("SELECT DocNo FROM KXMemberReward WHERE DocNo = ? FOR UPDATE"), {docNo}))
            return false;
    }
    return LoadMemberReward(db, docNo, stored);
}

// The counter a line takes from: only a line with a description is saved.
int rewardLineTakesFrom(const CRewardLine& line)
{
    // Must skip the same lines as writeRewardLines. A line charged but not stored could never be
    // given back, because giving back works from the stored lines.
    return line.Description.trimmed().isEmpty() ? kNoCounter : LineCounter(line);
}

bool memberExists(CZDataSource& db, const QString& code)
{
    CZRowset row(&db);
    return !code.trimmed().isEmpty() && row.Open(QStringLiteral("SELECT 1 FROM KXAr WHERE Code = ?"), {code}) &&
           !row.IsEOF();
}

// Gives the counters back to the member (a member deleted since takes nothing back).
bool giveBackToMember(CZDataSource& db, const QString& code, const CMemberCounters& taken)
{
    for (int counter = 0; counter < kMemberCounterCount; ++counter) {
        if (std::fabs(taken[counter]) < kRewardNoDifference)
            continue;
        const QString column = MemberCounterColumn(counter);
        // Only a negative result is a failure. Zero changed rows is accepted, which is how a
        // deleted member passes.
        if (db.Execute(QStringLiteral("UPDATE KXAr SET %1 = %1 + ? WHERE Code = ?").arg(column),
                       {taken[counter], code}) < 0)
            return false;
    }
    return true;
}

// Takes the counters from the member, each only when it holds enough. Both sides are
// compared in whole units of the amount decimals, so lines of 0.10 and 0.20 take all of a
// counter of 0.30 instead of a double's hair more than it holds.
bool chargeMember(CZDataSource& db, const QString& code, const CMemberCounters& taken, int amountDecimals,
                  CRewardRefusal* refusal)
{
    // With 2 decimals the scale is 100. Lines of 0.10 and 0.20 add up to 0.30000000000000004,
    // which becomes 30 units; a counter of 0.30 also rounds to 30, so the update passes and
    // subtracts 30 / 100.
    const double scale = std::pow(10.0, amountDecimals);
    for (int counter = 0; counter < kMemberCounterCount; ++counter) {
        if (std::fabs(taken[counter]) < kRewardNoDifference)
            continue;
        const QString column = MemberCounterColumn(counter);
        const double units = std::round(taken[counter] * scale);
        // Test and subtraction are one statement, so no sale can change the counter between them.
        // The column name replaces each %1, in the condition as well.
        const int changed = db.Execute(
            QStringLiteral("UPDATE KXAr SET %1 = %1 - ? WHERE Code = ? AND ROUND(%1 * ?) >= ?").arg(column),
            {units / scale, code, scale, units});
        if (changed < 0)
            return false;
        // No changed row means either that the counter holds too little or that the member is
        // gone, and memberExists decides which message applies. Counters charged earlier in the
        // loop stay reduced until the caller rolls back.
        if (changed == 0) {
            refusal->Key =
                memberExists(db, code) ? QStringLiteral("UPDATE_AMOUNT") : QStringLiteral("MESS_MEMBERSTORY_03");
            return false;
        }
    }
    return true;
}

bool writeRewardHeader(CZDataSource& db, const CMemberReward& reward, const QString& storedDocNo)
{
    CMakeSQLScript script;
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("DocNo"), reward.DocNo.trimmed(), kFieldText);
    script.AddFieldForSave(QStringLiteral("DocDate"), reward.DocDate.toString(Qt::ISODate), kFieldDate);
    script.AddFieldForSave(QStringLiteral("ArCode"), reward.ArCode.trimmed(), kFieldText);
    script.AddFieldForSave(QStringLiteral("DESCRIPTION"), reward.Description, kFieldText);
    const QLatin1String table("KXMemberReward");
    if (storedDocNo.isEmpty())
        return script.InsertDB(db, table);
    // The row is found by its old number while DocNo is among the written fields, so a document
    // stored as R1 can be saved as R2. Anything but exactly one changed row is a failure, such as
    // a document that is no longer there.
    return script.UpdateDB(db, table, QStringLiteral("DocNo = ?"), {storedDocNo}) == 1;
}

bool writeRewardLines(CZDataSource& db, const CMemberReward& reward, int amountDecimals)
{
    CMakeSQLScript script;
    for (int position = 0; position < reward.Lines.size(); ++position) {
        const CRewardLine& line = reward.Lines[position];
        if (line.Description.trimmed().isEmpty())
            continue;
        script.ClearFieldDataTemp();
        script.AddFieldForSave(QStringLiteral("DocNo"), reward.DocNo.trimmed(), kFieldText);
        script.AddFieldForSave(QStringLiteral("DocDate"), reward.DocDate.toString(Qt::ISODate), kFieldDate);
        script.AddFieldForSave(QStringLiteral("ArCode"), reward.ArCode.trimmed(), kFieldText);
        script.AddFieldForSave(QStringLiteral("DESCRIPTION"), line.Description, kFieldText);
        script.AddFieldForSave(QStringLiteral("MARKUSE"), line.MarkUse, amountDecimals);
        // A type that was not chosen (-1) is stored as 0. After the checks in SaveMemberReward
        // only a line with MarkUse 0 can still have one, so reading it back as amounts of set 1
        // moves no counter.
        script.AddFieldForSave(QStringLiteral("REWARDTYPE"), line.RewardType == 1 ? 1 : 0);
        script.AddFieldForSave(QStringLiteral("PromoType"), line.PromoType == 1 ? 1 : 0);
        // The position counts skipped lines too, so numbers can have gaps: with no description on
        // the middle one of three lines, 0 and 2 are stored. Reading sorts by this number, which
        // keeps the grid order.
        script.AddFieldForSave(QStringLiteral("LineNumber"), position);
        if (!script.InsertDB(db, QStringLiteral("KXMMBREWARDSUB")))
            return false;
    }
    return true;
}

bool deleteRewardLines(CZDataSource& db, const QString& docNo)
{
    // Deleting no rows is a success, since a document may have no lines.
    return db.Execute(QStringLiteral("DELETE FROM KXMMBREWARDSUB WHERE DocNo = ?"), {docNo}) >= 0;
}

}  // namespace

int RewardCounter(int rewardType, int promoType)
{
    // Both types must be known before a counter is chosen, so reward type 1 with promo type -1
    // gives kNoCounter, while 1 with 0 gives kCounterPoints1.
    if ((rewardType != 0 && rewardType != 1) || (promoType != 0 && promoType != 1))
        return kNoCounter;
    return rewardType == 0 ? (promoType == 0 ? kCounterAmount1 : kCounterAmount2)
                           : (promoType == 0 ? kCounterPoints1 : kCounterPoints2);
}

bool IsPointCounter(int counter) { return counter == kCounterPoints1 || counter == kCounterPoints2; }

QString MemberCounterColumn(int counter)
{
    // The range check keeps kNoCounter, which is -1, from being used as an index.
    return counter >= 0 && counter < kMemberCounterCount ? QLatin1String(kRewardCounterColumns[counter]) : QString();
}

int LineCounter(const CRewardLine& line) { return RewardCounter(line.RewardType, line.PromoType); }

RewardLineFault CheckRewardLine(const CRewardLine& line)
{
    // Tested first, because a line that is not saved or takes nothing may have any types without
    // being at fault.
    if (line.Description.trimmed().isEmpty() || line.MarkUse == 0)
        return RewardLineFault::None;
    if (line.MarkUse < 0)
        return RewardLineFault::Negative;
    // Saved, a line without its counter would be read back as amounts of set 1 and taken
    // from a counter it never took from.
    const int counter = LineCounter(line);
    if (counter == kNoCounter)
        return RewardLineFault::NoCounter;
    // Taking 2.5 from a points counter is a fault, while 2.5 from an amount counter is accepted.
    if (IsPointCounter(counter) && !isWholeRewardUse(line.MarkUse))
        return RewardLineFault::FractionalPoints;
    return RewardLineFault::None;
}

QString RewardLineFaultKey(RewardLineFault fault)
{
    // There is no default label, so a compiler can warn when a new fault has no key here.
    switch (fault) {
    case RewardLineFault::Negative:
        return QStringLiteral("MSG_REWARD_NEGATIVE");
    case RewardLineFault::FractionalPoints:
        return QStringLiteral("MSG_REWARD_WHOLE_POINTS");
    case RewardLineFault::NoCounter:
        return QStringLiteral("MSG_REWARD_NO_COUNTER");
    case RewardLineFault::None:
        break;
    }
    return {};
}

CMemberCounters TakenBy(const QList<CRewardLine>& lines)
{
    // The braces set the sums to zero; a plain std::array of doubles would start with undefined
    // values.
    CMemberCounters taken{};
    for (const CRewardLine& line : lines)
        if (const int counter = rewardLineTakesFrom(line); counter != kNoCounter)
            taken[counter] += line.MarkUse;
    return taken;
}

CMemberCounters RemainingAfter(const CMemberCounters& start, const QList<CRewardLine>& lines, QList<int>* refused)
{
    CMemberCounters left = start;
    for (int index = 0; index < lines.size(); ++index) {
        const int counter = rewardLineTakesFrom(lines[index]);
        if (counter == kNoCounter)
            continue;
        const double use = lines[index].MarkUse;
        // A refused line leaves the counter as it was, so a later, smaller line can still fit.
        // With 10 left and lines of 6, 5 and 4, the first leaves 4, the second is refused with
        // index 1, and the third leaves 0.
        if (use <= left[counter] + kRewardNoDifference)
            left[counter] -= use;
        else if (refused)
            refused->append(index);
    }
    return left;
}

CRewardMember LoadRewardMember(CZDataSource& db, const QString& code)
{
    CRewardMember member;
    CZRowset row(&db);
    // A blank code, a failed query and an unknown member all give the same result: Found false and
    // counters of zero.
    if (code.trimmed().isEmpty() ||
        !row.Open(QStringLiteral("SELECT Name1, Name2, SumOfAmount1, SumOfAmount2, SumOfMark1, SumOfMark2"
                                 " FROM KXAr WHERE Code = ?"),
                  {code.trimmed()}) ||
        row.IsEOF())
        return member;
    member.Found = true;
    member.Name1 = row.GetFieldValue(1);
    member.Name2 = row.GetFieldValue(2);
    // Fields 3 to 6 of the SELECT are counters 0 to 3, so the column order there must follow
    // MemberCounter.
    for (int counter = 0; counter < kMemberCounterCount; ++counter)
        member.Counters[counter] = row.GetFieldValueDouble(3 + counter, kRewardReadDecimals);
    return member;
}

bool LoadMemberReward(CZDataSource& db, const QString& docNo, CMemberReward* reward)
{
    *reward = CMemberReward();
    CZRowset header(&db);
    if (docNo.isEmpty() ||
        !header.Open(QStringLiteral("SELECT DocNo, DocDate, ArCode, DESCRIPTION FROM KXMemberReward WHERE DocNo = ?"),
                     {docNo}) ||
        header.IsEOF())
        return false;
    reward->DocNo = header.GetFieldValue(1);
    reward->DocDate = header.dateValue(QStringLiteral("DocDate"));
    reward->ArCode = header.GetFieldValue(3);
    reward->Description = header.GetFieldValue(4);
    CZRowset lines(&db);
    // By this point the header fields are already filled, so after a false return *reward must not
    // be taken for a whole document. A NULL type is read as 0, and both types at 0 mean amounts of
    // set 1.
    if (!lines.Open(QStringLiteral("SELECT DESCRIPTION, COALESCE(MARKUSE, 0), COALESCE(REWARDTYPE, 0),"
                                   " COALESCE(PromoType, 0) FROM KXMMBREWARDSUB WHERE DocNo = ? ORDER BY LineNumber"),
                    {docNo}))
        return false;
    for (bool more = !lines.IsEOF(); more; more = lines.FetchRow()) {
        CRewardLine line;
        line.Description = lines.GetFieldValue(1);
        line.MarkUse = lines.GetFieldValueDouble(2, kRewardReadDecimals);
        line.RewardType = lines.GetFieldValue(3).trimmed().toInt() == 1 ? 1 : 0;
        line.PromoType = lines.GetFieldValue(4).trimmed().toInt() == 1 ? 1 : 0;
        reward->Lines.append(line);
    }
    return true;
}

CMemberCounters AvailableFor(const CRewardMember& member, const QString& code, const CMemberReward& stored)
{
    CMemberCounters available = member.Counters;
    // An empty stored DocNo means a new document, which has taken nothing yet. For a counter of 5
    // and a stored document of the same member that took 3, the form may offer 8.
    if (member.Found && !stored.DocNo.isEmpty() &&
        stored.ArCode.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
        const CMemberCounters taken = TakenBy(stored.Lines);
        for (int counter = 0; counter < kMemberCounterCount; ++counter)
            available[counter] += taken[counter];
    }
    return available;
}

bool SaveMemberReward(CZDataSource& db, const CMemberReward& reward, const QString& storedDocNo, int amountDecimals,
                      CRewardRefusal* refusal)
{
    *refusal = CRewardRefusal();
    // All lines are checked before the first write, and the first one at fault is the one
    // reported.
    for (int index = 0; index < reward.Lines.size(); ++index) {
        const RewardLineFault fault = CheckRewardLine(reward.Lines[index]);
        if (fault != RewardLineFault::None) {
            *refusal = {RewardLineFaultKey(fault), index};
            return false;
        }
    }
    if (!memberExists(db, reward.ArCode)) {
        refusal->Key = QStringLiteral("MESS_MEMBERSTORY_03");
        return false;
    }
    CMemberReward stored;
    // For a new document stored keeps its empty DocNo, which tells WriteBackCounters that there is
    // nothing to give back. A failed load returns with an empty refusal, marking a failure and not
    // a refusal.
    if (!storedDocNo.isEmpty() && !loadStoredForWrite(db, storedDocNo, &stored))
        return false;
    // The order matters: the old lines must go before the new ones are inserted, or the delete
    // would remove those too when the number is unchanged. The first step that fails stops the
    // rest.
    return writeRewardHeader(db, reward, storedDocNo) &&
           (storedDocNo.isEmpty() || deleteRewardLines(db, storedDocNo)) &&
           writeRewardLines(db, reward, amountDecimals) &&
           WriteBackCounters(db, stored, reward, amountDecimals, refusal);
}

// Either half is skipped when its document has an empty DocNo. With 2 points on the counter, 5
// taken by the stored lines and 6 by the new ones, giving back makes 7 and charging leaves 1;
// charging first would be refused. When the member has changed, the old one gets the points back
// and the new one pays.
bool WriteBackCounters(CZDataSource& db, const CMemberReward& stored, const CMemberReward& reward, int amountDecimals,
                       CRewardRefusal* refusal)
{
    // Given back first, so a member kept by the document has its old lines to take from.
    return (stored.DocNo.isEmpty() || giveBackToMember(db, stored.ArCode.trimmed(), TakenBy(stored.Lines))) &&
           (reward.DocNo.isEmpty() ||
            chargeMember(db, reward.ArCode.trimmed(), TakenBy(reward.Lines), amountDecimals, refusal));
}

bool DeleteMemberReward(CZDataSource& db, const QString& storedDocNo)
{
    CMemberReward stored;
    // The document is read before its rows go, because its lines are the only record of what to
    // give back. The header delete must remove exactly one row before a counter is touched.
    return loadStoredForWrite(db, storedDocNo, &stored) && deleteRewardLines(db, storedDocNo) &&
           db.Execute(QStringLiteral("DELETE FROM KXMemberReward WHERE DocNo = ?"), {storedDocNo}) == 1 &&
           giveBackToMember(db, stored.ArCode.trimmed(), TakenBy(stored.Lines));
}
