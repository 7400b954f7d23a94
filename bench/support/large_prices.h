#pragma once
// The back office's price list beside the till's on the large company: every item's till
// band copied into KXPRICELIST, one item in five at another price, and one item in ten
// with a second band (packs from twelve) that the till does not have. Made the same on
// every run, in one transaction.

#include <QString>

#include "platform/db/zoledb.h"

// Adds the rows to a company that GenerateLargeCompany made; false, with the reason, when
// a statement is refused (the company is then left as it was).
bool AddLargePriceLists(CZDataSource& company, QString* error = nullptr);
