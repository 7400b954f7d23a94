#pragma once
// The members' counters against the documents: each customer's four counters equal what
// the live bills whose points it holds earned (the bill's customer, or the member its
// PointArCode keeps them with), less what their returns took back and what its redemptions
// took.

#include <QString>
#include <vector>

#include "support/books_audit.h"

class CZDataSource;

namespace testsupport {

// The rule's breaks appended; amountTolerance is half a unit of the amount decimals.
void AuditMemberCounters(CZDataSource& db, double amountTolerance, std::vector<BooksBreak>& breaks);
// Its id.
QString MemberCountersRule();

}  // namespace testsupport
