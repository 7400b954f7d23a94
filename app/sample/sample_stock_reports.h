#pragma once
// What the stock-side reports read besides the sales: goods-return coupons as the refund
// writes them (one still open, one voided), stock transfers received with their lines
// (one document cancelled, one line cancelled) and the barcode master's item names, and a
// few back-office price bands the till's price list does not have.

#include <QDate>
#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the rows in one transaction; false, with the reason, when one is refused.
bool WriteSampleStockReports(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);

// One return coupon as the goods return's refund writes it on day (valid for thirty days),
// named as the sample's return coupons are, with status; false when the row is refused.
bool WriteSampleReturnCoupon(CZDataSource& source, const QString& code, const QString& number, double value, int status,
                             const QDate& day);
