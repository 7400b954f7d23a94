#pragma once
// What the shift and price-change reports read besides the large company's bills: a
// second shift on every till's day (shift 02 of cashier K02, its own open shift row)
// taking every other bill, one bill in ten carrying no shift number (found by its
// cashier, shift, machine and day), one line in fifty re-priced at the till with the
// supervisor's approval, and the staff rows of the cashiers and the supervisor. Made the
// same on every run, in one transaction.

#include <QString>

#include "platform/db/zoledb.h"

// Adds the figures to a company that GenerateLargeCompany made; false, with the reason,
// when a statement is refused (the company is then left as it was).
bool AddLargeShiftFigures(CZDataSource& company, QString* error = nullptr);
