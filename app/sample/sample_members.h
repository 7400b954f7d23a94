#pragma once
// The members' side of the sample shop, on the Monday after its four weeks (14 December
// 2026): members' sales at a till that counts both points and value (one line at a
// special price), a customer whose member id is the empty text buying there too, and the
// premiums the members then redeem at the back office, saved by the redemption form's
// own code, which lowers the members' counters: points at normal and at special price
// (two equal lines in one document) and value at normal and at special price.

#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// Writes the day on the data source's open transaction, after the other sample rows;
// false, with the reason, when a row is refused.
bool WriteSampleMembers(CZDataSource& source, const SampleCatalogue& catalogue, QString* error);
