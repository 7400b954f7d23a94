#pragma once
// Members' accumulation counters in KXAr: SumOfMark1/2 (points) and SumOfAmount1/2
// (purchase amounts); counter 1 for ordinary sale lines and redemptions of promotion
// type 0, counter 2 for promotion lines and redemptions of promotion type 1.
//
// The reprocess sets them to what the stored documents leave, by the rule the saves follow
// one document at a time: a live bill adds what it earned (its SumMarkCount1/2 and
// SumMarkValue1/2) to whoever holds its points (BillPointHolderSql), its live returns take
// back from that holder what they took (the figures each note keeps, SaleReturnedPoints),
// a cancelled bill adds nothing, and a redemption takes what it spent from its member. So a
// run changes nothing the documents did not: it mends counters that were changed by hand
// or cleared.
//
// It does not count the sale lines again at today's value per point, as the documents
// stand for what was earned and taken under the settings of their day: a value per point
// changed since would move every member's counters by bills long closed. Nor does it set
// the counters the run's MarkType does not keep to 0: MarkType is a till's own setting,
// each till writes a bill's points and amounts under its own (pos/core/sale_points), so
// the back office zeroing by the MarkType it reads would drop what other tills earned.
// The clear sets the chosen counters of chosen customers to 0. Each run is one
// transaction: the members of a range are recomputed together or not at all.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/db/make_sql_script.h"

class CZDataSource;

// The settings a reprocess works by (the till's member settings, the company's decimals).
struct CMemberPointSettings {
    int MemberMode = 0;  // 1: the member system is in use; anything else refuses the run
    // How a note stored before it kept what it took counts its lines (ReturnPointsOf): 0
    // points, 1 amounts, 2 both.
    int MarkType = 0;
    double ValuePerMark1 = 0.0;
    double ValuePerMark2 = 0.0;
    int MARKCON = 0;
    int AmountPoint = 2;
};
CMemberPointSettings CurrentMemberPointSettings();

struct CMemberPointRange {
    QString FromMember;  // alone: that customer; with ToMember: the codes between
    QString ToMember;
    // Alone: that day's bills (with their returns, whenever made) and redemptions; with
    // ToDate: those of the days between.
    QDate FromDate;
    QDate ToDate;
};

struct CMemberPointRun {
    bool Ok = false;
    bool Cancelled = false;
    int Members = 0;
    QString Error;
};

// Told after each member (done of total); answering false cancels the run, which then
// changes nothing.
using MemberPointProgress = std::function<bool(int done, int total)>;

// Recomputes the counters of every member (a customer with a member id) in the range; a
// member's row is locked before the documents are read.
CMemberPointRun ReprocessMemberPoints(CZDataSource& db, const CMemberPointSettings& settings,
                                      const CMemberPointRange& range, const MemberPointProgress& progress = {});

// What the clear dialog chose: the counters ticked and the ranges filled.
struct CClearPointsChoice {
    bool ClearMark1 = false;
    bool ClearMark2 = false;
    bool ClearAmount1 = false;
    bool ClearAmount2 = false;
    QString FromCustomer, ToCustomer;
    QString FromGroup, ToGroup;
    QString FromMemberId, ToMemberId;
    QString FromType, ToType;
    QDate FromBeginDate, ToBeginDate;

    bool AnyCounter() const { return ClearMark1 || ClearMark2 || ClearAmount1 || ClearAmount2; }
};

// The one update that clears the ticked counters of the customers in the ranges; empty
// without a ticked counter.
SqlScript BuildClearSQL(const CClearPointsChoice& choice);
// Runs it in a transaction; the rows changed, or -1 with the database's error in why.
int ExecuteClear(CZDataSource& db, const SqlScript& statement, QString* why = nullptr);
