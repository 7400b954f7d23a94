#pragma once
// Lot numbers: "YYMMDD-NNN" of the day the lot was made and a run that goes on across
// days, one more than the item's highest run so far.

#include <QDate>
#include <QString>
#include <QStringList>

namespace stockjob {

// The run of a lot number (the number after its first "-"); 0 when it has none.
int LotRun(const QString& lotNumber);
// The next lot number of an item made on `today`, given the item's lot numbers: the
// runs are compared as numbers, so run 1000 follows 999.
QString NextLotNumber(const QDate& today, const QStringList& itemLotNumbers);
// First in, first out: by the day part, then by the run as a number.
bool LotNumberLess(const QString& a, const QString& b);

}  // namespace stockjob
