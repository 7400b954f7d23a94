#pragma once
// The members' counters against the documents: each customer's four counters equal what
// its live bills earned, less what their returns took back and what redemptions took.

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
