#include "posting/core/member_counters.h"

#include <algorithm>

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

namespace {

// The bill's customer and what it added to the customer's counters; false when the read
// failed, an empty customer when there is no such bill.
bool readBillCounters(CZDataSource& db, const QString& docNo, QString* customer, CMemberPointCounts* added)
{
    CZRowset bill(&db);
    if (!bill.Open(QStringLiteral("SELECT ArCode, SumMarkCount1, SumMarkCount2, SumMarkValue1, SumMarkValue2 "
                                  "FROM KXArInvoice WHERE DocNo = ?"),
                   {docNo}))
        return false;
    customer->clear();
    if (!bill.IsEOF()) {
        *customer = bill.GetFieldValue(1);
        *added = {bill.value(1).toInt(), bill.value(2).toInt(), bill.value(3).toDouble(), bill.value(4).toDouble()};
    }
    return true;
}

}  // namespace

bool TakeBackBillCounters(CZDataSource& db, const QString& docNo)
{
    QString customer;
    CMemberPointCounts added;
    return readBillCounters(db, docNo, &customer, &added) &&
           (customer.isEmpty() || TakeMemberCounters(db, customer, added, 1));
}

bool MoveBillCounters(CZDataSource& db, const QString& docNo, const QString& toCustomer,
                      const CMemberPointCounts& takenBack)
{
    QString customer;
    CMemberPointCounts added;
    if (!readBillCounters(db, docNo, &customer, &added))
        return false;
    const CMemberPointCounts held{std::max(0, added.Mark1 - takenBack.Mark1), std::max(0, added.Mark2 - takenBack.Mark2),
                                  std::max(0.0, added.Amount1 - takenBack.Amount1),
                                  std::max(0.0, added.Amount2 - takenBack.Amount2)};
    if (customer.isEmpty() || held.isEmpty() || customer.compare(toCustomer, Qt::CaseInsensitive) == 0)
        return true;
    return TakeMemberCounters(db, customer, held, 1) && TakeMemberCounters(db, toCustomer, held, -1);
}
