#pragma once
// Four weeks of saved sales for the sample company, the same on every run (a fixed seed
// and fixed dates, 16 November to 13 December 2026): bill headers and lines, the money,
// card and coupon rows of their payments, the cashiers' closed shifts and the members'
// points, each consistent with the others as the till writes them, so that reports,
// shift and posting screens have something to show.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the bills on the data source's open transaction; false, with the reason, when a
// row is refused.
bool WriteSampleBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
