/*
 * Moves the points and purchase amounts a bill earned between customers' counters in KXAr. Calls
 * that start from a bill read it through readBillCounters, which gives the holder and the earned
 * amounts, and changes go through TakeMemberCounters as one relative UPDATE. No transaction is
 * opened here, so a caller whose changes must stand or fall together has to hold one.
 */
#include "posting/core/member_counters.h"

#include <algorithm>

#include "platform/db/zoledb.h"

bool TakeMemberCounters(CZDataSource& db, const QString& customerCode, const CMemberPointCounts& counters, int sign)
{
    if (counters.isEmpty())
        return true;
    // Sign -1 turns the subtraction into an addition: 30 points give SumOfMark1 - (-30).
    return db.Execute(
               QStringLiteral("UPDATE KXAr SET SumOfMark1 = SumOfMark1 - ?, SumOfMark2 = SumOfMark2 - ?,"
                              " SumOfAmount1 = SumOfAmount1 - ?, SumOfAmount2 = SumOfAmount2 - ? WHERE Code = ?"),
               {sign * counters.Mark1, sign * counters.Mark2, sign * counters.Amount1, sign * counters.Amount2,
                customerCode}) >= 0;
}

namespace {

// Who holds what the bill added to the counters when it was saved, and that; false when
// the read failed, an empty holder when there is no such bill or it earned nothing.
bool readBillCounters(CZDataSource& db, const QString& docNo, QString* holder, CMemberPointCounts* added)
{
    CZRowset bill(&db);
    // GetFieldValue counts columns from 1 and value() from 0, so GetFieldValue(1) is the holder
    // while value(1) is SumMarkCount1; a new column belongs at the end.
    if (!bill.Open(QStringLiteral("SELECT %1, b.SumMarkCount1, b.SumMarkCount2, b.SumMarkValue1, b.SumMarkValue2"
                                  " FROM KXArInvoice b WHERE b.DocNo = ?")
                       .arg(BillPointHolderSql(QStringLiteral("b"))),
                   {docNo}))
        return false;
    holder->clear();
    *added = {};
    if (bill.IsEOF())
        return true;
    *holder = bill.GetFieldValue(1).trimmed();
    *added = {bill.value(1).toInt(), bill.value(2).toInt(), bill.value(3).toDouble(), bill.value(4).toDouble()};
    return true;
}

}  // namespace

QString BillPointHolderSql(const QString& alias)
{
    // NULLIF lets a blank PointArCode fall through to ArCode; with no ELSE, a bill that earned
    // nothing gives NULL.
    return QStringLiteral(
               "CASE WHEN COALESCE(%1.SumMarkCount1, 0) <> 0 OR COALESCE(%1.SumMarkCount2, 0) <> 0"
               " OR COALESCE(%1.SumMarkValue1, 0) <> 0 OR COALESCE(%1.SumMarkValue2, 0) <> 0"
               " THEN COALESCE(NULLIF(%1.PointArCode, ''), %1.ArCode) END")
        .arg(alias);
}

bool ReadBillPointHolder(CZDataSource& db, const QString& docNo, QString* holder)
{
    CMemberPointCounts added;
    return readBillCounters(db, docNo, holder, &added);
}

// The bill is not marked as taken back, so a second call would take the same amounts again.
bool TakeBackBillCounters(CZDataSource& db, const QString& docNo)
{
    QString holder;
    CMemberPointCounts added;
    return readBillCounters(db, docNo, &holder, &added) &&
           (holder.isEmpty() || TakeMemberCounters(db, holder, added, 1));
}

bool MoveBillCounters(CZDataSource& db, const QString& docNo, const CBillBuyer& buyer,
                      const CMemberPointCounts& takenBack, QString* keptHolder)
{
    keptHolder->clear();
    QString holder;
    CMemberPointCounts added;
    if (!readBillCounters(db, docNo, &holder, &added))
        return false;
    if (holder.isEmpty() || holder.compare(buyer.Code, Qt::CaseInsensitive) == 0)
        return true;
    if (!buyer.IsMember) {
        *keptHolder = holder;
        return true;
    }
    // Earned 30 and taken back 10 moves 20; taken back 35 moves 0, since a negative figure would
    // reverse the transfer.
    const CMemberPointCounts held{std::max(0, added.Mark1 - takenBack.Mark1), std::max(0, added.Mark2 - takenBack.Mark2),
                                  std::max(0.0, added.Amount1 - takenBack.Amount1),
                                  std::max(0.0, added.Amount2 - takenBack.Amount2)};
    // When the second update fails the first has already been made, and undoing it is left to the
    // caller.
    return TakeMemberCounters(db, holder, held, 1) && TakeMemberCounters(db, buyer.Code, held, -1);
}
