#pragma once
// What every sample goods return leaves on the bill it takes goods back from, as the
// goods-return save and cancel leave it: the note's link to the bill, the member's points
// a standing note takes back, and the bill's balance worked out again from its net and all
// its live returns.

#include <QDate>
#include <QString>

#include "platform/db/zoledb.h"

// The goods return whose credit and cancel mark are given, of the bill that is named.
struct SampleReturnLink {
    QString noteNo;
    QDate day;
    QString arCode;
    QString billNo;
    double credit = 0;
    bool cancelled = false;
};

// Writes the link, takes the points back and sets the bill's BILLBALANCE, after the note's
// rows; false, with the reason, when a statement fails.
bool LinkSampleReturn(CZDataSource& source, const SampleReturnLink& link, int amountPoint, QString* error);
