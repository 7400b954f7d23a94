#include "posting/core/member_counters.h"

#include "platform/db/zoledb.h"

bool TakeMemberCounters(CZDataSource& db, const QString& customerCode, const CMemberPointCounts& counters, int sign)
{
    if (counters.isEmpty())
        return true;
    return db.Execute(
               QStringLiteral("UPDATE KXAr SET SumOfMark1 = SumOfMark1 - ?, SumOfMark2 = SumOfMark2 - ?,"
                              " SumOfAmount1 = SumOfAmount1 - ?, SumOfAmount2 = SumOfAmount2 - ? WHERE Code = ?"),
               {sign * counters.Mark1, sign * counters.Mark2, sign * counters.Amount1, sign * counters.Amount2,
                customerCode}) >= 0;
}

bool TakeBackBillCounters(CZDataSource& db, const QString& docNo)
{
    CZRowset bill(&db);
    if (!bill.Open(QStringLiteral("SELECT ArCode, SumMarkCount1, SumMarkCount2, SumMarkValue1, SumMarkValue2 "
                                  "FROM KXArInvoice WHERE DocNo = ?"),
                   {docNo}))
        return false;
    if (bill.IsEOF())
        return true;
    const QString customer = bill.GetFieldValue(1);
    const CMemberPointCounts added{bill.value(1).toInt(), bill.value(2).toInt(), bill.value(3).toDouble(),
                                bill.value(4).toDouble()};
    bill.Close();
    return TakeMemberCounters(db, customer, added, 1);
}
