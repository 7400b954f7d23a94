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

// The points of a bill: what it added to a member's counters when it was saved (its
// SumMarkCount1/2 and SumMarkValue1/2) stays with one customer, its holder, until a full
// tax invoice names another member as its buyer. The holder is the bill's customer
// (ArCode), or the one its PointArCode names when an invoice named a buyer who is no
// member, which leaves the points where they were; a bill that earned nothing has none.
// Returns and a cancel take from the holder what they take back.

// The holder as an expression over the bills' table KXArInvoice named alias: NULL when the
// bill earned nothing, its PointArCode when filled, else its ArCode.
QString BillPointHolderSql(const QString& alias);

// The bill's holder; empty when it has none or there is no such bill. False when the read
// failed.
bool ReadBillPointHolder(CZDataSource& db, const QString& docNo, QString* holder);

// Takes off its holder's counters what the stored bill added. False when a statement failed.
bool TakeBackBillCounters(CZDataSource& db, const QString& docNo);

// The customer a full tax invoice names, and whether it is a member on the invoice's date.
struct CBillBuyer {
    QString Code;
    bool IsMember = false;
};

// The bill given to a buyer by a full tax invoice. To a member other than its holder, what
// the bill still holds (what it earned less what its returns took back, takenBack) moves
// onto the buyer, who holds the bill's points from then on; to anyone else nothing moves.
// keptHolder is what the bill's PointArCode is to hold once ArCode names the buyer: the
// holder when that is not the buyer, else empty. False when a statement failed.
bool MoveBillCounters(CZDataSource& db, const QString& docNo, const CBillBuyer& buyer,
                      const CMemberPointCounts& takenBack, QString* keptHolder);
