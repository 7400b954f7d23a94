#pragma once
// The sample company: a small Thai mini-mart with its settings, code tables, items,
// promotions, customers and members, staff, tills, its opening stock and four weeks of
// saved sales, for demonstrations and for trying every screen.

#include <QString>
#include <functional>

#include "platform/admin/sample_company_tables.h"
#include "platform/db/zoledb.h"

// How far the making is: steps done of all its steps, called after each.
using SampleProgress = std::function<void(int done, int steps)>;

// Fills an empty company database made from the schema: every table file of the folder
// (kSampleCompanyFolder for the shipped one) and the sales made from them, written in one
// transaction, so a failure leaves the database empty. Takes a while (seconds on a
// server): progress, when given, follows it.
bool LoadSampleCompany(CZDataSource& company, const QString& folder, QString* error,
                       const SampleProgress& progress = {});
