#pragma once
// A member's four counters in KXAr: SumOfMark1/2 (points) and SumOfAmount1/2 (purchase
// amounts). A sale adds to them; what gives a sale back (a goods return, a cancelled bill)
// takes off what it gave, changed where they are stored since other tills add too.

#include <QString>

class CZDataSource;

struct CMemberPointCounts {
    int Mark1 = 0;
    int Mark2 = 0;
    double Amount1 = 0;
    double Amount2 = 0;
    bool isEmpty() const { return Mark1 == 0 && Mark2 == 0 && Amount1 == 0 && Amount2 == 0; }
};

// Takes the counters off the member's (sign 1) or adds them back (sign -1). False when the
// statement failed.
bool TakeMemberCounters(CZDataSource& db, const QString& customerCode, const CMemberPointCounts& counters, int sign);

// Takes off the member's counters what the stored bill added when it was saved (its
// SumMarkCount1/2 and SumMarkValue1/2), for the bill's customer. False when a statement
// failed.
bool TakeBackBillCounters(CZDataSource& db, const QString& docNo);

// The bill given to another customer (a full tax invoice names the buyer): what it still
// holds, what it earned less what its returns took back (takenBack), moves from its
// customer onto that one, so that a later return or cancel takes it from where it stands.
// False when a statement failed.
bool MoveBillCounters(CZDataSource& db, const QString& docNo, const QString& toCustomer,
                      const CMemberPointCounts& takenBack);
