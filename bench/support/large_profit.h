#pragma once
// What the gross-profit reports read besides the large company's bill lines: a cost on
// every line (three quarters of its net amount), forty brands spread over the lines with
// their names, and a currency code on every line (one in ten in dollars), with the
// currencies' symbols. Made the same on every run, in one transaction.

#include <QString>

#include "platform/db/zoledb.h"

inline constexpr int kLargeProfitBrands = 40;

// Fills in the figures on a company that GenerateLargeCompany made; false, with the
// reason, when a statement is refused (the company is then left as it was).
bool AddLargeProfitFigures(CZDataSource& company, QString* error = nullptr);
