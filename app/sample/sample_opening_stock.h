#pragma once
// The shop's opening stock as a document: the stock job replays it like any other, so
// every rebuild of an item starts from what the shop had before its first sale.

#include <QString>

#include "platform/db/zoledb.h"

// The shipped stock (warehouse rows, at the items' shipped average cost) is what the shop
// has after the sample's weeks: the opening is that plus what the bills took out of each
// place less what came back, one stock-balance line per item and place in the item's
// stock unit, dated the day before the first sale, with a stock request per item.
// Written after every other sample row, in one transaction; false, with the reason, when
// there is no sale to date it by or a row is refused.
bool WriteSampleOpeningStock(CZDataSource& company, QString* error);
