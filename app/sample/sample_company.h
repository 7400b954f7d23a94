#pragma once
// The sample company: a small Thai mini-mart with its settings, code tables, items,
// promotions, customers and members, staff, tills, its opening stock and four weeks of
// saved sales, for demonstrations and for trying every screen.

#include <QString>

#include "platform/admin/sample_company_tables.h"
#include "platform/db/zoledb.h"

// Fills an empty company database made from the schema: every table file of the folder
// (kSampleCompanyFolder for the shipped one) and the sales made from them, written in one
// transaction, so a failure leaves the database empty. Suits CZCreateDB::SetExampleFile.
bool LoadSampleCompany(CZDataSource& company, const QString& folder, QString* error);
