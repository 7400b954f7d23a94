#pragma once
// The tax side of the large company's bills, for the tax reports' benchmarks: of every
// three lines one exempt and one zero-rated, the items' brands spread over twenty brands,
// and a bill discount on every fourth bill. Made the same on every run, over the bills
// GenerateLargeCompany wrote, in one transaction.

#include <QString>

#include "platform/db/zoledb.h"

// False, with the reason, when a statement is refused; the database is then left as it was.
bool AddLargeTaxKinds(CZDataSource& company, QString* error = nullptr);
