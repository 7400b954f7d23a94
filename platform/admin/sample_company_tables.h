#pragma once
// The shipped tables of the sample company, a small Thai mini-mart: its settings, code
// tables, about two hundred items with barcodes and prices, promotions, customers and
// members, staff and tills. Its saved sales are made from them by the till's own rules
// (app/sample).

#include <QString>

#include "platform/db/zoledb.h"

// The tables, one file per table (see sample_company_tsv.h).
inline const QString kSampleCompanyFolder = QStringLiteral(":/sample");

// Writes every table file of the folder into an empty company database made from the
// schema, on the data source's open transaction. The column names of every file are
// checked against the company schema. False, with the file and row in error, when a file
// cannot be read or a row is refused.
bool LoadSampleTables(CZDataSource& company, const QString& folder, QString* error);
