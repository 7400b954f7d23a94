#pragma once
// Bills of one day at a wholesale till paid with coupons of each type (a return coupon, a
// run of general coupons, a voucher of the other type) and by card, made and saved by the
// till's own code, and a full tax invoice for two of them: the receipts the coupon and card
// reports list under more than one type, cashier, shift and department.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// False, with the reason, when a row is refused.
bool WriteSampleReceipts(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
