#pragma once
// What the stock-side reports read besides the sales: goods-return coupons as the refund
// writes them (one still open, one voided), stock transfers received with their lines
// (one document cancelled, one line cancelled) and the barcode master's item names, and a
// few back-office price bands the till's price list does not have.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the rows in one transaction; false, with the reason, when one is refused.
bool WriteSampleStockReports(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
