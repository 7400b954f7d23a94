#pragma once
// A third till of the sample company, T3, which issues full tax invoices: a few days of
// its bills (PosStatus 3) for the bill-by-bill ledger posting, among them a cancelled
// bill, bills whose rounding left a difference of plus and minus a quarter baht, and a
// line the stock processor has not costed yet. The other lines carry their cost as the
// stock processor leaves it.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the till and its bills on the data source's open transaction; false, with the
// reason, when a row is refused.
bool WriteSampleFullTaxBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
