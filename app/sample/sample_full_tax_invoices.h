#pragma once
// Two bills of till T1 that a customer came back for as full tax invoices, made by the
// back office's own saving (PosStatus 2, a tax number, the customer's name and address,
// the bill's output-tax row); the second was cancelled afterwards with its bill.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the invoices on the data source's open transaction; false, with the reason, when
// a bill cannot be found or a row is refused.
bool WriteSampleFullTaxInvoices(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
