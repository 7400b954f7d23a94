/*
 * Adds point counters to the members' bills and four redemptions for each member, in one
 * transaction. Everything is done with set-based statements that work inside the database, so the
 * number of statements stays the same however many members or bills there are. Members are
 * recognised by a filled MemberID, which leaves out the walk-in customer.
 */
#include "bench/support/large_members.h"

namespace {

bool membersFigureFailed(CZDataSource& company, QString* error)
{
    if (error)
        *error = company.lastError();
    return false;
}

// A redemption of every member on one day: reward type 1 points, 0 value; promotion type
// 1 special price, 0 normal.
struct LargeRedemption {
    int day;  // after the first day
    // Points or a value, depending on rewardType.
    double markUse;
    int rewardType;
    int promoType;
};

// One row for each pairing of reward and promotion type. The days lie within the default 365, so
// the redemptions fall among the bills.
constexpr LargeRedemption kRedemptions[] = {{40, 2, 1, 0}, {130, 1, 1, 1}, {220, 50, 0, 0}, {310, 5, 0, 1}};

}  // namespace

bool AddLargeMemberFigures(CZDataSource& company, const QDate& firstDay, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return membersFigureFailed(company, error);
    // A bill of 110 baht gets 4 points at normal price and a value of 110; at special price it
    // gets a value of 11 and 2 points, but the points only if its RowOrder is odd and 0 otherwise.
    if (company.Execute(QStringLiteral(
            "UPDATE KXARInvoice SET SumMarkCount1 = CAST(NetDebtAmount / 25 AS INTEGER),"
            " SumMarkCount2 = CAST(NetDebtAmount / 50 AS INTEGER) * (RowOrder % 2), SumMarkValue1 = NetDebtAmount,"
            " SumMarkValue2 = ROUND(NetDebtAmount / 10, 2)"
            " WHERE ArCode IN (SELECT Code FROM KXAr WHERE MemberID IS NOT NULL AND MemberID <> '')")) < 0)
        return membersFigureFailed(company, error);
    int number = 0;
    for (const LargeRedemption& r : kRedemptions) {
        // The number tells the four redemptions apart and the customer code is appended in SQL, so
        // member M000000 gets MR1-M000000 to MR4-M000000.
        const QString docNo = QStringLiteral("MR%1-").arg(++number);
        const QVariant day = firstDay.addDays(r.day);
        // Shared by both inserts, so that each document gets its line and no line stands without a
        // document.
        const QString members = QStringLiteral(" FROM KXAr WHERE MemberID IS NOT NULL AND MemberID <> ''");
        if (company.Execute(QStringLiteral("INSERT INTO KXMemberReward (DocNo, DocDate, ArCode, Description)"
                                           " SELECT ? || Code, ?, Code, 'premium'") +
                                members,
                            {docNo, day}) < 0 ||
            company.Execute(QStringLiteral("INSERT INTO KXMmbRewardSub (DocNo, DocDate, ArCode, Description, MarkUse,"
                                           " RewardType, PromoType, LineNumber) SELECT ? || Code, ?, Code, 'premium',"
                                           " ?, ?, ?, 1") +
                                members,
                            {docNo, day, r.markUse, r.rewardType, r.promoType}) < 0)
            return membersFigureFailed(company, error);
    }
    return tx.Commit() || membersFigureFailed(company, error);
}
