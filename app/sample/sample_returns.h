#pragma once
// A dozen goods returns taken back at the tills over the sample's two months, each giving
// back one line of a sample bill; two of them are refunded with a return coupon instead of
// cash. They stand as the goods-return form leaves a note once the stock processor has
// taken it up, ready for posting to the general ledger and for re-posting: linked to
// their bills, whose balances they lower.

#include <QString>

#include "platform/db/zoledb.h"

// Writes the returns on the data source's open transaction, after the sample bills; false,
// with the reason, when the bills are missing or a row is refused.
bool WriteSampleReturns(CZDataSource& source, QString* error);
