#pragma once
// Four weeks of saved sales for the sample company, the same on every run (a fixed seed
// and fixed dates, 16 November to 13 December 2026): who came to which till, what they
// bought and how they paid. Each sale is priced, made into lines and stored by the till's
// own code, with its shift, money, card and coupon rows and the members' points, so that
// reports, shift and posting screens have something to show that the till would have
// written.

#include <QString>
#include <functional>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"

// The days of sales, each one step of WriteSampleBills.
int SampleBillDays();

// Writes the sales on the data source's open transaction; false, with the reason, when a
// row is refused. dayDone, when given, is called after each day.
bool WriteSampleBills(CZDataSource& source, const SampleCatalogue& catalogue, QString* error,
                      const std::function<void()>& dayDone = {});
