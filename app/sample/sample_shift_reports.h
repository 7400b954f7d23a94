#pragma once
// The last day of the sample's sales, as the shift reports find it before the evening:
// one shift left open on each till by the same cashier and shift code, with a few sales
// each, some lines re-priced at the till with the supervisor's approval, and one of the
// sales voided by the back office afterwards.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Opens the shifts and saves their sales on the data source, each sale in a transaction
// of its own as the till saves it; false, with the reason, when a row is refused.
bool WriteSampleShiftReports(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
