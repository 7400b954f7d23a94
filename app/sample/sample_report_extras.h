#pragma once
// A Friday of the sample shop before the other sample days (13 November 2026), at the first
// till, for the tax and profit reports: a bill with a bill discount over lines of two tax
// cases (taxable and exempt) and of two brands; and a bill with a line given away free at
// the till (a whole line discount: amount and net 0) and a line of an item whose master
// holds a tax case outside 0-2, which the till stores as it stands and counts as taxable.
// Each sale is made and saved by the till's own code.

#include <QDate>
#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// The day of these sales.
QDate SampleReportExtrasDay();

// Writes the day on the company database in one transaction, after the sample's other
// rows; false, with the reason, when a row is refused.
bool WriteSampleReportExtras(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
