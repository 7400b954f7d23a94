#pragma once
// A few bills the cashiers parked on the last day of the sample's sales and never
// recalled, for the back office to clear: each entered and held by the till's own code.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Holds the bills on the data source, each in a transaction of its own (the till's hold);
// false, with the reason, when one is refused.
bool WriteSampleHeldBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
