#pragma once
// A Sunday of the sample shop before its four weeks (15 November 2026), at the first till
// with a crew of its own, for the reports of sale lines: a salesperson serving beside the
// cashier, a line voided at the till before payment, bills with a bill discount, sales
// rung up for the wholesale department, and two bills cancelled after the sale, their
// lines with them. Each sale is made and saved by the till's own code.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the day on the data source's open transaction, after the other sample rows;
// false, with the reason, when a row is refused.
bool WriteSampleSalesExtra(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
