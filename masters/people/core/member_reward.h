#pragma once
// Premium redemption without a window: a member exchanges collected points or amounts for
// premiums, one document (KXMemberReward) with a line per premium (KXMMBREWARDSUB), each
// line taken from one of the member's four counters in KXAr.
//
// The counters are shared with the till, which adds to them on every sale of the member,
// and with other redemptions. So a save never writes a counter as the form computed it: it
// gives back what the stored document took and takes what the new lines take, each as a
// relative update that refuses to take a counter below 0. Points the till adds between
// loading and saving stay. Deleting a redemption gives its lines back. Points are whole
// (the counters are whole numbers); amounts keep their decimals. The writes run inside the
// caller's transaction: a refusal leaves it for the caller to roll back.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class CZDataSource;

// The member's counters, in the order the form shows them.
enum MemberCounter { kCounterAmount1 = 0, kCounterAmount2 = 1, kCounterPoints1 = 2, kCounterPoints2 = 3 };
constexpr int kNoCounter = -1;
constexpr int kMemberCounterCount = 4;
using CMemberCounters = std::array<double, kMemberCounterCount>;

// What a line takes from: rewardType 0 amounts, 1 points; promoType 0 counter set 1, 1 set
// 2. Anything else (-1: not chosen) takes from no counter.
int RewardCounter(int rewardType, int promoType);
bool IsPointCounter(int counter);
// The KXAr column of the counter.
QString MemberCounterColumn(int counter);

struct CRewardLine {
    QString Description;  // a line without one is not saved and takes nothing
    double MarkUse = 0;
    int RewardType = -1;
    int PromoType = -1;
};
int LineCounter(const CRewardLine& line);

// Why a line that takes something cannot be saved.
enum class RewardLineFault { None, Negative, FractionalPoints, NoCounter };
RewardLineFault CheckRewardLine(const CRewardLine& line);
// The message key of a line's fault (its text takes the line's number as %1); empty for None.
QString RewardLineFaultKey(RewardLineFault fault);

// What the saved lines take from each counter.
CMemberCounters TakenBy(const QList<CRewardLine>& lines);
// What is left of start after the lines, taken in order: a line that needs more than is
// left of its counter takes nothing and its index goes into *refused.
CMemberCounters RemainingAfter(const CMemberCounters& start, const QList<CRewardLine>& lines, QList<int>* refused);

struct CRewardMember {
    bool Found = false;
    QString Name1;
    QString Name2;
    CMemberCounters Counters{};
};
CRewardMember LoadRewardMember(CZDataSource& db, const QString& code);

struct CMemberReward {
    QString DocNo;
    QDate DocDate;
    QString ArCode;
    QString Description;
    QList<CRewardLine> Lines;  // in grid order
};
// The stored redemption of that number with its lines in their order; false when there is
// no such document.
bool LoadMemberReward(CZDataSource& db, const QString& docNo, CMemberReward* reward);

// What the member has for this document: its stored counters, and what the stored document
// took when it is this member's.
CMemberCounters AvailableFor(const CRewardMember& member, const QString& code, const CMemberReward& stored);

// Why a save or a delete was refused rather than failed: a message key (its text takes
// the line's number as %1 when Line is not -1).
struct CRewardRefusal {
    QString Key;
    int Line = -1;
};

// Stores a new redemption (storedDocNo empty) or replaces the stored one of that number:
// header, lines in grid order (LineNumber = the position in the grid) and the counters'
// differences. False when refused (an unknown member "MESS_MEMBERSTORY_03", a counter that
// would fall below 0 "UPDATE_AMOUNT", a line's fault) with *refusal set, or when a write
// failed (refusal left empty).
bool SaveMemberReward(CZDataSource& db, const CMemberReward& reward, const QString& storedDocNo, int amountDecimals,
                      CRewardRefusal* refusal);
// The counters' side of a save: gives what the stored document's lines took back to its
// member, then takes what the new document's lines take from its member, each counter only
// when it holds enough in whole units of amountDecimals. False when refused (*refusal set: "UPDATE_AMOUNT", or
// "MESS_MEMBERSTORY_03" for a member that is not there) or a write failed.
bool WriteBackCounters(CZDataSource& db, const CMemberReward& stored, const CMemberReward& reward, int amountDecimals,
                       CRewardRefusal* refusal);
// Deletes the stored redemption, header and lines whatever their number, giving its lines
// back to its member. False when it is not there or a write failed.
bool DeleteMemberReward(CZDataSource& db, const QString& storedDocNo);
