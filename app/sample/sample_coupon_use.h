#pragma once
// Return coupons taken at the till: one refunded coupon spent whole on one bill and one
// spent in two parts on two bills, each bill made and saved by the till's own code, so
// that what the coupons report used and left is the sum of their receipt rows.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// False, with the reason, when a row is refused.
bool WriteSampleCouponUse(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
