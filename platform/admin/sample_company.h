#pragma once
// The sample company: a small Thai mini-mart with its settings, code tables, about two
// hundred items with barcodes and prices, promotions, customers and members, staff, tills
// and four weeks of saved sales, for demonstrations and for trying every screen.

#include <QString>

#include "platform/db/zoledb.h"

// The shipped tables of the sample company, one file per table (see sample_company_tsv.h).
inline const QString kSampleCompanyFolder = QStringLiteral(":/sample");

// Fills an empty company database made from the schema: every table file of the folder,
// then the saved sales, all in one transaction, so a failure leaves the database empty.
// The column names of every file are checked against the company schema. Suits
// CZCreateDB::SetExampleFile with kSampleCompanyFolder as the example file.
bool LoadSampleCompany(CZDataSource& company, const QString& folder, QString* error);
